// Shared by the credential storage tests: direct access to both stores
// (through QtKeychain itself and through QSettings, not through the code under
// test), and a recorder of the manager's answers in order.
#pragma once

#include "session/credentials_manager.h"
#include "session/credentials_persistor_insecure.h"
#include "session/credentials_persistor_qt_keychain.h"

#include <QEventLoop>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>

namespace credentials_test {

// Base64 is plain ASCII, so the Latin-1 conversion loses nothing, whatever the input bytes are.
inline QString b64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
inline QString b64(const char* text) { return b64(QByteArray(text)); }
// The format of both login entries: pair("bob", "pw") gives "Ym9i:cHc=". A colon does not occur in
// Base64, so the separator is unambiguous for any content.
inline QString pair(const QByteArray& first, const QByteArray& second) { return b64(first) + ":" + b64(second); }

// Runs one QtKeychain job to its end.
inline QKeychain::Job* runJob(QKeychain::Job* job)
{
    // QtKeychain jobs delete themselves after finishing by default. The callers still read the
    // error and the text afterwards, so they take ownership of the returned job.
    job->setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 10 seconds, so a keychain that does not answer cannot hang the test run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job->start();
    // The nested loop also delivers other pending events, so keychain jobs of the persistor under
    // test move on while a test polls read().
    loop.exec();
    return job;
}

// A store as the tests see it from outside.
class Store {
public:
    virtual ~Store() = default;
    virtual const char* name() const = 0;
    // The factory's persistor has to work on the same place that seed(), read() and erase() reach
    // directly, or the tests would compare two different stores.
    virtual CredentialsManager::PersistorFactory factory() = 0;
    virtual void seed(const QString& key, const QString& value) = 0;
    // The stored value; nothing when the key is absent.
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual void erase(const QString& key) = 0;
};

// A keychain entry is found by service and key together, so the service name "corvane" in these
// jobs has to match the one the persistor uses.
class KeychainStore : public Store {
public:
    const char* name() const override { return "keychain"; }
    CredentialsManager::PersistorFactory factory() override
    {
        return [](QObject* parent) { return new CredentialsPersistorQtKeychain(parent); };
    }
    void seed(const QString& key, const QString& value) override
    {
        auto* job = new QKeychain::WritePasswordJob(QStringLiteral("corvane"));
        job->setKey(key);
        job->setTextData(value);
        std::unique_ptr<QKeychain::Job> done(runJob(job));
        if (done->error() != QKeychain::NoError)
            ADD_FAILURE() << "keychain write failed: " << done->errorString().toStdString();
    }
    std::optional<QString> read(const QString& key) override
    {
        auto* job = new QKeychain::ReadPasswordJob(QStringLiteral("corvane"));
        job->setKey(key);
        std::unique_ptr<QKeychain::Job> done(runJob(job));
        // Keeps an absent key apart from one stored with an empty text. Other errors count as a
        // test failure but do not stop the test.
        if (done->error() == QKeychain::EntryNotFound)
            return std::nullopt;
        if (done->error() != QKeychain::NoError)
            ADD_FAILURE() << "keychain read failed: " << done->errorString().toStdString();
        return static_cast<QKeychain::ReadPasswordJob*>(done.get())->textData();
    }
    void erase(const QString& key) override
    {
        auto* job = new QKeychain::DeletePasswordJob(QStringLiteral("corvane"));
        job->setKey(key);
        // The result is not looked at, so erasing an absent key passes quietly; SetUp() relies on
        // that.
        std::unique_ptr<QKeychain::Job> done(runJob(job));
    }
};

class FileStore : public Store {
public:
    FileStore()
        : m_path(m_dir.filePath(QStringLiteral("credentials.ini")))
    {
    }
    const char* name() const override { return "file"; }
    QString path() const { return m_path; }
    CredentialsManager::PersistorFactory factory() override
    {
        // The path is captured by value, so the factory does not point back into this object. The
        // folder itself still lasts only as long as the FileStore.
        return [path = m_path](QObject* parent) { return CredentialsPersistorInsecure::create(path, parent); };
    }
    void seed(const QString& key, const QString& value) override
    {
        // Each call uses a QSettings object of its own, whose destructor writes the change to the
        // file before the call returns.
        QSettings settings(m_path, QSettings::IniFormat);
        settings.setValue(key, value);
    }
    std::optional<QString> read(const QString& key) override
    {
        QSettings settings(m_path, QSettings::IniFormat);
        // Without this check an absent key would read as an empty text, the same as an empty
        // stored value.
        if (!settings.contains(key))
            return std::nullopt;
        return settings.value(key).toString();
    }
    void erase(const QString& key) override
    {
        QSettings settings(m_path, QSettings::IniFormat);
        settings.remove(key);
    }

private:
    // Has to stay declared before m_path, which is initialised from it. Its destructor removes the
    // folder with the file in it.
    QTemporaryDir m_dir;
    QString m_path;
};

// The manager's answers as short texts, in order: "lastUsername:<name>",
// "refreshToken:<token>/<company>", "username:<name>/<password>", "empty",
// "saved:<yes|no>".
class Answers : public QObject {
public:
    // Each connection has this object as its context, so recording ends when the recorder is
    // destroyed, even if the manager lives on.
    explicit Answers(CredentialsManager& manager)
    {
        connect(&manager, &CredentialsManager::lastUsernameCredentialsReady, this,
            [this](const QString& name) { list << "lastUsername:" + name; });
        connect(&manager, &CredentialsManager::refreshTokenCredentialsReady, this,
            [this](const QByteArray& token, const QString& company) {
                // The first 32 bytes are enough to recognise a token and keep failure messages
                // readable when it has 65536.
                list << "refreshToken:" + QString::fromUtf8(token.left(32)) + "/" + company;
            });
        connect(&manager, &CredentialsManager::usernameCredentialsReady, this,
            [this](const QString& name, const QString& password) { list << "username:" + name + "/" + password; });
        connect(&manager, &CredentialsManager::credentialsEmpty, this, [this] { list << "empty"; });
        connect(&manager, &CredentialsManager::credentialsSavedChanged, this,
            [this](bool saved) { list << (saved ? "saved:yes" : "saved:no"); });
    }

    // Whether the last answer ends a reading chain.
    bool chainEnded() const
    {
        // Looks at the last answer only: after "lastUsername:alice" the chain is still open, and a
        // following "empty" ends it. A "saved:" answer arriving after the end would make this
        // false again.
        return !list.isEmpty()
            && (list.last() == "empty" || list.last().startsWith("refreshToken:")
                || list.last().startsWith("username:"));
    }

    QStringList list;
};

} // namespace credentials_test
