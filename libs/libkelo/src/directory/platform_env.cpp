#include "directory/platform_env.h"

#include "directory_config.h"

namespace {

// Function statics, so values made during static initialisation see them.
const QStringList& environmentNameTable()
{
    static const QStringList names { QStringLiteral("production"), QStringLiteral("staging"), QStringLiteral("dev") };
    return names;
}

} // namespace

PlatformEnv::PlatformEnv()
    : m_hostname(QStringLiteral(CORVANE_PLATFORM_API_HOST))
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
    default:
        return QStringLiteral("Production");
    }
}

QStringList PlatformEnv::environmentNames() { return environmentNameTable(); }

bool PlatformEnv::isValidEnvironmentName(const QString& name)
{
    return !name.isEmpty() && environmentNameTable().contains(name, Qt::CaseSensitive);
}

QString PlatformEnv::environmentName(Environment environment)
{
    switch (environment) {
    case Staging:
        return QStringLiteral("staging");
    case Dev:
    case Custom:
        return QString();
    default:
        return QStringLiteral("production");
    }
}
