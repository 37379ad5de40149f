// The deployment of the platform the client talks to, with its API host. This
// client is built for production only: every value is Production, however it
// was made.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

class PlatformEnv {
    Q_GADGET
    Q_PROPERTY(PlatformEnv::Environment environment READ environment CONSTANT)
    Q_PROPERTY(bool isSwitchable READ isSwitchable CONSTANT)
    Q_PROPERTY(QString environmentDescription READ environmentDescription CONSTANT)
    Q_PROPERTY(QString hostname READ hostname CONSTANT)

public:
    enum Environment : int {
        Production = 0,
        Staging = 1,
        Dev = 2,
        Custom = 3,
    };
    Q_ENUM(Environment)

    // Each of these ignores its argument.
    PlatformEnv();
    explicit PlatformEnv(Environment environment);
    explicit PlatformEnv(const QString& name);

    Environment environment() const { return m_environment; }
    QString hostname() const { return m_hostname; }
    bool isSwitchable() const { return false; }
    QString environmentDescription() const;
    bool isProduction() const { return m_environment == Production; }
    bool isCustom() const { return m_environment == Custom; }

    // "production", "staging", "dev".
    static QStringList environmentNames();
    static bool isValidEnvironmentName(const QString& name);
    // The stored name of |environment|: "staging" for Staging, empty for Dev
    // and Custom, "production" otherwise.
    static QString environmentName(Environment environment);

    bool operator==(const PlatformEnv&) const = default;

private:
    Environment m_environment = Production;
    QString m_hostname;
};

Q_DECLARE_METATYPE(PlatformEnv)
