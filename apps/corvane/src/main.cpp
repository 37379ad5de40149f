#include "buildinfo.h"
#include "flog.h"

#include <QCoreApplication>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    installQtMessageHandlerAndPlatformLog();

    QCoreApplication::setApplicationName(buildinfo::applicationName());
    QCoreApplication::setApplicationVersion(buildinfo::version());
    QCoreApplication::setOrganizationDomain(buildinfo::organizationDomain());
    QCoreApplication::setOrganizationName(buildinfo::organizationName());

    createAndAddStdoutOutputHook(flog::globalLogger);

    FLOG_INFO << "launched application" << flog::makeField("name", buildinfo::applicationName())
              << flog::makeField("version", buildinfo::version())
              << flog::makeField("build_number", buildinfo::buildNumber()) << flog::makeField("qt", QT_VERSION_STR)
              << flog::makeField("git", buildinfo::gitDescribe());

    const int retVal = 0;
    FLOG_INFO << "about to leave main()" << flog::makeField("retVal", retVal);
    return retVal;
}
