// Time to the first frame of the main window, set against a minimal Qt Quick
// window with one text. Each iteration makes a fresh engine, creates the
// window, waits for its first frame and destroys both; the main window runs
// with the application's modules on the QML tests' App (real core objects and
// stand-ins, no network). Offscreen with the software renderer, in a
// temporary home, so no run finds the settings an earlier one wrote.
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"
#include "test_app.h"

#include <QApplication>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

void qml_register_types_CorvaneTest();

namespace {

constexpr char kMinimalDocument[] = R"(import QtQuick
Window {
    width: 1088
    height: 870
    visible: true
    Text {
        anchors.centerIn: parent
        text: "corvane"
    }
}
)";

// Per iteration: a fresh engine, the window of the document that |load|
// gives the component, and its first frame (ten seconds at most). The end of
// the window, the component and the engine is not timed.
template <typename Load>
void firstFrames(benchmark::State& state, Load load)
{
    for (auto _ : state) {
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto component = std::make_unique<QQmlComponent>(engine.get());
        load(*component);
        std::unique_ptr<QObject> object(component->create());
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        if (!window) {
            state.SkipWithError(qPrintable(component->errorString()));
            return;
        }
        QEventLoop loop;
        bool swapped = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
            swapped = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
        state.PauseTiming();
        object.reset();
        component.reset();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!swapped) {
            state.SkipWithError("no first frame within 10 s");
            return;
        }
    }
}

void MinimalWindow(benchmark::State& state)
{
    firstFrames(state, [](QQmlComponent& component) {
        // (A local URL that no file backs: the document comes from memory.)
        component.setData(kMinimalDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Minimal.qml")));
    });
}

void MainWindow(benchmark::State& state)
{
    firstFrames(state, [](QQmlComponent& component) {
        component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/Main.qml")));
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qmlbench::useOwnHomeOffscreen(home);
    qputenv("QT_QUICK_BACKEND", "software");
    // As the client runs: no compiled-unit cache on disk.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QApplication application(argc, argv);
    qmlbench::registerTypes();
    TestApp app { QStringLiteral(CORVANE_QML_TEST_FIXTURES) };
    TestApp::registerSingleton(&app);

    benchmark::RegisterBenchmark("MainWindowFirstFrame", MainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("MinimalWindowFirstFrame", MinimalWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "first frame, main window / one-text window (target <= 2)", "MainWindowFirstFrame", "MinimalWindowFirstFrame" },
    };
    return benchratio::run(argc, argv, std::move(pairs), 10);
}
