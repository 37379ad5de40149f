// Credentials in a plain INI file, for tests and support: nothing is encrypted.
// Never the default; chosen with the command-line option
// --credentialspersistor=<file>. A relative name lives in the data folder's
// "credentials" folder (mode 0700); the file is kept at mode 0600. A path that
// is a symbolic link or not a regular file is refused.
#pragma once

#include "core/credentials_persistor.h"

#include <QSettings>

class CredentialsPersistorInsecure : public CredentialsPersistor {
    Q_OBJECT

public:
    // The store on |fileName|, or null when the path is refused.
    static CredentialsPersistorInsecure* create(const QString& fileName, QObject* parent = nullptr);
    // Where |fileName| is kept: an absolute name as it is, a relative one in
    // the data folder's "credentials" folder.
    static QString filePathFor(const QString& fileName);
    // "NoError", "AccessError", "FormatError" or "unknown".
    static const char* statusName(QSettings::Status status);

    ~CredentialsPersistorInsecure() override;

    QString fileName() const { return m_settings->fileName(); }

    void storeData(const QString& key, const QString& data) override;
    void requestData(const QString& key) override;
    void removeData(const QString& key) override;
    void cancel() override;

private:
    CredentialsPersistorInsecure(const QString& path, QObject* parent);
    void logSyncFailure(const char* message, const QString& key) const;

    QSettings* m_settings;
};
