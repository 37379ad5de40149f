// The reference of the start-up benchmark's first presented frames: a Qt Quick
// window with one text, as little as a program does to put a window on the
// screen. It prints "first frame swapped <ns>" (the steady clock, which is
// CLOCK_MONOTONIC, when the renderer has swapped the window's first frame: the
// point at which the client's own record is taken) and ends.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Window

Window {
    width: 320
    height: 120
    visible: true

    Text {
        anchors.centerIn: parent
        text: "started"
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    static std::atomic<bool> swapped { false };
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&app] {
            if (swapped.exchange(true))
                return;
            const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::printf("first frame swapped %lld\n", static_cast<long long>(now.count()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}
