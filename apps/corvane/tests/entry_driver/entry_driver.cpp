// The client's run with a main document of the tests' own, for the tests of
// the process: its exit codes, records, environment and signals. Never
// installed. Its own switches (all "--driver-…", taken out before the client
// sees the command line):
//   (none)                          ends the run once the state machine's first evaluation has run
//   --driver-stay                   runs until a signal or a quit ends it
//   --driver-quit-on-first-frame    loads a window that quits after its first frame
//   --driver-uncreatable            loads a document that cannot be created
//   --driver-throw=flog|std         throws a flog::exception or a std::exception once App is built
//   --driver-reset                  schedules a settings reset (and so the end) once App is built
//   --driver-reset-before-app       schedules a relaunch before App is built
//   --driver-signal-before-app      raises SIGTERM before App is built
//   --driver-stuck-monitor          adds a shutdown monitor that never completes
//   --driver-report-destruction     writes a line to standard error when App and the Qt application object go
//   --driver-print-environment      writes the variables the run sets, and the working directory, to standard error
//   --driver-print-resources        writes to standard error whether the core library's built-in files are there
// A relaunched driver gets the client's arguments without these, so it ends by itself.
#include "app/app.h"
#include "core/shutdown_handler.h"
#include "entry/run_client.h"
#include "flog.h"
#include "restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct DriverSwitches {
    bool stay = false;
    bool quitOnFirstFrame = false;
    bool uncreatable = false;
    std::string throwKind;
    bool reset = false;
    bool resetBeforeApp = false;
    bool signalBeforeApp = false;
    bool stuckMonitor = false;
    bool reportDestruction = false;
    bool printEnvironment = false;
    bool printResources = false;
};

void say(const char* line)
{
    std::fprintf(stderr, "driver: %s\n", line);
    std::fflush(stderr);
}

void printEnvironment()
{
    for (const char* name : { "TMPDIR", "GRPC_DNS_RESOLVER", "QV4_JS_MAX_STACK_SIZE", "QSG_USE_SIMPLE_ANIMATION_DRIVER",
             "QT_QUICK_FLICKABLE_WHEEL_DECELERATION", "QML_DISABLE_DISK_CACHE" }) {
        const char* value = std::getenv(name);
        std::fprintf(stderr, "driver: env %s=%s\n", name, value ? value : "(unset)");
    }
    std::fprintf(stderr, "driver: cwd %s\n", qPrintable(QDir::currentPath()));
    std::fflush(stderr);
}

// One file of each of the core library's resource trees.
void printResources()
{
    for (const char* path : { ":/ml_models/mediapipe.onnx", ":/opencl_kernels/masked_1d_blur.cl",
             ":/qt/qml/Corvane/Assets/Sounds/speaker_test.wav" }) {
        std::fprintf(
            stderr, "driver: resource %s %s\n", path, QFile::exists(QString::fromLatin1(path)) ? "present" : "missing");
    }
    std::fflush(stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    DriverSwitches driver;
    std::vector<char*> clientArguments;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i == 0 || argument.rfind("--driver-", 0) != 0) {
            clientArguments.push_back(argv[i]);
            continue;
        }
        if (argument == "--driver-stay")
            driver.stay = true;
        else if (argument == "--driver-quit-on-first-frame")
            driver.quitOnFirstFrame = driver.stay = true;
        else if (argument == "--driver-uncreatable")
            driver.uncreatable = true;
        else if (argument.rfind("--driver-throw=", 0) == 0)
            driver.throwKind = argument.substr(std::strlen("--driver-throw="));
        else if (argument == "--driver-reset")
            driver.reset = driver.stay = true;
        else if (argument == "--driver-reset-before-app")
            driver.resetBeforeApp = true;
        else if (argument == "--driver-signal-before-app")
            driver.signalBeforeApp = driver.stay = true;
        else if (argument == "--driver-stuck-monitor")
            driver.stuckMonitor = driver.stay = true;
        else if (argument == "--driver-report-destruction")
            driver.reportDestruction = true;
        else if (argument == "--driver-print-environment")
            driver.printEnvironment = true;
        else if (argument == "--driver-print-resources")
            driver.printResources = true;
        else {
            std::fprintf(stderr, "driver: unknown switch %s\n", argument.c_str());
            return 2;
        }
    }
    clientArguments.push_back(nullptr);
    int clientArgc = static_cast<int>(clientArguments.size()) - 1;

    RunOptions options;
    options.mainDocument = QUrl(driver.uncreatable ? "qrc:/entry_driver/Uncreatable.qml"
            : driver.quitOnFirstFrame                ? "qrc:/entry_driver/QuitOnFirstFrame.qml"
                                                     : "qrc:/entry_driver/Main.qml");
    options.beforeCertificates = [&driver] {
        if (driver.printEnvironment)
            printEnvironment();
        if (driver.printResources)
            printResources();
        if (driver.reportDestruction) {
            QObject::connect(qApp, &QObject::destroyed, [] { say("application object destroyed"); });
        }
        if (driver.resetBeforeApp) {
            scheduleRestart(QCoreApplication::applicationFilePath(),
                argumentsForRestart(QCoreApplication::arguments(), false).mid(1));
        }
        if (driver.signalBeforeApp)
            std::raise(SIGTERM);
    };
    options.afterAppBuilt = [&driver](App& app) {
        if (driver.reportDestruction) {
            // A child goes with App's last step (App's own signals are disconnected before).
            auto* witness = new QObject(&app);
            QObject::connect(witness, &QObject::destroyed, [] { say("App destroyed"); });
        }
        if (driver.throwKind == "flog")
            throw FLOG_EXCEPTION("driver failure") << flog::makeField("reason", "asked to");
        if (driver.throwKind == "std")
            throw std::runtime_error("driver failure");
        if (driver.stuckMonitor) {
            auto* monitor = new ShutdownMonitor(app.shutdownHandler()->registry(), &app);
            // Awaited until the monitor itself goes: the shutdown never completes.
            monitor->addObject(new QObject(monitor));
        }
        if (driver.reset)
            QTimer::singleShot(0, &app, [&app] { app.resetSettings(); });
        if (driver.stay)
            return;
        // The state machine's first evaluation ran at the end of App's construction: end at the first turn.
        QTimer::singleShot(0, qApp, [] {
            say("ending after the first evaluation");
            QCoreApplication::quit();
        });
    };
    return runClient(clientArgc, clientArguments.data(), std::move(options));
}
