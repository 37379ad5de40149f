#include "buildinfo.h"
#include "certificates.h"
#include "flog.h"
#include "platform.h"
#include "utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <exception>

int main(int argc, char* argv[])
{
    installQtMessageHandlerAndPlatformLog();

    QCoreApplication::setApplicationName(utils::applicationName());
    QCoreApplication::setApplicationVersion(buildinfo::version());
    QCoreApplication::setOrganizationDomain(buildinfo::organizationDomain());
    QCoreApplication::setOrganizationName(buildinfo::organizationName());

    createAndAddStdoutOutputHook(flog::globalLogger);
    createAndAddFileOutputHook(flog::globalLogger);

    FLOG_INFO << "launched application" << flog::makeField("name", utils::applicationName())
              << flog::makeField("version", buildinfo::version())
              << flog::makeField("build_number", buildinfo::buildNumber()) << flog::makeField("qt", QT_VERSION_STR)
              << flog::makeField("git", buildinfo::gitDescribe());

    int retVal = 0;
    try {
        QApplication app(argc, argv);
        initCertificates();
    } catch (flog::exception& e) {
        FLOG_CRITICAL << e;
        printCriticalError(QStringLiteral("Critical Failure"),
            QStringLiteral("An unexpected critical failure occured. Please supply the logfiles to corvane support.\n\n"
                           "Error description: ")
                + QString::fromUtf8(e.what()));
        retVal = -1;
    } catch (const std::exception& e) {
        FLOG_CRITICAL << "exception in main" << flog::makeField("error", e.what())
                      << flog::makeField("exception_type", "std::exception");
        printCriticalError(QStringLiteral("Error"), QString::fromUtf8(e.what()));
        retVal = -1;
    }

    FLOG_INFO << "about to leave main()" << flog::makeField("retVal", retVal);
    return retVal;
}
