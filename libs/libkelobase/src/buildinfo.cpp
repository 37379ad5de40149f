/*
 * Hands the values the build system defines as macros to the rest of the program as Qt types, so
 * callers need only the functions and not the generated header. The functions keep no state.
 */
#include "buildinfo.h"

#include "buildinfo_values.h"

namespace buildinfo {

QString organizationName() { return QStringLiteral(CORVANE_BI_ORGANIZATION_NAME); }
QString organizationDomain() { return QStringLiteral(CORVANE_BI_ORGANIZATION_DOMAIN); }
QString applicationName() { return QStringLiteral(CORVANE_BI_APPLICATION_NAME); }
QString version() { return QStringLiteral(CORVANE_BI_VERSION); }
QString environment() { return QStringLiteral(CORVANE_BI_ENVIRONMENT); }
// Splits one semicolon-separated text, so "a;b" gives two schemes; an empty text would give a list
// holding one empty string.
QStringList urlSchemes() { return QStringLiteral(CORVANE_BI_URL_SCHEMES).split(QLatin1Char(';')); }
QString gitDescribe() { return QStringLiteral(CORVANE_BI_GIT_DESCRIBE); }
std::int32_t buildNumber() { return CORVANE_BI_BUILD_NUMBER; }
std::int32_t buildNumberInt() { return CORVANE_BI_BUILD_NUMBER; }
QString specialDeployChannel() { return QStringLiteral(CORVANE_BI_SPECIAL_DEPLOY_CHANNEL); }
QString branchName() { return QStringLiteral(CORVANE_BI_BRANCH_NAME); }
QString defaultPlatformEnvironment() { return QStringLiteral(CORVANE_BI_DEFAULT_PLATFORM_ENVIRONMENT); }

} // namespace buildinfo
