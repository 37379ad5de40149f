// The Qt Quick Test runner of the interface's QML tests. Every test document
// is a ctest entry of its own (the runner started with -input <document>),
// since Qt Quick Test would run every document below a folder, and the
// module folders nest. Before the document loads: the UI library's start-up,
// the core's QML types, the application's modules, the test App under
// "ruzazu" (test_app.h) with the English catalogue installed, and the
// test-only module CorvaneTest (AppStub, TestHelper).
#include "libkelo.h"
#include "qml_modules.h"
#include "qml_test_runs.h"
#include "shell_types/shell_types.h"
#include "test_app.h"
#include "zentra.h"

#ifdef CORVANE_QML_TEST_ENGINE_NETWORK_ACCESS
#include "app/network_access_factory.h"
#endif
#ifdef CORVANE_QML_TEST_PULSE_SERVER
#include "pulse_test_server.h"
#endif

#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

void qml_register_types_CorvaneTest();

#ifndef QUICK_TEST_SOURCE_DIR
// The runner compiled once for several programs: each names its documents' folder.
extern const char corvaneQmlTestSourceDir[];
#define QUICK_TEST_SOURCE_DIR corvaneQmlTestSourceDir
#endif

namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        zentra::initialize();
        m_app = std::make_unique<TestApp>(QStringLiteral(CORVANE_QML_TEST_FIXTURES));
        TestApp::registerSingleton(m_app.get());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        testsupport::hideWindowsWhenTheTestsQuit(*engine);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A shared library module's plugin lies here; the application's
        // modules register without theirs.
        engine->addImportPath(QStringLiteral(CORVANE_QML_MODULES_DIR));
#ifdef CORVANE_QML_TEST_ENGINE_NETWORK_ACCESS
        // The client's own network access for the engine.
        static TransferTimeoutNetworkAccessManagerFactory networkAccess;
        engine->setNetworkAccessManagerFactory(&networkAccess);
#endif
    }

public:
    std::unique_ptr<TestApp> m_app;
};

} // namespace

int main(int argc, char** argv)
{
    testsupport::chooseQmlTestGraphics();
#ifdef CORVANE_QML_TEST_PULSE_SERVER
    // A sound server of the run's own, before anything asks whether one
    // answers (the answer is kept for the process); none where a desktop's
    // pipewire-pulse must keep its place, and the documents see that.
    PulseTestServer pulseServer;
    if (PulseTestServer::available()) {
        std::string error;
        if (!pulseServer.start(&error))
            qWarning("no PulseAudio test server: %s", error.c_str());
    }
#endif
    // As the client runs: no compiled-unit cache on disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // A QApplication, as the client has: parts of the library's windows are widgets.
    QApplication app(argc, argv);
    libkelo::registerAllTypes();
    registerShellTypes();
    corvane::linkQmlModules();
    qml_register_types_CorvaneTest();
#ifdef CORVANE_QML_TEST_LIBRARY_IMPORT
    // A library test document run against the application's modules imports
    // the library's test module; it needs nothing of it.
    qmlRegisterModule("ZentraTest", 1, 0);
#endif
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "corvane_qml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "qml_test_runner.moc"
