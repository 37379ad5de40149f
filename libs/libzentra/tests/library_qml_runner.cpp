// The library's Qt Quick Test runner: runs the tst_*.qml documents below
// QUICK_TEST_SOURCE_DIR after the library's start-up, each with an engine that
// finds the modules in the resources, in the build tree and in the test-only
// folder qml_modules, with the test module ZentraTest, the core library's
// types and a test App under ruzazu, and the test icon font.
#include "libkelo.h"
#include "qml_document.h"
#include "qml_test_runs.h"
#include "test_screen.h"
#include "url_recorder.h"
#include "zentra.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMimeData>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTranslator>
#include <QCursor>
#include <QDateTime>
#include <QQuickWindow>
#include <QVariantList>
#include <QVariantMap>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>
#include <QPointingDevice>
#include <QScreen>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QWindow>
#include <QtQuickTest>
#include <dlfcn.h>
#include <QDir>
#include <QImage>
#include <QMargins>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>
#include <qpa/qwindowsysteminterface.h>

namespace {

// What the desktop was asked to open (every scheme a link of the library may carry).
testsupport::UrlRecorder* urlRecorder = nullptr;

} // namespace

// What the library calls of the application's system utilities: the window
// screenshot, recorded (window and time of each call) instead of saved.
class TestSystemUtilities : public QObject {
    Q_OBJECT
    Q_PROPERTY(int screenshotCount READ screenshotCount NOTIFY screenshotTaken)

public:
    using QObject::QObject;
    int screenshotCount() const { return int(m_screenshots.size()); }

    // Records the call; returns no file name, as when nothing was saved.
    Q_INVOKABLE QString takeScreenshot(QQuickWindow* window, const QString& customName = QString())
    {
        Q_UNUSED(customName)
        m_screenshots.append(QVariantMap{{QStringLiteral("window"), QVariant::fromValue<QObject*>(window)},
            {QStringLiteral("time"), QDateTime::currentDateTime()}});
        emit screenshotTaken();
        return QString();
    }

    // The calls since the last take, oldest first, each {window, time}.
    Q_INVOKABLE QVariantList takeScreenshotCalls() { return std::exchange(m_screenshots, {}); }

signals:
    void screenshotTaken();

private:
    QVariantList m_screenshots;
};

// The test stand-in for the application object: what the library reads of it.
class TestApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool devMode READ devMode WRITE setDevMode NOTIFY devModeChanged)
    Q_PROPERTY(TestSystemUtilities* systemUtilities READ systemUtilities CONSTANT)

public:
    using QObject::QObject;
    TestSystemUtilities* systemUtilities() { return &m_systemUtilities; }
    bool devMode() const { return m_devMode; }
    void setDevMode(bool devMode)
    {
        if (devMode == m_devMode)
            return;
        m_devMode = devMode;
        emit devModeChanged();
    }

    static void registerModule()
    {
        qmlRegisterSingletonType<TestApp>(
            "ruzazu", 1, 0, "App", [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestApp; });
    }

signals:
    void devModeChanged();

private:
    bool m_devMode = false;
    TestSystemUtilities m_systemUtilities{this};
};

// The singleton TestHelper of the test-only module ZentraTest: what the library's
// QML tests need and QML cannot do.
class TestHelper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Qt.ApplicationSuspended, Hidden, Inactive or Active, delivered at once.
    Q_INVOKABLE void setApplicationState(int state)
    {
        QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(
            static_cast<Qt::ApplicationState>(state), true);
    }

    // The value of an environment variable of the test run (a run's expectations).
    Q_INVOKABLE QString environment(const QString& name) const { return qEnvironmentVariable(name.toUtf8().constData()); }

    // Sets the safe-area margins of |utils| (the engine's ZentraUtils) as the platform would.
    Q_INVOKABLE void setSafeAreaMargins(QObject* utils, int left, int top, int right, int bottom)
    {
        QMetaObject::invokeMethod(utils, "updateSafeAreaMargins", Q_ARG(QMargins, QMargins(left, top, right, bottom)));
    }

    // Where the screenshots of |document| go: a folder below CORVANE_SCREENSHOT_DIR
    // (which outlives the test's temporary folder), made when missing; empty
    // when the variable is not set.
    Q_INVOKABLE QString screenshotFolder(const QString& document) const { return testsupport::screenshotFolder(document); }

    // Whether the two PNG files have the same size and no channel of any pixel
    // differs by more than |tolerance| (0 to 255).
    Q_INVOKABLE bool imagesMatch(const QString& path, const QString& referencePath, int tolerance) const
    {
        return testsupport::imagesMatch(path, referencePath, tolerance);
    }

private:
    QList<QPlatformScreen*> m_desktop;
    std::vector<std::unique_ptr<TestScreen>> m_screens;

public:
    // Makes |window| the focus window at once, as the window system would on a
    // click into it; true when it is. (A window also counts as active while its
    // transient parent is, so "active" alone does not tell.)
    Q_INVOKABLE bool activateWindow(QWindow* window)
    {
        if (!window)
            return false;
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            window, Qt::ActiveWindowFocusReason);
        return QGuiApplication::focusWindow() == window;
    }

    // A key press (or release) delivered to |window| as the platform would, with
    // the auto-repeat flag the QML test API cannot set.
    Q_INVOKABLE void sendKey(QWindow* window, int key, int modifiers, bool press, bool autoRepeat)
    {
        if (!window)
            return;
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(window,
            press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    }

    // Runs the accessibility action |action| ("press" or "toggle") of |item| as a
    // screen reader would; false when the item offers no such action.
    Q_INVOKABLE bool accessibilityAction(QQuickItem* item, const QString& action)
    {
        if (!item)
            return false;
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        if (!accessible || !accessible->actionInterface())
            return false;
        const QString name = action == QLatin1String("toggle") ? QAccessibleActionInterface::toggleAction()
                                                               : QAccessibleActionInterface::pressAction();
        if (!accessible->actionInterface()->actionNames().contains(name))
            return false;
        accessible->actionInterface()->doAction(name);
        return true;
    }

    // What a screen reader reads of |item|: its role (a QAccessible::Role) and
    // name; -1 and "" without an accessible interface.
    Q_INVOKABLE int accessibleRole(QQuickItem* item)
    {
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return accessible ? int(accessible->role()) : -1;
    }
    Q_INVOKABLE QString accessibleName(QQuickItem* item)
    {
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // Moves the pointer to |x|, |y| of the desktop.
    Q_INVOKABLE void setCursorPos(int x, int y) { QCursor::setPos(x, y); }

    // One touch point of the test's touch screen at |x|, |y| of |window|: state
    // 0 pressed, 1 moved, 2 released, 3 stationary; |timestamp| in milliseconds
    // (the velocity that pointer handlers see follows from it).
    Q_INVOKABLE void touch(QWindow* window, int state, qreal x, qreal y, int timestamp)
    {
        if (!window)
            return;
        static QPointingDevice* const device = QTest::createTouchDevice();
        QWindowSystemInterface::TouchPoint point;
        point.id = 1;
        const QPointF global = window->mapToGlobal(QPointF(x, y));
        point.area = QRectF(global - QPointF(2, 2), QSizeF(4, 4));
        point.normalPosition = QPointF(x / qMax(1, window->width()), y / qMax(1, window->height()));
        point.pressure = state == 2 ? 0 : 1;
        static const QEventPoint::State states[]
            = {QEventPoint::Pressed, QEventPoint::Updated, QEventPoint::Released, QEventPoint::Stationary};
        point.state = states[qBound(0, state, 3)];
        QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, ulong(timestamp), device, {point});
    }

    // Starts collecting every message of the process (earlier ones are dropped).
    Q_INVOKABLE void startMessageCapture() { testsupport::MessageCapture::start(); }
    // The messages since startMessageCapture(), as "<level>: <text>"; ends the capture.
    Q_INVOKABLE QStringList takeMessages() { return testsupport::MessageCapture::take(); }

    // A screen of |width| × |height| at |x|, |y| beside the platform's own;
    // returns its number for removeScreen().
    Q_INVOKABLE int addScreen(int x, int y, int width, int height)
    {
        auto screen = std::make_unique<TestScreen>(QRect(x, y, width, height), &m_desktop);
        m_desktop.append(screen.get());
        QWindowSystemInterface::handleScreenAdded(screen.get());
        m_screens.push_back(std::move(screen));
        return int(m_screens.size()) - 1;
    }
    Q_INVOKABLE void removeScreen(int number)
    {
        if (number < 0 || number >= int(m_screens.size()) || !m_screens[number])
            return;
        TestScreen* screen = m_screens[number].release();
        m_desktop.removeAll(screen);
        QWindowSystemInterface::handleScreenRemoved(screen);
    }

    ~TestHelper() override
    {
        for (auto& screen : m_screens) {
            if (screen)
                QWindowSystemInterface::handleScreenRemoved(screen.release());
        }
    }

    // The formats and the plain text on the clipboard (the offscreen platform's
    // own, in the process).
    Q_INVOKABLE QStringList clipboardFormats() const
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->formats() : QStringList();
    }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    // Puts |html| with the plain |text| on the clipboard, as a rich copy would.
    Q_INVOKABLE void setClipboardHtml(const QString& html, const QString& text)
    {
        auto* data = new QMimeData;
        data->setHtml(html);
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    Q_INVOKABLE void clearClipboard() { QGuiApplication::clipboard()->clear(); }

    // The links handed to the desktop since the last call, oldest first.
    Q_INVOKABLE QStringList takeOpenedUrls()
    {
        QStringList urls;
        for (const QUrl& url : std::exchange(urlRecorder->urls, {}))
            urls << url.toString();
        return urls;
    }

    // Puts |window| on screen |index| of the application's screens.
    Q_INVOKABLE bool moveToScreen(QWindow* window, int index)
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (!window || index < 0 || index >= screens.size())
            return false;
        window->setScreen(screens.at(index));
        return window->screen() == screens.at(index);
    }

    // The titles of the application's shown top-level windows.
    Q_INVOKABLE QStringList shownWindowTitles() const
    {
        QStringList titles;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible())
                titles << window->title();
        }
        return titles;
    }

    // The cursor shape (a Qt.CursorShape) that |window| shows.
    Q_INVOKABLE int cursorShape(QWindow* window) const { return window ? int(window->cursor().shape()) : -1; }

    // Installs the catalogue of |language| ("en", "de"; "" removes it) and
    // translates the engine's texts again.
    Q_INVOKABLE bool setLanguage(const QString& language)
    {
        QCoreApplication::removeTranslator(&m_translator);
        bool loaded = true;
        if (!language.isEmpty()) {
            loaded = m_translator.load(QStringLiteral(":/corvane-%1.qm").arg(language));
            if (loaded)
                QCoreApplication::installTranslator(&m_translator);
        }
        if (m_engine)
            m_engine->retranslate();
        return loaded;
    }

    // A listener on the loopback interface that counts the connections made to
    // it; returns its port.
    Q_INVOKABLE int startListener()
    {
        if (!m_listener.isListening()) {
            if (!m_listener.listen(QHostAddress::LocalHost, 0))
                return -1;
            connect(&m_listener, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
                    ++m_connections;
                    socket->setParent(this);
                    socket->close();
                    socket->deleteLater();
                }
            });
        }
        m_connections = 0;
        return m_listener.serverPort();
    }
    Q_INVOKABLE int listenerConnections() const { return m_connections; }

    // Makes |tooltip| the one that serves the attached Tooltip properties of this
    // engine's items, as the application does with its window's tooltip; null
    // gives the toolkit's own back. Forgotten when it is destroyed.
    Q_INVOKABLE void registerTooltip(QObject* tooltip)
    {
        static const char* const property = "_q_QQuickToolTip";
        m_engine->setProperty(property, tooltip ? QVariant::fromValue(tooltip) : QVariant());
        if (tooltip) {
            QObject::connect(tooltip, &QObject::destroyed, m_engine, [engine = m_engine, tooltip] {
                if (engine->property(property).value<QObject*>() == tooltip)
                    engine->setProperty(property, QVariant());
            });
        }
    }

    static void registerModule()
    {
        qmlRegisterSingletonType<TestHelper>("ZentraTest", 1, 0, "TestHelper", [](QQmlEngine* engine, QJSEngine*) -> QObject* {
            auto* helper = new TestHelper;
            helper->m_engine = engine;
            return helper;
        });
    }

private:
    QQmlEngine* m_engine = nullptr;
    QTranslator m_translator;
    QTcpServer m_listener;
    int m_connections = 0;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { zentra::initialize(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        testsupport::hideWindowsWhenTheTestsQuit(*engine);
        addLibraryImportPaths(*engine);
        engine->addImportPath(QStringLiteral(ZENTRA_TEST_QML_MODULES_DIR));
    }
};

int main(int argc, char** argv)
{
    testsupport::chooseQmlTestGraphics();
    // Made here, before the runner would make a plain QGuiApplication: parts of the
    // library's windows are widgets.
    QApplication app(argc, argv);
    if (QFontDatabase::addApplicationFont(QStringLiteral(ZENTRA_TEST_ICON_FONT)) < 0)
        qFatal("cannot load the test icon font %s", ZENTRA_TEST_ICON_FONT);
    libkelo::registerAllTypes();
    // Links go to the recorder, so a test never starts a program.
    testsupport::UrlRecorder recorder;
    urlRecorder = &recorder;
    const QStringList ownSchemes = QStringLiteral(ZENTRA_TEST_URL_SCHEMES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& scheme : QStringList{"http", "https", "mailto", "file"} + ownSchemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    TestApp::registerModule();
    TestHelper::registerModule();
    Setup setup;
    const int status = quick_test_main_with_setup(argc, argv, "zentra_library", QUICK_TEST_SOURCE_DIR, &setup);
    for (const QString& scheme : QStringList{"http", "https", "mailto", "file"} + ownSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
    return status;
}

#include "library_qml_runner.moc"
