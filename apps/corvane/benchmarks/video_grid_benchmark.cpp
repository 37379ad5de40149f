// The gallery grid of 49 participants whose tiles show 320 x 180 test video at
// 30 frames a second, against a plain Grid of 49 VideoOutput items, each with a
// VideoOutputAdapter on the same 49 decoders, in one window of the Xvfb screen
// (run under xvfb-run: real OpenGL through Mesa). The benchmark's own media
// factory hands out the decoders the participants' camera downstreams make;
// a timer gives each decoder a new frame every 33 ms while an arm runs. Each
// iteration renders one second; the figure is the process's CPU time (every
// thread: the interface, the renderer, the driver) per second of rendering.
// The arms alternate; only the running arm's scene exists.
#include "benchmark_ratios.h"
#include "core/ref_counter.h"
#include "qml_benchmark_setup.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_media_factory.h"
#include "room/user_model.h"
#include "test_app.h"
#include "video/test_frames.h"
#include "video/video_decoder.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

void qml_register_types_CorvaneTest();

namespace {

constexpr int kParticipants = 49;
constexpr int kFramesPerSecond = 30;

// The decoders of the participants' camera downstreams, as they are made.
class RecordingMediaFactory : public UserMediaFactory {
public:
    VideoDecoder* createVideoDecoder(const QString& sourceId, QObject* parent) override
    {
        VideoDecoder* decoder = UserMediaFactory::createVideoDecoder(sourceId, parent);
        decoders.emplace_back(decoder);
        return decoder;
    }

    std::vector<QPointer<VideoDecoder>> decoders;
};

// The tests' main-window stand-in for the tiles, with both scenes in loaders.
// (The test folder's documents are imported by path.)
constexpr char kDocument[] = R"(import QtQuick
import QtMultimedia
import Corvane.Components.Stage
import Corvane.Views.Stage
import CorvaneTest
import ruzazu
import "%1"
VideoTileAppStub {
    id: app
    property var decoders: []
    property int arm: 0
    function setUp(count) {
        MediaFixtures.startStreamManager();
        App.featureManager.allowDownstreamCutOff = true;
        app.settings.gridSizeOption.value = GridSizeOptions.Large;
        const url = MediaFixtures.silentStreamUrl();
        for (let i = 0; i < count; ++i)
            app.add("p" + String(i).padStart(2, "0"), { "name": "Participant " + (i + 1) });
        // The media come with a later update, as the room announces them.
        for (let i = 0; i < count; ++i)
            app.add("p" + String(i).padStart(2, "0"), { "name": "Participant " + (i + 1), "camera": true,
                                                        "cameraUrl": url });
    }
    function tearDown() {
        arm = 0;
        MediaFixtures.clearUsers();
        MediaFixtures.stopStreamManager();
    }
    function tileCount() {
        const grid = ours.item ? ours.item.videoGrid : null;
        if (!grid)
            return 0;
        let count = 0;
        for (let i = 0; i < grid.children.length; ++i) {
            if (grid.children[i].item && grid.children[i].item.videoLoaderVisible)
                ++count;
        }
        return count;
    }
    Loader {
        id: ours
        active: app.arm === 1
        anchors.fill: parent
        sourceComponent: VideoGrid {}
    }
    Loader {
        active: app.arm === 2
        anchors.fill: parent
        sourceComponent: Grid {
            columns: 7
            spacing: 1
            Repeater {
                model: app.decoders
                VideoOutput {
                    id: output
                    required property var modelData
                    height: width * 9 / 16
                    width: (app.width - 6) / 7
                    VideoOutputAdapter {
                        videoOutput: output
                        videoSource: output.modelData
                    }
                }
            }
        }
    }
}
)";

struct Scene {
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    RecordingMediaFactory factory;
    std::vector<QVideoFrame> frames;
    QTimer feeder;
    int next = 0;
};

Scene* g_scene = nullptr;

void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void feed()
{
    const QVideoFrame& frame = g_scene->frames[g_scene->next++ % g_scene->frames.size()];
    for (const QPointer<VideoDecoder>& decoder : g_scene->factory.decoders) {
        if (decoder)
            decoder->setVideoFrame(frame);
    }
}

// Shows the arm's scene with frames flowing, settles, then renders one second per iteration.
void renderArm(benchmark::State& state, int arm)
{
    g_scene->root->setProperty("arm", arm);
    g_scene->feeder.start();
    int shown = 0;
    for (int waited = 0; arm == 1 && shown < kParticipants && waited < 10000; waited += 100) {
        runFor(100);
        QVariant count;
        QMetaObject::invokeMethod(g_scene->root.get(), "tileCount", Q_RETURN_ARG(QVariant, count));
        shown = count.toInt();
    }
    runFor(1000);
    if (arm == 1) {
        if (shown != kParticipants) {
            qWarning("%d of %d tiles show their video", shown, kParticipants);
            state.SkipWithError("not every tile shows its video");
            g_scene->feeder.stop();
            g_scene->root->setProperty("arm", 0);
            return;
        }
    }
    for (auto _ : state)
        runFor(1000);
    g_scene->feeder.stop();
    g_scene->root->setProperty("arm", 0);
    runFor(100);
}

void VideoGrid49(benchmark::State& state) { renderArm(state, 1); }

void PlainGrid49(benchmark::State& state) { renderArm(state, 2); }

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        qCritical("run under xvfb-run: the scenes render through OpenGL on the X server");
        return 1;
    }
    qmlbench::registerTypes();
    qml_register_types_CorvaneTest();
    TestApp app { QString() };
    TestApp::registerSingleton(&app);

    Scene scene;
    g_scene = &scene;
    UserMediaFactory::setInstance(&scene.factory);
    for (int i = 0; i < kFramesPerSecond; ++i)
        scene.frames.push_back(testframes::frameOf(testframes::referencePicture(QSize(320, 180), i),
            QVideoFrameFormat::Format_BGRA8888));
    scene.feeder.setInterval(1000 / kFramesPerSecond);
    scene.feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&scene.feeder, &QTimer::timeout, feed);

    scene.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&scene.engine);
    const QByteArray folder = QUrl::fromLocalFile(QStringLiteral(CORVANE_TEST_COMPONENTS_DIR)).toString().toUtf8();
    component.setData(QByteArray(kDocument).replace("%1", folder),
        QUrl::fromLocalFile(QStringLiteral("/nonexistent/VideoGridScene.qml")));
    scene.root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!scene.root) {
        qCritical("%s", qPrintable(component.errorString()));
        return 1;
    }
    scene.window.resize(1280, 720);
    scene.root->setParentItem(scene.window.contentItem());
    scene.root->setSize(QSizeF(1280, 720));
    scene.window.show();
    QMetaObject::invokeMethod(scene.root.get(), "setUp", Q_ARG(QVariant, kParticipants));
    // Each camera downstream fetched for the whole run, as a visible tile
    // would: its decoder is made now and outlives the grid's tiles between arms.
    std::vector<RefCounter*> fetches;
    for (int i = 0; i < kParticipants; ++i) {
        User* user = app.userModel()->getUserById(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!user || !user->videoFace()) {
            qCritical("participant %d has no camera", i);
            return 1;
        }
        fetches.push_back(user->videoFace()->fetchDownstream());
        fetches.back()->incCounter();
    }
    for (int waited = 0; scene.factory.decoders.size() < std::size_t(kParticipants) && waited < 5000; waited += 50)
        runFor(50);
    if (scene.factory.decoders.size() != std::size_t(kParticipants)) {
        qCritical("%zu decoders, not %d", scene.factory.decoders.size(), kParticipants);
        return 1;
    }
    QVariantList decoders;
    for (const QPointer<VideoDecoder>& decoder : scene.factory.decoders)
        decoders.append(QVariant::fromValue(decoder.data()));
    scene.root->setProperty("decoders", decoders);

    benchmark::RegisterBenchmark("VideoGrid49", VideoGrid49)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("PlainGrid49", PlainGrid49)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(3);
    std::vector<benchratio::Pair> pairs {
        { "49 tiles at 30 fps, process CPU per second: VideoGrid / plain Grid of VideoOutput (target <= 1.3)",
            "VideoGrid49", "PlainGrid49" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 5);
    for (RefCounter* fetch : fetches)
        fetch->decCounter();
    QMetaObject::invokeMethod(scene.root.get(), "tearDown");
    scene.root.reset();
    UserMediaFactory::setInstance(nullptr);
    return result;
}
