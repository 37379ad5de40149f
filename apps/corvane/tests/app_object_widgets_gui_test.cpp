// The application object with a main document of the tests' own: its start
// and end, its properties and signals, the state machine's evaluations, and
// main documents that are broken in one way or another. Each case runs in a
// process of its own (an App registers process-wide QML names).
#include "app_fixture.h"
#include "audio/communication_device_model.h"
#include "core/dyn_settings.h"
#include "core/qml_registration.h"
#include "core/setting.h"
#include "error/error.h"
#include "shell/core_settings.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <atomic>

using namespace app_test;

namespace {

class AppObjectTest : public AppFixture { };

// Records the URLs the desktop is asked to open, instead of opening them.
class UrlSink : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

TEST_F(AppObjectTest, LoadsTheDocumentAndEndsWhenTheDocumentQuits)
{
    IN_OWN_PROCESS();
    auto app = std::make_unique<App>(*qApp, options());
    EXPECT_EQ(App::instance(), app.get());
    QObject* window = root(*app);
    ASSERT_TRUE(window);
    EXPECT_EQ(log.count("loading main qml completed"), 1u);
    const auto created = log.withMessage("qml object created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].field("obj"), "App()");
    EXPECT_EQ(created[0].field("url"), testDocumentUrl().toString().toStdString());
    EXPECT_NE(log.withMessage("loading main qml completed")[0].field("loadTime").find(" ms"), std::string::npos);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // The constant properties as QML reads them.
    EXPECT_TRUE(app->property("requiresLicenseNoteFFmpeg").toBool());
    EXPECT_TRUE(app->property("isFFmpegAvailable").toBool());
    EXPECT_TRUE(app->property("isStageCaptureAvailable").toBool());
    EXPECT_EQ(app->engine()->rootContext()->contextProperty("qVersion").toString(), QString::fromLatin1(qVersion()));
    EXPECT_TRUE(app->engine()->importPathList().contains(QStringLiteral("qrc:/qt/qml")));
    // Registered under ruzazu 1.0, uncreatable first, then as the singleton this object is.
    std::vector<libkelo::qml::Kind> kinds;
    for (const auto& r : libkelo::qml::registrations()) {
        if (r.name == QStringLiteral("App") && r.uri == QLatin1String(libkelo::qmlUri)) {
            EXPECT_EQ(r.metaObject, &App::staticMetaObject);
            kinds.push_back(r.kind);
        }
    }
    EXPECT_EQ(kinds, (std::vector { libkelo::qml::Kind::Uncreatable, libkelo::qml::Kind::Singleton }));
    QQmlComponent probe(app->engine());
    probe.setData("import QtQml\nimport ruzazu 1.0\nQtObject { property var app: App; property int view: App.appState.viewState }",
        QUrl());
    std::unique_ptr<QObject> probed(probe.create());
    ASSERT_TRUE(probed) << probe.errorString().toStdString();
    EXPECT_EQ(probed->property("app").value<QObject*>(), app.get());
    QQmlComponent creating(app->engine());
    creating.setData("import QtQml\nimport ruzazu 1.0\nApp { }", QUrl());
    EXPECT_EQ(creating.create(), nullptr);

    quitAndDestroy(app);
    EXPECT_EQ(App::instance(), nullptr);
    EXPECT_EQ(log.count("destroying app"), 1u);
}

// The members go in their fixed order; the thread of the updater is joined first.
TEST_F(AppObjectTest, DestructionOrder)
{
    IN_OWN_PROCESS();
    auto app = std::make_unique<App>(*qApp, options());
    std::vector<std::string> order;
    auto watch = [&order](QObject* object, const char* name) {
        QObject::connect(object, &QObject::destroyed, [&order, name] { order.push_back(name); });
    };
    watch(app->engine(), "engine");
    watch(app->mlBackgroundFilterSettingsManager(), "filter settings");
    watch(app->globalKeyListener(), "key listener");
    watch(app->updaterThread(), "updater thread");
    watch(app->notificationManager(), "notification manager");
    watch(app->appState(), "app state");
    watch(app->accessibilityManager(), "accessibility manager");
    watch(app->screenOrientationManager(), "orientation manager");
    QObject::connect(app->clientService(), &QObject::destroyed, [&order] { order.push_back("client service"); });
    shutdownAndDestroy(app);
    EXPECT_EQ(order,
        (std::vector<std::string> { "engine", "filter settings", "key listener", "updater thread", "notification manager",
            "client service", "accessibility manager", "orientation manager", "app state" }));
}

// A second App throws and leaves the first working.
TEST_F(AppObjectTest, ASecondAppThrowsAndTheFirstKeepsWorking)
{
    IN_OWN_PROCESS();
    auto app = std::make_unique<App>(*qApp, options());
    EXPECT_ANY_THROW(App second(*qApp, options()));
    EXPECT_EQ(App::instance(), app.get());
    ASSERT_TRUE(waitFor([&] { return app->appState()->viewState() == AppState::Login; })) << joined(steps(log));
    EXPECT_EQ(root(*app)->property("shown").toString(), QString::number(AppState::Login));
    quitAndDestroy(app);
}

TEST_F(AppObjectTest, PropertiesAndSignals)
{
    IN_OWN_PROCESS();
    // The stored auto-connect value, opposite to its default.
    {
        DynSettings probe;
        probe.setFilename(coreSettingsFileName);
        QSettings file(probe.filePath(), QSettings::IniFormat);
        file.setValue(CoreSettingKeys::CommunicationDeviceAutoConnectEnabled, false);
    }
    auto app = std::make_unique<App>(*qApp, options());
    QObject* window = root(*app);

    // drawEnforcerEnabled: a write of the same value emits nothing.
    QSignalSpy drawEnforcer(app.get(), &App::drawEnforcerEnabledChanged);
    EXPECT_TRUE(app->setProperty("drawEnforcerEnabled", true));
    EXPECT_TRUE(app->setProperty("drawEnforcerEnabled", true));
    EXPECT_EQ(drawEnforcer.count(), 1);
    EXPECT_TRUE(app->drawEnforcerEnabled());

    // The language marker: always empty, its bindings run again on every change.
    auto markerEvaluations = [window] {
        QVariant count;
        QMetaObject::invokeMethod(window, "markerEvaluations", Q_RETURN_ARG(QVariant, count));
        return count.toInt();
    };
    const int evaluations = markerEvaluations();
    Setting* language = app->coreSettings()->setting(CoreSettingKeys::Language);
    ASSERT_TRUE(language);
    language->setValue(QStringLiteral("de"));
    language->setValue(QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_EQ(markerEvaluations(), evaluations + 2);
    EXPECT_EQ(window->property("marker").toString(), QString());
    EXPECT_EQ(app->languageChangeMarker(), QString());

    // Communication-device auto-connect: the stored value at start, changes stored.
    CommunicationDeviceModel* model = app->audioDeviceManager()->communicationDeviceModel();
    Setting* autoConnect = app->coreSettings()->setting(CoreSettingKeys::CommunicationDeviceAutoConnectEnabled);
    EXPECT_FALSE(model->autoConnectEnabled());
    model->setAutoConnectEnabled(true);
    EXPECT_TRUE(autoConnect->value().toBool());

    // Only web links reach the desktop.
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    app->openExternalUrl(QUrl(QStringLiteral("https://example.org/exit?token=secret")));
    app->openExternalUrl(QUrl(QStringLiteral("HTTP://example.org/")));
    app->openExternalUrl(QUrl(QStringLiteral("file:///usr/share/applications/evil.desktop")));
    app->openExternalUrl(QUrl(QStringLiteral("smb://files.example.org/share/secret-name")));
    EXPECT_EQ(sink.opened.size(), 2);
    const auto refused = log.withMessage("not opening a URL that is no web link");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].field("url"), "file:/...");
    EXPECT_EQ(refused[1].field("url").find("secret"), std::string::npos) << refused[1].field("url");
    EXPECT_EQ(refused[1].field("url").rfind("smb://file", 0), 0u) << refused[1].field("url");
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    shutdownAndDestroy(app);
}

// Inputs changed 100 times in one turn: nothing is evaluated inside the
// changing calls, every evaluation reads the values of its own time, and
// each takes at most one step.
TEST_F(AppObjectTest, HundredInputChangesInOneTurnGiveOneStepPerEvaluation)
{
    IN_OWN_PROCESS();
    auto app = std::make_unique<App>(
        *qApp, options(testDocumentUrl(), commandLine({ QStringLiteral("--skipportcheck"), QStringLiteral("--noupdate") })));
    AppState* state = app->appState();
    ASSERT_EQ(state->viewState(), AppState::Welcome);

    // Counts the queued evaluations as they are delivered and the steps
    // taken in each.
    struct Counter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MetaCall)
                stepsPerEvaluation.push_back(0);
            return false;
        }
        std::vector<int> stepsPerEvaluation;
    } counter;
    state->installEventFilter(&counter);
    auto step = [&counter] {
        if (!counter.stepsPerEvaluation.empty())
            ++counter.stepsPerEvaluation.back();
    };
    QObject::connect(state, &AppState::stateChanged, step);
    QObject::connect(state, &AppState::viewStateChanged, step);

    // Ending with the welcome not accepted: a hundred evaluations, no step.
    for (int i = 0; i < 100; ++i)
        app->setWelcomeAccepted(i % 2 == 0);
    EXPECT_TRUE(counter.stepsPerEvaluation.empty());
    QCoreApplication::sendPostedEvents(state, QEvent::MetaCall);
    EXPECT_EQ(counter.stepsPerEvaluation.size(), 100u);
    EXPECT_EQ(std::count(counter.stepsPerEvaluation.begin(), counter.stepsPerEvaluation.end(), 0), 100);
    EXPECT_EQ(state->state(), AppState::StateLaunch);

    // Ending accepted: the first evaluation moves on, and so on, one step each.
    counter.stepsPerEvaluation.clear();
    for (int i = 0; i < 100; ++i)
        app->setWelcomeAccepted(i % 2 == 1);
    EXPECT_EQ(state->state(), AppState::StateLaunch);
    EXPECT_TRUE(counter.stepsPerEvaluation.empty());
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));
    // The first call sets the value it had: 99 changes.
    ASSERT_GE(counter.stepsPerEvaluation.size(), 99u);
    EXPECT_EQ(counter.stepsPerEvaluation.front(), 1);
    EXPECT_EQ(*std::max_element(counter.stepsPerEvaluation.begin(), counter.stepsPerEvaluation.end()), 1);
    state->removeEventFilter(&counter);

    // Operations QML calls: enterRoom outside StateRoomEnter, debugSetState.
    log.clear();
    state->enterRoom();
    const auto refused = log.withMessage("enterRoom was called but app is in an unexpected state");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("state"), "StateLogin");
    for (int value : { 0, 3, 7, 9, 42, -1 })
        state->debugSetState(static_cast<AppState::State>(value));
    QCoreApplication::processEvents();
    EXPECT_EQ(state->state(), AppState::StateLogin);
    EXPECT_TRUE(steps(log).empty()) << joined(steps(log));

    // gotoNetworkCheck: back to the network check from anywhere.
    state->gotoNetworkCheck();
    EXPECT_EQ(state->state(), AppState::StateNetworkCheck);
    EXPECT_TRUE(inOrder(steps(log), { "state:StateNetworkCheck:gotoNetworkCheck was called" }));
    ASSERT_TRUE(waitFor([&] { return !app->clientService()->enabled(); }));
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateLogin; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(steps(log), { "state:StateLogin:update check was already finished" })) << joined(steps(log));
    shutdownAndDestroy(app);
}

// ---- broken main documents ----

struct BadDocument {
    const char* name;
    const char* text;
};

class BadDocumentTest : public AppFixture, public ::testing::WithParamInterface<BadDocument> { };

// A document with errors, or one whose root object cannot be made: the
// corrupted-application error, thrown once load has returned.
TEST_P(BadDocumentTest, GivesTheCorruptedApplicationError)
{
    IN_OWN_PROCESS();
    const QUrl url = GetParam().text ? writeDocument(QStringLiteral("Bad.qml"), GetParam().text)
                                     : QUrl::fromLocalFile(QStringLiteral("/nonexistent/Main.qml"));
    bool thrown = false;
    try {
        App app(*qApp, options(url));
    } catch (const error::AppCorruptedError& e) {
        thrown = true;
        EXPECT_FALSE(e.title().isEmpty());
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(App::instance(), nullptr);
    const auto created = log.withMessage("qml object created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].field("object"), "QObject(0x0)");
    EXPECT_EQ(log.count("loading main qml completed"), 0u);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Documents, BadDocumentTest,
    ::testing::Values(BadDocument { "Errors", "import QtQuick\nWindow { width: 10; height: \n" },
        BadDocument { "UnknownType", "import QtQuick\nNoSuchType { }\n" },
        BadDocument { "Uncreatable", "import ruzazu 1.0\nAppState { }\n" },
        BadDocument { "Missing", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

// Thousands of warnings: one qmlWarning each, and the client goes on.
TEST_F(AppObjectTest, EveryWarningIsOneQmlWarning)
{
    IN_OWN_PROCESS();
    const QUrl url = writeDocument(QStringLiteral("Warnings.qml"), R"(
import QtQuick
Window {
    id: root
    property int count: 0
    Repeater {
        model: root.count
        Item { width: noSuchName.width }
    }
}
)");
    auto app = std::make_unique<App>(*qApp, options(url));
    QSignalSpy warnings(app.get(), &App::qmlWarning);
    root(*app)->setProperty("count", 3000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return warnings.count() >= 3000; })) << warnings.count();
    QTest::qWait(100);
    EXPECT_EQ(warnings.count(), 3000);
    EXPECT_TRUE(warnings.first().first().toString().contains(QStringLiteral("noSuchName")));
    shutdownAndDestroy(app);
}

// The main window closes itself: the client keeps running until it quits.
TEST_F(AppObjectTest, AWindowThatClosesItselfDoesNotEndTheClient)
{
    IN_OWN_PROCESS();
    const QUrl url = writeDocument(QStringLiteral("Closing.qml"), R"(
import QtQuick
Window {
    id: root
    visible: true
    Timer { interval: 10; running: true; onTriggered: root.close() }
}
)");
    auto app = std::make_unique<App>(*qApp, options(url));
    QWindow* window = qobject_cast<QWindow*>(root(*app));
    ASSERT_TRUE(window);
    // The document's timer runs on the animation timer, late on a loaded
    // machine: the client is looked at once the window has closed, and a
    // quit the close set off would end the loop before then.
    bool closed = false;
    bool stillRunning = false;
    QObject::connect(window, &QWindow::visibleChanged, app.get(), [&](bool visible) {
        if (visible || closed)
            return;
        closed = true;
        QTimer::singleShot(500, app.get(), [&] {
            stillRunning = !window->isVisible() && App::instance() == app.get();
            QCoreApplication::quit();
        });
    });
    EXPECT_TRUE(runUntilQuit([] {}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(stillRunning);
    destroy(app);
}

// The media back end waits for the main window's first frame: a window that
// is not shown draws none, and nothing starts until it is.
TEST_F(AppObjectTest, TheMediaBackEndStartsAfterTheFirstFrame)
{
    IN_OWN_PROCESS();
    const QUrl url = writeDocument(QStringLiteral("Hidden.qml"), R"(
import QtQuick
Window {
    width: 320
    height: 80
    visible: false
    Text { text: "started" }
}
)");
    App::Options appOptions = options(url);
    appOptions.core.warmUpMediaBackend = true;
    auto app = std::make_unique<App>(*qApp, std::move(appOptions));
    auto* window = qobject_cast<QQuickWindow*>(root(*app));
    ASSERT_TRUE(window);
    std::atomic<int> frames { 0 };
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; }, Qt::DirectConnection);
    QTest::qWait(500);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(app->mediaBackendWarmupStarted());
    EXPECT_EQ(log.count("starting the media back end"), 0u);

    window->show();
    ASSERT_TRUE(waitFor([&] { return app->mediaBackendWarmupStarted(); }));
    EXPECT_GE(frames, 1);
    // It runs to its end beside the event loop, once.
    EXPECT_TRUE(waitFor([&] { return log.count("media back end started") == 1; }));
    shutdownAndDestroy(app);
    EXPECT_EQ(log.count("starting the media back end"), 1u);
}

// A window that quits at its first frame ends the client before the media
// back end would start, and so it never does.
TEST_F(AppObjectTest, AClientThatQuitsAtItsFirstFrameNeverStartsTheMediaBackEnd)
{
    IN_OWN_PROCESS();
    const QUrl url = writeDocument(QStringLiteral("QuitAtFirstFrame.qml"), R"(
import QtQuick
Window {
    width: 320
    height: 80
    visible: true
    property bool quitting: false
    onFrameSwapped: {
        if (!quitting) {
            quitting = true
            Qt.quit()
        }
    }
    Text { text: "started" }
}
)");
    App::Options appOptions = options(url);
    appOptions.core.warmUpMediaBackend = true;
    auto app = std::make_unique<App>(*qApp, std::move(appOptions));
    EXPECT_TRUE(runUntilQuit([] {}));
    EXPECT_TRUE(root(*app)->property("quitting").toBool());
    EXPECT_FALSE(app->mediaBackendWarmupStarted());
    // Nor during the rest of the shutdown.
    destroy(app);
    EXPECT_EQ(log.count("starting the media back end"), 0u);
    EXPECT_EQ(log.count("media back end started"), 0u);
}

} // namespace

#include "app_object_widgets_gui_test.moc"
