// The gallery grid of 49 participants whose tiles show 320 x 180 test video at
// 30 frames a second, against a plain Grid of 49 VideoOutput items, each with a
// VideoOutputAdapter on the participants' same 49 decoders, in one window of the Xvfb screen
// (run under xvfb-run: real OpenGL through Mesa). The benchmark's own media
// factory hands out the decoders the participants' camera downstreams make;
// a timer gives each decoder a new frame (a copy of one of 30 pictures) every
// 33 ms while an arm runs; the downstreams stay up for the whole run. Each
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
#include "transport/network_stream.h"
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

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

void qml_register_types_CorvaneTest();

namespace {

constexpr int kParticipants = 49;
constexpr int kFramesPerSecond = 30;

// The decoders of the participants' camera downstreams, as they are made (a
// downstream that restarts makes a new one).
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
    // How many of |items| pass |shows|.
    function countOf(items, shows) {
        let count = 0;
        for (let i = 0; i < items.length; ++i) {
            if (shows(items[i]))
                ++count;
        }
        return count;
    }
    // The grid's tiles that show their video.
    function tileCount() {
        const grid = ours.item ? ours.item.videoGrid : null;
        return grid ? countOf(grid.children, tile => !!tile.item && tile.item.videoLoaderVisible) : 0;
    }
    Loader {
        id: ours
        active: app.arm === 1
        anchors.fill: parent
        sourceComponent: VideoGrid {}
    }
    // The outputs of the plain grid that show a picture.
    function outputCount() {
        return plain.item ? countOf(plain.item.children, output => output.sourceRect !== undefined
                                                         && output.sourceRect.width > 0) : 0;
    }
    Loader {
        id: plain
        active: app.arm === 2
        anchors.fill: parent
        sourceComponent: Grid {
            columns: 7
            spacing: 1
            Repeater {
                model: app.userProxyModelStageVideo
                VideoOutput {
                    id: output
                    required property User user
                    height: width * 9 / 16
                    width: (app.width - 6) / 7
                    VideoOutputAdapter {
                        videoOutput: output
                        videoSource: output.user && output.user.videoFace ? output.user.videoFace.videoDecoder : null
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

// A new frame holding a copy of |source|'s picture, as a decoder makes one per
// picture: a frame shown before keeps what the renderer made of it.
QVideoFrame copyOf(QVideoFrame source)
{
    QVideoFrame frame(source.surfaceFormat());
    source.map(QVideoFrame::ReadOnly);
    frame.map(QVideoFrame::WriteOnly);
    const int lines = source.height();
    const int bytes = std::min(source.bytesPerLine(0), frame.bytesPerLine(0));
    for (int y = 0; y < lines; ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), source.bits(0) + y * source.bytesPerLine(0), bytes);
    frame.unmap();
    source.unmap();
    return frame;
}

// Every decoder's next picture, each in a frame of its own (both arms pay the copies).
void feed()
{
    const QVideoFrame& picture = g_scene->frames[g_scene->next++ % g_scene->frames.size()];
    for (const QPointer<VideoDecoder>& decoder : g_scene->factory.decoders) {
        if (decoder)
            decoder->setVideoFrame(copyOf(picture));
    }
}

// Shows the arm's scene with frames flowing, settles, then renders one second per iteration.
void renderArm(benchmark::State& state, int arm)
{
    g_scene->root->setProperty("arm", arm);
    g_scene->feeder.start();
    int shown = 0;
    for (int waited = 0; shown < kParticipants && waited < 10000; waited += 100) {
        runFor(100);
        QVariant count;
        QMetaObject::invokeMethod(g_scene->root.get(), arm == 1 ? "tileCount" : "outputCount",
            Q_RETURN_ARG(QVariant, count));
        shown = count.toInt();
    }
    runFor(1000);
    if (shown != kParticipants) {
        qWarning("%d of %d videos show their picture", shown, kParticipants);
        state.SkipWithError("not every video shows its picture");
        g_scene->feeder.stop();
        g_scene->root->setProperty("arm", 0);
        return;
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

    // The participants' downstreams go to a server that never answers (the
    // frames come from the feeder). With the product's watchdog each would
    // end after 10 s and start again with a new decoder, a restart the
    // tiles rightly answer by loading a new video surface; the arms measure
    // rendering, so the downstreams wait for the whole run.
    NetworkStreamTiming timing;
    timing.watchdog = std::chrono::hours(1);
    NetworkStream::setTiming(timing);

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
    NetworkStream::setTiming(NetworkStreamTiming());
    return result;
}
