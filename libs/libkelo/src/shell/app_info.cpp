/*
 * Thin getters over the build information and BuildEnv; the object keeps no state, and only the
 * version text is put together here.
 */
#include "shell/app_info.h"

#include "buildinfo.h"

AppInfo::AppInfo(QObject* parent)
    : QObject(parent)
{
}

QString AppInfo::productDisplayName() const { return QStringLiteral("corvane"); }

QString AppInfo::companyName() const { return buildinfo::organizationName(); }

QString AppInfo::version() const
{
    return versionText(buildinfo::version(), buildinfo::specialDeployChannel(), buildinfo::buildNumber());
}

int AppInfo::buildNumber() const { return buildinfo::buildNumber(); }

QString AppInfo::environment() const { return buildinfo::environment(); }

QString AppInfo::gitDescribe() const { return buildinfo::gitDescribe(); }

QString AppInfo::branchName() const { return buildinfo::branchName(); }

BuildEnv::Type AppInfo::buildEnv() { return BuildEnv::current(); }

QString AppInfo::versionText(const QString& version, const QString& specialDeployChannel, int buildNumber)
{
    // With version "1.2.0" and build 345, an empty channel gives "1.2.0 (345)", and the channel
    // "beta" gives "1.2.0 (beta)", without the number.
    const QString detail = specialDeployChannel.isEmpty() ? QString::number(buildNumber) : specialDeployChannel;
    return version + QStringLiteral(" (") + detail + QLatin1Char(')');
}
