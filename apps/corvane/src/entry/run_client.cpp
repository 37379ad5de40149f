#include "entry/run_client.h"

#include "app/app.h"
#include "buildinfo.h"
#include "certificates.h"
#include "core/shutdown_handler.h"
#include "entry/process_environment.h"
#include "entry/unix_signal_shutdown.h"
#include "error/error.h"
#include "flog.h"
#include "launch_url_server.h"
#include "libkelo.h"
#include "platform.h"
#include "restart.h"
#include "shell/command_line_options.h"
#include "shell/gpu_detector.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <cstring>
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

// The logger's level, colour and outputs from the switches of the raw
// arguments, then the two launch records.
void setUpLogging(const QStringList& arguments)
{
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
}

// Delivers what objects posted while they went, the deletion of finished
// worker threads among it, while the Qt application object still exists.
void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A failure after App was built: the orderly shutdown still winds the
// managers and their worker threads down before App goes, as a normal end
// would; the shutdown's own time-out bounds the wait.
void windDown(App& app)
{
    QTimer::singleShot(0, &app, &App::shutdown);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &app, [] { QCoreApplication::exit(-1); });
    guard.start(app.shutdownHandler()->registry()->timeout() * 2);
    QApplication::exec();
}

// Stops a load of the roots still running when the run failed: the run's own
// failure is the one reported, not a failed load.
void abandonRootCertificates()
{
    try {
        finishRootCertificates();
    } catch (...) {
    }
}

} // namespace

int runClient(int argc, char* argv[], RunOptions options)
{
    // Before the Qt application object and any other thread; closed last.
    UnixSignalShutdown shutdownSignals;

    prepareProcessEnvironment();
    ignoreBrokenPipes();
    initCoreLibraryResources();
    installQtMessageHandlerAndPlatformLog();
    disableQmlDiskCache();
    enterExecutableFolder();
    setDefaultSurfaceFormat();

    QCoreApplication::setApplicationName(utils::applicationName());
    QCoreApplication::setApplicationVersion(buildinfo::version());
    QCoreApplication::setOrganizationDomain(buildinfo::organizationDomain());
    QCoreApplication::setOrganizationName(buildinfo::organizationName());

    const QStringList arguments = utils::argumentsToStringList(argc, argv);
    setUpLogging(arguments);

    FLOG_INFO << "launched application" << flog::makeField("name", utils::applicationName())
              << flog::makeField("version", buildinfo::version())
              << flog::makeField("build_number", buildinfo::buildNumber()) << flog::makeField("qt", QT_VERSION_STR)
              << flog::makeField("git", buildinfo::gitDescribe());
    FLOG_INFO << "program arguments"
              << flog::makeField("args", utils::maskSensitiveArguments(arguments, sensitiveUrlQueryKeys()));
    if (!shutdownSignals.installed()) {
        FLOG_WARNING << "signals end the client without its orderly shutdown"
                     << flog::makeField("error", std::strerror(shutdownSignals.error()));
    }

    int retVal = 0;
    try {
        QApplication application(argc, argv);
        CommandLineOptions commandLine(QCoreApplication::arguments());
        // A later start of the client hands its launch URL to the running one and ends.
        if (!LaunchUrlServer::forwardToRunningClient(QCoreApplication::arguments())) {
            // The OpenGL driver loads on a worker while App is built; App's GPU detector reads it.
            const GPUProbeHeadStart gpuProbeHeadStart;
            if (options.beforeCertificates)
                options.beforeCertificates();
            // The roots load on a worker thread while the client runs; its TLS users wait for them.
            initCertificates();
            try {
                App::Options appOptions;
                appOptions.mainDocument = options.mainDocument;
                appOptions.core.commandLine = std::move(commandLine);
                appOptions.core.channelFactory = std::move(options.channelFactory);
                appOptions.core.warmUpMediaBackend = true;
                appOptions.analyticsEndpoint = options.analyticsEndpoint;
                appOptions.analyticsSiteId = options.analyticsSiteId;
                App app(application, std::move(appOptions));
                // A signal that came while App was built is read in the first turn of the loop.
                shutdownSignals.listen(&app, [&app] { app.shutdown(); });
                if (options.afterAppBuilt) {
                    try {
                        options.afterAppBuilt(app);
                    } catch (...) {
                        windDown(app);
                        throw;
                    }
                }
                FLOG_DEBUG << "starting main loop";
                retVal = QApplication::exec();
                FLOG_INFO << "application exited event loop" << flog::makeField("retVal", retVal);
            } catch (...) {
                deliverPostedEvents();
                abandonRootCertificates();
                throw;
            }
            deliverPostedEvents();
            // Stops a load still running; a failed load rethrows its exception here.
            finishRootCertificates();
        }
    } catch (const error::Error& e) {
        FLOG_CRITICAL << "runtime error in main" << flog::makeField("error", e.what());
        printCriticalError(e.title(), e.text());
        retVal = -2;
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

    resetAndRestartIfNecessary();
    FLOG_INFO << "about to leave main()" << flog::makeField("retVal", retVal);
    return retVal;
}
