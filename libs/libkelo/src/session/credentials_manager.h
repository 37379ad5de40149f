// The credentials kept between starts: the refresh token with the company it
// belongs to, the last user name typed in, and an older entry of user name
// and password that is read and retired once newer credentials are stored.
// Entries are keyed by a prefix of the platform environment; their values are
// standard Base64, two parts joined by a colon. The manager keeps nothing but
// the keys and works through a CredentialsPersistor (or none).
#pragma once

#include "core/credentials_persistor.h"
#include "directory/platform_env.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class CredentialsManager : public QObject {
    Q_OBJECT

public:
    // Characters of the largest stored value read; a larger one counts as absent. A value
    // holds at most two Base64 parts and their separator, each part at most 64 KiB once
    // decoded (a refresh token of 64 KiB is still read).
    static constexpr qsizetype kMaxStoredPartSize = 64 * 1024;
    static constexpr qsizetype kMaxStoredValueSize = 2 * 4 * ((kMaxStoredPartSize + 2) / 3) + 1;

    // Makes the store as a child of the given parent; may yield null.
    using PersistorFactory = std::function<CredentialsPersistor*(QObject* parent)>;

    CredentialsManager(
        const PlatformEnv& environment, const PersistorFactory& createPersistor, QObject* parent = nullptr);
    ~CredentialsManager() override;

    // "corvane" for production, "kelocustom" for a custom platform,
    // "kelostaging" otherwise.
    static QString keyPrefix(PlatformEnv::Environment environment);

    void updateKeys(const PlatformEnv& environment);

    bool credentialsSaved() const { return m_credentialsSaved; }
    bool hasPersistor() const { return m_persistor != nullptr; }
    CredentialsPersistor* persistor() const { return m_persistor; }
    QString loginKey() const { return m_loginKey; }
    QString legacyLoginKey() const { return m_legacyLoginKey; }
    QString lastUsernameKey() const { return m_lastUsernameKey; }

signals:
    void refreshTokenCredentialsReady(QByteArray refreshToken, QString companyId);
    void usernameCredentialsReady(QString username, QString password);
    void credentialsEmpty();
    void credentialsSavedChanged(bool saved);
    void lastUsernameCredentialsReady(QString username);

public slots:
    void setCredentialsSaved(bool saved);
    void storeCredentials(QByteArray refreshToken, QString companyId);
    void storeLastUsername(QString username);
    void requestCredentials();
    void clearCredentials(bool clearLastUsername);
    void clearCredentials();
    void handleCredentialsResult(QString key, QString data);

private:
    void onStoreSuccessful();

    QString m_legacyLoginKey;
    QString m_loginKey;
    QString m_lastUsernameKey;
    CredentialsPersistor* m_persistor = nullptr;
    bool m_credentialsSaved = false;
};

// The store chosen by the command-line option credentialspersistor: "none"
// gives no store (an empty factory), another name the unencrypted file store
// on that file, and no value the keychain.
CredentialsManager::PersistorFactory getCredentialsPersistorCreateFunc(const QString& option);
