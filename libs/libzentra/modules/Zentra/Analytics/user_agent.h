// The text that Analytics sends as its User-Agent header:
// "<appName>/<version> (<platform>; <os>; <language>)", or an override in its
// place, followed by " [<customString>]" and " #<instance hash>" where set.
// Every part set through its property is cleaned: each character other than
// an ASCII letter, digit, underscore, dot or hyphen becomes a hyphen.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserAgent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool includeInstanceHash READ includeInstanceHash WRITE setIncludeInstanceHash NOTIFY
            includeInstanceHashChanged)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY appNameChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(QString customOs READ customOs WRITE setCustomOs NOTIFY customOsChanged)
    Q_PROPERTY(QString customLanguage READ customLanguage WRITE setCustomLanguage NOTIFY customLanguageChanged)
    Q_PROPERTY(QString customString READ customString WRITE setCustomString NOTIFY customStringChanged)
    Q_PROPERTY(QString userAgentString READ userAgentString NOTIFY userAgentStringChanged)
    Q_PROPERTY(QString userAgentOverride READ userAgentOverride WRITE setUserAgentOverride NOTIFY
            userAgentOverrideChanged)

public:
    explicit UserAgent(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    // Read at every request: stored without a change signal or a new text.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool includeInstanceHash() const { return m_includeInstanceHash; }
    void setIncludeInstanceHash(bool include);
    QString appName() const { return m_appName; }
    void setAppName(const QString& appName);
    QString version() const { return m_version; }
    void setVersion(const QString& version);
    QString platform() const { return m_platform; }
    void setPlatform(const QString& platform);
    QString customOs() const { return m_customOs; }
    void setCustomOs(const QString& customOs);
    QString customLanguage() const { return m_customLanguage; }
    void setCustomLanguage(const QString& customLanguage);
    QString customString() const { return m_customString; }
    void setCustomString(const QString& customString);
    QString userAgentString() const { return m_userAgentString; }
    QString userAgentOverride() const { return m_userAgentOverride; }
    void setUserAgentOverride(const QString& userAgentOverride);

    // 8 lower-case hexadecimal characters, new for every instance.
    QString instanceHash() const { return m_instanceHash; }

    static QString sanitizeUserAgentPart(const QString& part);

signals:
    void enabledChanged();
    void includeInstanceHashChanged();
    void appNameChanged();
    void versionChanged();
    void platformChanged();
    void customOsChanged();
    void customLanguageChanged();
    void customStringChanged();
    void userAgentStringChanged();
    void userAgentOverrideChanged();

private:
    static QString makeInstanceHash();
    // Stores the cleaned |value| in |field| when it differs, then notifies and rebuilds.
    void setPart(QString& field, const QString& value, void (UserAgent::*changed)());
    void buildUserAgentString();

    bool m_enabled = true;
    bool m_includeInstanceHash = false;
    QString m_appName;
    QString m_version;
    QString m_platform;
    QString m_customOs;
    QString m_customLanguage;
    QString m_customString;
    QString m_instanceHash;
    QString m_userAgentString;
    QString m_userAgentOverride;
};
