// The drawing overlay's cost per move as a stroke grows: one move of the mouse
// with the left button held, and the frame that shows it, at the 100th move of
// a stroke against the same at the 10,000th move, in the same run. The overlay
// hands the settled beginning of a long stroke to its lower canvas in pieces,
// so the 10,000th move should cost what the 100th does: target within 2 times.
// Each arm draws its stroke up to its move untimed, then times the moves that
// follow it one by one (the stroke grows by one move per iteration).
// Offscreen, in a temporary home, with the software renderer.
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"

#include <QApplication>
#include <QPoint>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kTimedMoves = 30;

constexpr char kWindowDocument[] = R"(import QtQuick
import Corvane.Components
Window {
    width: 800
    height: 600
    visible: true
    DrawOverlay {
        objectName: "overlay"
        anchors.fill: parent
        lineWidth: 4
    }
}
)";

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
};

Fixture* fixture = nullptr;

QQuickWindow* window() { return qobject_cast<QQuickWindow*>(fixture->window.get()); }

// The |move|th position of a stroke that winds over the whole window, a few
// pixels from the one before.
QPoint positionAt(int move)
{
    const double t = move * 0.01;
    return QPoint(400 + static_cast<int>(std::lround(320 * std::sin(t * 1.3))),
        300 + static_cast<int>(std::lround(230 * std::sin(t * 2.1 + 0.5))));
}

bool settle() { return qmlbench::settle(fixture->engine, window()); }

// The stroke is drawn up to move |range(0)| untimed; then each iteration is
// one more move and its frame.
void DrawMove(benchmark::State& state)
{
    const int before = static_cast<int>(state.range(0)) - 1;
    QTest::mousePress(window(), Qt::LeftButton, {}, positionAt(0));
    for (int move = 1; move < before; ++move) {
        QTest::mouseMove(window(), positionAt(move));
        // Now and then a frame, as the moves of a hand come between frames.
        if (move % 50 == 0)
            settle();
    }
    if (!settle()) {
        state.SkipWithError("the overlay did not settle");
        return;
    }
    int move = before;
    for (auto _ : state) {
        QTest::mouseMove(window(), positionAt(move++));
        if (!settle()) {
            state.SkipWithError("no frame after a move");
            break;
        }
    }
    QTest::mouseRelease(window(), Qt::LeftButton, {}, positionAt(move));
    QMetaObject::invokeMethod(window()->findChild<QObject*>(QStringLiteral("overlay")), "clear");
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qmlbench::useOwnHomeOffscreen(home);
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    qmlbench::registerTypes();

    Fixture shared;
    fixture = &shared;
    shared.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent windowComponent(&shared.engine);
    windowComponent.setData(kWindowDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")));
    shared.window.reset(windowComponent.create());
    if (!shared.window || !window()->findChild<QObject*>(QStringLiteral("overlay"))) {
        qCritical("%s", qPrintable(windowComponent.errorString()));
        return 1;
    }
    settle();

    benchmark::RegisterBenchmark("DrawMove", DrawMove)
        ->Arg(100)
        ->Arg(10000)
        ->Iterations(kTimedMoves)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "one move and its frame, at the 10,000th / at the 100th move of a stroke (target <= 2)",
            "DrawMove/10000/iterations:30/real_time", "DrawMove/100/iterations:30/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 5);
    shared.window.reset();
    return result;
}
