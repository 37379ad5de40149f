// What the Qt Quick Test runners of the library and of the application share:
// the scene graph a run draws with, the windows hidden when a document's tests
// end, a capture of the process's messages, and the tolerant comparison of
// pictures with their references.
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <dlfcn.h>
#include <utility>

namespace testsupport {

// The software scene graph for logic tests; OpenGL where a test runs under
// Xvfb (a display and no platform chosen). Call it before the application object.
inline void chooseQmlTestGraphics()
{
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QSG_RHI_BACKEND", "opengl");
        // Mesa's software driver stays loaded to the end, so that the leak check
        // still knows the allocations it keeps for the process (suppressed by name).
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    } else
        qputenv("QT_QUICK_BACKEND", "software");
}

// Hides every shown Qt Quick window once a document's tests have ended (its
// Qt.quit()), before Qt Quick Test's runner destroys its view. The threaded
// render loop lets a window go only in QQuickWindow's own destructor, after
// the window's virtual table has already changed, so a view destroyed while
// shown may still be swapped by its render thread; hide() returns once that
// thread has let it go. Connected in qmlEngineAvailable, it runs before the
// runner's own handling of the signal.
inline void hideWindowsWhenTheTestsQuit(QQmlEngine& engine)
{
    QObject::connect(&engine, &QQmlEngine::quit, &engine, [] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && qobject_cast<QQuickWindow*>(window))
                window->hide();
        }
    });
}

// Where the screenshots of |document| go: a folder below CORVANE_SCREENSHOT_DIR
// (which outlives the test's temporary folder), made when missing; empty when
// the variable is not set.
inline QString screenshotFolder(const QString& document)
{
    const QString base = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (base.isEmpty())
        return QString();
    const QString folder = QDir(base).filePath(document);
    QDir().mkpath(folder);
    return folder;
}

// Whether the two PNG files have the same size and no channel of any pixel
// differs by more than |tolerance| (0 to 255).
inline bool imagesMatch(const QString& path, const QString& referencePath, int tolerance)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || reference.isNull() || image.size() != reference.size())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > tolerance || qAbs(qGreen(a) - qGreen(b)) > tolerance
                || qAbs(qBlue(a) - qBlue(b)) > tolerance || qAbs(qAlpha(a) - qAlpha(b)) > tolerance)
                return false;
        }
    }
    return true;
}

// Every message of the process while a capture runs, as "<level>: <text>",
// passed on to the previous handler as well. (Installed when a capture starts
// rather than at start: the test library installs its own handler when it
// starts, which this one passes every message on to.)
class MessageCapture {
public:
    // Starts collecting (earlier messages are dropped).
    static void start()
    {
        state().messages.clear();
        if (!state().capturing)
            state().previous = qInstallMessageHandler(capture);
        state().capturing = true;
    }
    // The messages since start(); ends the capture.
    static QStringList take()
    {
        if (state().capturing)
            qInstallMessageHandler(state().previous);
        state().capturing = false;
        return std::exchange(state().messages, {});
    }

private:
    struct State {
        QStringList messages;
        bool capturing = false;
        QtMessageHandler previous = nullptr;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (state().capturing) {
            static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
            state().messages.append(QStringLiteral("%1: %2").arg(QLatin1String(levels[type]), message));
        }
        if (state().previous)
            state().previous(type, context, message);
    }
};

} // namespace testsupport
