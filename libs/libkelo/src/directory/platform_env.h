// The deployment of the platform backend the client talks to, with its API
// host. The client is built for production only: every value is Production,
// whatever it is constructed from, and none can be switched.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class PlatformEnv {
    Q_GADGET
    Q_PROPERTY(PlatformEnv::Environment environment READ environment CONSTANT)
    Q_PROPERTY(bool isSwitchable READ isSwitchable CONSTANT)
    Q_PROPERTY(QString environmentDescription READ environmentDescription CONSTANT)
    Q_PROPERTY(QString hostname READ hostname CONSTANT)

public:
    enum Environment : std::int32_t {
        Production = 0,
        Staging = 1,
        Dev = 2,
        Custom = 3,
    };
    Q_ENUM(Environment)

    PlatformEnv();
    explicit PlatformEnv(Environment environment);
    explicit PlatformEnv(const QString& environmentName);

    Environment environment() const { return m_environment; }
    bool isSwitchable() const { return false; }
    QString environmentDescription() const;
    // The API host name, without scheme or port.
    QString hostname() const { return m_hostname; }
    bool isProduction() const { return m_environment == Production; }
    bool isCustom() const { return m_environment == Custom; }

    // "production", "staging", "dev".
    static QStringList environmentNames();
    // One of environmentNames(), case-sensitive.
    static bool isValidEnvironmentName(const QString& name);
    // The name stored in the settings: "staging" for Staging, empty for Dev
    // and Custom, "production" otherwise.
    static QString environmentName(Environment environment);

    bool operator==(const PlatformEnv&) const = default;

private:
    Environment m_environment = Production;
    QString m_hostname;
};

Q_DECLARE_METATYPE(PlatformEnv)
