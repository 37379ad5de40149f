#include "directory/platform_env.h"

#ifndef CORVANE_PLATFORM_API_HOST
#error "CORVANE_PLATFORM_API_HOST must be set by the build"
#endif

namespace {

const QStringList kEnvironmentNames { QStringLiteral("production"), QStringLiteral("staging"), QStringLiteral("dev") };
const QString kProductionHost = QStringLiteral(CORVANE_PLATFORM_API_HOST);

} // namespace

PlatformEnv::PlatformEnv()
    : m_hostname(kProductionHost)
{
}

PlatformEnv::PlatformEnv(Environment)
    : PlatformEnv()
{
}

PlatformEnv::PlatformEnv(const QString&)
    : PlatformEnv()
{
}

QString PlatformEnv::environmentDescription() const
{
    switch (m_environment) {
    case Staging:
        return QStringLiteral("Staging");
    case Dev:
        return QStringLiteral("Dev");
    case Custom:
        return QStringLiteral("Custom (%1)").arg(m_hostname);
    case Production:
        break;
    }
    return QStringLiteral("Production");
}

QStringList PlatformEnv::environmentNames() { return kEnvironmentNames; }

bool PlatformEnv::isValidEnvironmentName(const QString& name) { return kEnvironmentNames.contains(name); }

QString PlatformEnv::environmentName(Environment environment)
{
    switch (environment) {
    case Staging:
        return QStringLiteral("staging");
    case Dev:
    case Custom:
        return {};
    case Production:
        break;
    }
    return QStringLiteral("production");
}
