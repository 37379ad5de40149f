#include "buildinfo.h"
#include "certificates.h"
#include "flog.h"
#include "launch_url_server.h"
#include "libkelo.h"
#include "platform.h"
#include "shell/command_line_options.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <exception>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kGrpcTrace
    = "connectivity_state,client_channel,call_error,subchannel,cares_address_sorting,cares_resolver,dns_resolver";

// The colour of the terminal output: the command line decides, else the
// environment, else whether standard output is a terminal or a pipe.
bool useColor(std::optional<ColorMode> mode)
{
    if (mode == ColorMode::Always)
        return true;
    if (mode == ColorMode::Never)
        return false;
    if (!mode) {
        if (const std::optional<bool> fromEnvironment = utils::colorOverrideFromEnvironment())
            return *fromEnvironment;
    }
    struct stat status { };
    return ::fstat(STDOUT_FILENO, &status) == 0 && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

} // namespace

int main(int argc, char* argv[])
{
    initCoreLibraryResources();
    installQtMessageHandlerAndPlatformLog();

    QCoreApplication::setApplicationName(utils::applicationName());
    QCoreApplication::setApplicationVersion(buildinfo::version());
    QCoreApplication::setOrganizationDomain(buildinfo::organizationDomain());
    QCoreApplication::setOrganizationName(buildinfo::organizationName());

    // Switches that shape logging, before anything is logged.
    const QStringList arguments = utils::argumentsToStringList(argc, argv);
    if (hasGrpcLogsSwitch(arguments)) {
        qputenv("GRPC_VERBOSITY", "debug");
        qputenv("GRPC_TRACE", kGrpcTrace);
    }
    enableConsole(hasConsoleSwitch(arguments));
    if (hasVerboseSwitch(arguments))
        flog::globalLogger.setLevel(flog::DEBU);
    flog::globalLogger.setColor(useColor(colorSwitch(arguments)));

    if (!hasNoStdoutSwitch(arguments))
        createAndAddStdoutOutputHook(flog::globalLogger);
    createAndAddFileOutputHook(flog::globalLogger);

    FLOG_INFO << "launched application" << flog::makeField("name", utils::applicationName())
              << flog::makeField("version", buildinfo::version())
              << flog::makeField("build_number", buildinfo::buildNumber()) << flog::makeField("qt", QT_VERSION_STR)
              << flog::makeField("git", buildinfo::gitDescribe());
    FLOG_INFO << "program arguments"
              << flog::makeField("args", utils::maskSensitiveArguments(arguments, sensitiveUrlQueryKeys()));

    int retVal = 0;
    try {
        QApplication app(argc, argv);
        // The command line as the application core reads it; among others it
        // warns of a password given there, on every start that uses one.
        [[maybe_unused]] const CommandLineOptions options(QCoreApplication::arguments());
        // A later start of the client hands its launch URL to the running one and ends.
        if (!LaunchUrlServer::forwardToRunningClient(QCoreApplication::arguments())) {
            // The roots load on a worker thread while the client runs; its TLS users wait for
            // them. Leaving stops a load that is still running.
            initCertificates();
            finishRootCertificates();
        }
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
