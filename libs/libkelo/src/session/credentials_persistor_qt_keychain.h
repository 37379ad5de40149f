// Credentials in the desktop's keychain (the Secret Service, or KWallet in a
// KDE session) through QtKeychain, under the application's service name. One
// job is followed at a time; a new operation forgets the answer of the one
// before. Without a keychain the jobs fail: reads answer empty and nothing is
// stored anywhere else.
#pragma once

#include "core/credentials_persistor.h"

#include <QPointer>
#include <QSet>

namespace QKeychain {
class Job;
}

class CredentialsPersistorQtKeychain : public CredentialsPersistor {
    Q_OBJECT

public:
    explicit CredentialsPersistorQtKeychain(QObject* parent = nullptr);
    ~CredentialsPersistorQtKeychain() override;

    void storeData(const QString& key, const QString& data) override;
    void requestData(const QString& key) override;
    void removeData(const QString& key) override;
    void cancel() override;

private:
    void follow(QKeychain::Job* job);

    QPointer<QKeychain::Job> m_currentJob;
    // Keys removed in this run and not stored since: reads answer empty at
    // once, without waiting for the keychain's deletion.
    QSet<QString> m_deletedKeys;
};
