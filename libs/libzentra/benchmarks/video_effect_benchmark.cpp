// One frame of a 1920 × 1080 picture drawn through the library's video effect,
// against a pass-through shader effect of the same size drawing the same
// texture, in one OpenGL window (run under Xvfb with a screen of at least
// 1920 × 1080: xvfb-run -s "-screen 0 1920x1080x24"). The arms alternate; each
// iteration renders and swaps one frame with only its own effect shown. The
// video effect runs with its four controls at 0 (its steps skipped) and with
// every control on.
#include "benchmark_ratios.h"
#include "zentra.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The picture (rendered once into a texture) and the three effects over it.
const char* const kScene = R"(
import QtQuick
import Zentra
Item {
    width: 1920
    height: 1080
    Rectangle {
        id: picture
        width: 1920
        height: 1080
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#c08070" }
            GradientStop { position: 0.5; color: "#2060c0" }
            GradientStop { position: 1; color: "#a0c080" }
        }
        Repeater {
            model: 96
            Rectangle { x: index * 20; width: 2; height: 1080; color: "#e0e0e0" }
        }
    }
    ShaderEffectSource {
        id: texture
        hideSource: true
        sourceItem: picture
    }
    VideoShaderEffect {
        objectName: "videoOff"
        anchors.fill: parent
        bilinearFilterAlpha: 0
        sharpness: 0
        source: texture
        sourceSize: Qt.size(1920, 1080)
        vibrance: 0
        visible: false
        zoomFactor: 0
    }
    VideoShaderEffect {
        objectName: "videoOn"
        anchors.fill: parent
        bilinearFilterAlpha: 0.5
        sharpness: 0.3
        source: texture
        sourceSize: Qt.size(1920, 1080)
        vibrance: 0.6
        visible: false
        zoomFactor: 0.1
    }
    ShaderEffect {
        objectName: "passThrough"
        property var source: texture
        anchors.fill: parent
        visible: false
    }
})";

struct Scene {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> root;
    QString error;

    Scene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImportPath(QStringLiteral(ZENTRA_QML_IMPORT_DIR));
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/benchmarks/video.qml")));
        root.reset(component.beginCreate(engine.rootContext()));
        if (!root) {
            error = component.errorString();
            return;
        }
        qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
        component.completeCreate();
        window.resize(1920, 1080);
        window.show();
        // The texture of the picture is made by the first frames.
        for (int i = 0; i < 3; ++i)
            renderFrame();
    }

    // Renders and swaps one frame; false when none came within 10 s.
    bool renderFrame()
    {
        QEventLoop loop;
        bool swapped = false;
        const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
            swapped = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        window.update();
        loop.exec();
        QObject::disconnect(connection);
        return swapped;
    }

    void show(const char* name)
    {
        for (const char* effect : { "videoOff", "videoOn", "passThrough" })
            root->findChild<QQuickItem*>(QLatin1String(effect))->setVisible(qstrcmp(effect, name) == 0);
    }
};

Scene* scene = nullptr;

void drawFrames(benchmark::State& state, const char* effect)
{
    if (!scene->error.isEmpty()) {
        state.SkipWithError(qPrintable(scene->error));
        return;
    }
    scene->show(effect);
    if (!scene->renderFrame()) {
        state.SkipWithError("no frame was drawn");
        return;
    }
    for (auto _ : state) {
        if (!scene->renderFrame()) {
            state.SkipWithError("no frame was drawn");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void VideoEffectControlsOff(benchmark::State& state) { drawFrames(state, "videoOff"); }
void VideoEffectControlsOn(benchmark::State& state) { drawFrames(state, "videoOn"); }
void PassThroughEffect(benchmark::State& state) { drawFrames(state, "passThrough"); }

BENCHMARK(VideoEffectControlsOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VideoEffectControlsOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PassThroughEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // One thread renders: each frame is rendered and swapped before the next is timed.
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QSG_RHI_BACKEND", "opengl");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    zentra::initialize();
    Scene theScene;
    scene = &theScene;
    const int status = benchratio::run(argc, argv,
        { { "1920x1080 frame, video effect (controls 0) / pass-through:", "VideoEffectControlsOff", "PassThroughEffect" },
            { "1920x1080 frame, video effect (every control on) / pass-through:", "VideoEffectControlsOn",
                "PassThroughEffect" } });
    scene = nullptr;
    return status;
}
