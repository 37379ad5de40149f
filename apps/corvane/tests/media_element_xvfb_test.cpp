// The media element end to end over real core objects: a participant of the
// real participant model announces a shared screen on a loopback media
// server; a sender of our own (a frame source, the VP8 encoder and an
// upstream network stream) sends the reference picture under that stream id,
// and the server routes it byte for byte to the participant's downstream,
// which the element opens through the real stream manager. Under Xvfb the
// picture is grabbed and its corner mark looked for; hiding the element lets
// the downstream be cut off after the feature manager's delay.
#include "core/shutdown_handler.h"
#include "libkelo.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "qml_modules.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "shell/feature_manager.h"
#include "shell/translator_helper.h"
#include "shell_types/shell_types.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/network_stream.h"
#include "video/test_frames.h"
#include "video/video_decoder.h"
#include "video/video_encoder.h"
#include "video/video_frame_source.h"
#include "video/video_thread_manager.h"
#include "zentra.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTranslator>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

namespace {

// Mesa's llvmpipe registers the code it generates with the unwinder while
// holding the unwinder's lock, and the address sanitizer's unwinding on
// malloc then waits for that lock forever: draw with softpipe, chosen before
// the first window. The driver stays loaded to the end, so that its
// allocations left at exit are still known by name to the leak suppressions.
const bool softpipe = [] {
    qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

// The application object as the element reads it, holding the real managers.
class ElementApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(StreamManager* streamManager MEMBER m_streamManager CONSTANT)
    Q_PROPERTY(FeatureManager* featureManager READ featureManager CONSTANT)
    Q_PROPERTY(UserModel* userModel MEMBER m_userModel CONSTANT)
    Q_PROPERTY(bool devMode READ devMode CONSTANT)
    Q_PROPERTY(QString languageChangeMarker READ languageChangeMarker CONSTANT)

public:
    ElementApp(StreamManager* streamManager, UserModel* userModel)
        : m_streamManager(streamManager)
        , m_userModel(userModel)
    {
    }
    FeatureManager* featureManager() const { return FeatureManager::instance(); }
    bool devMode() const { return false; }
    QString languageChangeMarker() const { return {}; }

private:
    StreamManager* m_streamManager;
    UserModel* m_userModel;
};

// The main window as the element sees it ("app"), in a room with
// media-server video, holding one element that fills it.
const char* const kScene = R"(
import QtQuick
import Corvane.Components

Item {
    id: app

    readonly property var currentRoom: ({ "useMediaServerVideo": true })
    readonly property QtObject video: null

    width: 640
    height: 360

    MediaVideoElement {
        objectName: "element"
        anchors.fill: parent
    }
}
)";

QVideoFrame frameOf(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // ARGB32 is BGRA in memory on this machine.
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), argb.constScanLine(y), size_t(argb.width()) * 4);
    frame.unmap();
    return frame;
}

// The coding's colour shifts keep the dominant channel: red, green, or the
// gradient's mix with blue above green.
bool reddish(QRgb c) { return qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80; }
bool greenish(QRgb c) { return qGreen(c) > qRed(c) + 80 && qGreen(c) > qBlue(c) + 60; }
bool gradientLike(QRgb c) { return qRed(c) > 90 && qBlue(c) > qGreen(c) + 30; }

class MediaElementEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
        zentra::initialize();
        libkelo::registerAllTypes();
        registerShellTypes();
        corvane::linkQmlModules();
    }

    void SetUp() override
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.deleteDelayMin = 50ms;
        timing.deleteDelayMax = 100ms;
        // The sender's upstream is never confirmed by a signalling host: it must not give up meanwhile.
        timing.upstreamVerification = std::chrono::minutes(10);
        NetworkStream::setTiming(timing);
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        FeatureManager* features = FeatureManager::instance();
        savedCutOff = features->allowDownstreamCutOff();
        savedDelay = features->downstreamCutoffDelay();
        features->setAllowDownstreamCutOff(true);

        ASSERT_TRUE(translator.load(QStringLiteral(":/corvane-en")));
        TranslatorHelper::installTranslator(&translator);

        manager = std::make_unique<StreamManager>(*shutdown.registry());
        manager->setJoinToken("join-token");
        app = std::make_unique<ElementApp>(manager.get(), &userModel);
        qmlRegisterSingletonInstance("ruzazu", 1, 0, "App", app.get());

        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue());
        testsupport::pinPublicKeyOf(peer->certificate());
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        encoder.reset();
        if (upstream)
            delete upstream.data();
        userModel.clearUsers();
        manager->setSelfAudioDownstreamEnabled(false);
        shutdown.shutdown();
        EXPECT_TRUE(QTest::qWaitFor([&] { return manager->audioThread()->workerThread() == nullptr; }, 30000));
        QElapsedTimer timer;
        timer.start();
        while (!threads.findChildren<QThread*>().isEmpty() && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        manager.reset();
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
        FeatureManager::instance()->setAllowDownstreamCutOff(savedCutOff);
        FeatureManager::instance()->setDownstreamCutoffDelay(savedDelay);
        QCoreApplication::removeTranslator(&translator);
    }

    // The sender: an upstream to the server and the encoder feeding it; the stream's id once live.
    QString startSender()
    {
        MediaStreamInfo info;
        info.url = peer->url();
        info.content = StreamContent::VideoScreen;
        info.dir = StreamDir::Upstream;
        info.streamAccessKey = "sak";
        upstream = new NetworkStream(info, "join-token", "room-1", "lobby");
        if (!QTest::qWaitFor([&] { return upstream->status() == NetworkStream::Live; }, 10000))
            return {};
        upstream->setVerifiedUpstreamId(upstream->streamId());
        encoder = std::make_unique<VideoEncoder>();
        encoder->setCodec(VideoCodec::VP8);
        encoder->setBitrate(1500000);
        encoder->setFps(30);
        encoder->setVideoSource(&source);
        QObject::connect(encoder.get(), &VideoEncoder::outVideoFrameData, upstream.data(), &NetworkStream::videoDataIn);
        encoder->setEnabled(true);
        return upstream->streamId();
    }

    // The participant sharing that stream, as the room announces it.
    User* announceSharer(const QString& streamId)
    {
        UserInfo info;
        info.id = QStringLiteral("sharer");
        info.name = QStringLiteral("Ann Lee");
        info.video = true;
        info.audio = true;
        info.state = UserState::Connected;
        MediaStreamInfo screen;
        screen.id = streamId;
        screen.url = peer->url(streamId);
        screen.content = StreamContent::VideoScreen;
        screen.dir = StreamDir::Downstream;
        screen.createdAt = 1;
        screen.streamAccessKey = "sak-screen";
        userModel.userUpdate(info, { screen });
        return userModel.getUserById(info.id);
    }

    QQuickItem* showScene()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/media_element_scene.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        if (!root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 360);
        root->setParentItem(window->contentItem());
        QObject::connect(window.get(), &QObject::destroyed, root, &QObject::deleteLater);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return root->findChild<QQuickItem*>(QStringLiteral("element"));
    }

    // Publishes the reference picture every 33 ms until |done| holds (|limit| at most).
    bool sendUntil(const std::function<bool()>& done, int limit = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        for (int number = 0; timer.elapsed() < limit; ++number) {
            source.setVideoFrame(frameOf(testframes::referencePicture(QSize(1280, 720), number)));
            if (done())
                return true;
            QTest::qWait(33);
        }
        return done();
    }

    ShutdownHandler shutdown;
    VideoThreadManager threads { shutdown.registry(), nullptr, 4 };
    UserModel userModel;
    std::unique_ptr<StreamManager> manager;
    std::unique_ptr<ElementApp> app;
    std::unique_ptr<MediaServerTestPeer> peer;
    QTranslator translator;
    VideoFrameSource source;
    QPointer<NetworkStream> upstream;
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    bool savedCutOff = true;
    std::chrono::milliseconds savedDelay { 1500 };
};

} // namespace

TEST_F(MediaElementEndToEnd, ShowsTheSharedScreenAndCutsItsDownstreamOffWhenHidden)
{
    const QString streamId = startSender();
    ASSERT_FALSE(streamId.isEmpty());
    User* sharer = announceSharer(streamId);
    ASSERT_NE(sharer, nullptr);
    ASSERT_NE(sharer->videoScreen(), nullptr);
    UserMedia* screen = sharer->videoScreen();
    EXPECT_EQ(screen->videoDecoder(), nullptr) << "nothing fetched before an element shows it";

    QQuickItem* element = showScene();
    ASSERT_NE(element, nullptr);
    auto* busy = element->property("busyIndicator").value<QQuickItem*>();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    element->setProperty("user", QVariant::fromValue(sharer));
    EXPECT_EQ(screen->fetchDownstream()->count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->streamState() == StreamState::Live; }, 10000));
    QPointer<VideoDecoder> decoder = screen->videoDecoder();
    ASSERT_NE(decoder, nullptr);
    // The server does not pass the downstream's keyframe request on: ask the encoder.
    encoder->requestKeyframe();

    // The picture arrives and fades in; the busy indicator goes.
    auto* layer = element->property("videoOutput").value<QQuickItem*>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(sendUntil([&] { return !busy->isVisible() && layer->opacity() == 1.0; }))
        << "busy " << busy->isVisible() << ", opacity " << layer->opacity();
    sendUntil([] { return false; }, 300);
    const QImage grab = window->grabWindow();
    ASSERT_FALSE(grab.isNull());
    // 1280 x 720 fills 640 x 360 at half scale: the mark's red square (90 px) ends at 45,
    // its green tail at 135; right of it the gradient.
    const QRgb red = grab.pixel(30, 30);
    const QRgb green = grab.pixel(100, 20);
    const QRgb gradient = grab.pixel(400, 30);
    EXPECT_TRUE(reddish(red)) << std::hex << red;
    EXPECT_TRUE(greenish(green)) << std::hex << green;
    EXPECT_TRUE(gradientLike(gradient)) << std::hex << gradient;
    // Left of the mark's end the red, right of it the green: the mark is where the fit puts it.
    EXPECT_TRUE(reddish(grab.pixel(20, 10))) << std::hex << grab.pixel(20, 10);
    EXPECT_TRUE(greenish(grab.pixel(60, 10))) << std::hex << grab.pixel(60, 10);
    EXPECT_FALSE(greenish(grab.pixel(60, 60))) << "below the mark";

    // Hidden and shown again before the cut-off delay: the same decoder.
    FeatureManager::instance()->setDownstreamCutoffDelay(10s);
    element->setVisible(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->fetchDownstream()->count() == 0; }, 3000));
    EXPECT_TRUE(screen->cutOffTimer().isActive());
    element->setVisible(true);
    EXPECT_EQ(screen->fetchDownstream()->count(), 1);
    EXPECT_FALSE(screen->cutOffTimer().isActive());
    EXPECT_EQ(screen->videoDecoder(), decoder.data());

    // Hidden for longer than a short delay: the screen downstream closes.
    FeatureManager::instance()->setDownstreamCutoffDelay(200ms);
    element->setVisible(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->fetchDownstream()->count() == 0; }, 3000));
    EXPECT_TRUE(screen->cutOffTimer().isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->cutOffTimer().isActive() && screen->videoDecoder() == nullptr; },
        10000));
    EXPECT_EQ(screen->videoDownstream(), nullptr);
    EXPECT_EQ(screen->streamState(), StreamState::NoStream);
    EXPECT_TRUE(QTest::qWaitFor([&] { return decoder.isNull(); }, 5000));
}

#include "media_element_xvfb_test.moc"
