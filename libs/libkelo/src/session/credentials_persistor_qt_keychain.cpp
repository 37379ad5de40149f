/*
 * Turns each store, read or removal into one QtKeychain job and answers through the base class's
 * signals. Each operation first calls cancel() to cut the tie to the job before it, then hands its
 * new job to follow() and starts it. Results arrive later in the job's finished handler, except
 * for a read of a key in m_deletedKeys, which is answered at once.
 */
#include "session/credentials_persistor_qt_keychain.h"

#include "buildinfo.h"
#include "flog.h"

#include <qt6keychain/keychain.h>

namespace {

flog::field objField() { return flog::makeField("obj", "CredentialsPersistorQtKeychain"); }

} // namespace

CredentialsPersistorQtKeychain::CredentialsPersistorQtKeychain(QObject* parent)
    : CredentialsPersistor(parent)
{
}

CredentialsPersistorQtKeychain::~CredentialsPersistorQtKeychain() { cancel(); }

// Must run before start(), so that the fallback setting is in place when the job begins its work.
void CredentialsPersistorQtKeychain::follow(QKeychain::Job* job)
{
    // QtKeychain's insecure fallback (a plain settings file) stays off.
    job->setInsecureFallback(false);
    m_currentJob = job;
}

void CredentialsPersistorQtKeychain::storeData(const QString& key, const QString& data)
{
    cancel();
    // A key that is stored again has to leave the set, or later reads would go on answering empty.
    m_deletedKeys.remove(key);
    auto* job = new QKeychain::WritePasswordJob(buildinfo::applicationName());
    job->setKey(key);
    job->setTextData(data);
    follow(job);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* finished) {
        if (finished->error() == QKeychain::NoError) {
            emit storeSuccessful();
            return;
        }
        FLOG_WARNING << "failed to save data" << objField() << flog::makeField("error", finished->errorString());
    });
    job->start();
}

void CredentialsPersistorQtKeychain::requestData(const QString& key)
{
    cancel();
    // The keychain may still hold the old value while a deletion runs, so the set answers instead,
    // before this function returns.
    if (m_deletedKeys.contains(key)) {
        emit requestedData(key, QString());
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(buildinfo::applicationName());
    job->setKey(key);
    follow(job);
    connect(job, &QKeychain::Job::finished, this, [this, key](QKeychain::Job* finished) {
        const auto error = finished->error();
        if (error == QKeychain::NoError) {
            emit requestedData(key, static_cast<QKeychain::ReadPasswordJob*>(finished)->textData());
            return;
        }
        // A missing entry is an ordinary result and is not logged. Either way the requester gets
        // an empty string and is not left waiting.
        if (error != QKeychain::EntryNotFound)
            FLOG_WARNING << "failed to load data" << objField() << flog::makeField("error", finished->errorString());
        emit requestedData(key, QString());
    });
    job->start();
}

void CredentialsPersistorQtKeychain::removeData(const QString& key)
{
    cancel();
    m_deletedKeys.insert(key);
    auto* job = new QKeychain::DeletePasswordJob(buildinfo::applicationName());
    job->setKey(key);
    follow(job);
    job->start();
}

void CredentialsPersistorQtKeychain::cancel()
{
    // The QPointer turns null by itself once a finished job has deleted itself.
    if (!m_currentJob)
        return;
    // The job runs to its end and deletes itself; only its answer is dropped.
    m_currentJob->disconnect(this);
    m_currentJob = nullptr;
}
