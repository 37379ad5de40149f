// Constants fixed when the client is built.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace buildinfo {

QString organizationName();
QString organizationDomain();
QString applicationName();
QString version();
QString environment();
QStringList urlSchemes();
QString gitDescribe();
std::int32_t buildNumber();
std::int32_t buildNumberInt();
QString specialDeployChannel();
QString branchName();
QString defaultPlatformEnvironment();

} // namespace buildinfo
