/*
 * Feeds the tests of the media components with participants, frames and loopback servers.
 * Participants go from a QML map through the model of the App singleton, while frames go straight
 * to the source given. The servers and the stream manager are made on first demand and held as
 * shared state, so tests that use them share them too. Tests that need the stream manager start it
 * first and stop it when done.
 */
#include "media_fixtures.h"

#include "app_fixtures.h"
#include "core/ref_counter.h"
#include "relay_test_peer.h"
#include "test_certificate_authority.h"

#include "core/shutdown_handler.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "video/video_decoder.h"
#include "video/test_frames.h"

#include <QHostAddress>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqml.h>

MediaFixtures::MediaFixtures(QQmlEngine* engine)
    : QObject(nullptr)
    , m_engine(engine)
{
}

MediaFixtures::~MediaFixtures()
{
    // Done here, before any member is destroyed, because the wait inside still uses both the
    // manager and the shutdown handler.
    stopStreamManager();
    stopRelay();
}

MediaFixtures* MediaFixtures::create(QQmlEngine* engine, QJSEngine*) { return new MediaFixtures(engine); }

UserModel* MediaFixtures::userModel() const
{
    // The type id is negative while the type is not registered. The singleton is looked up anew on
    // each call, and a missing model ends the test process, so callers need no null check.
    const int typeId = qmlTypeId("ruzazu", 1, 0, "App");
    QObject* app = m_engine && typeId >= 0 ? m_engine->singletonInstance<QObject*>(typeId) : nullptr;
    auto* model = app ? qobject_cast<UserModel*>(app->property("userModel").value<QObject*>()) : nullptr;
    if (!model)
        qFatal("MediaFixtures: the test App has no userModel");
    return model;
}

User* MediaFixtures::updateUser(const QVariantMap& record)
{
    // Starts fresh on each call: a key left out passes its default to the model, not the
    // participant's earlier value. An update therefore has to repeat whatever should stay.
    UserInfo info;
    info.id = record.value(QStringLiteral("id")).toString();
    info.name = record.value(QStringLiteral("name"), info.id).toString();
    info.initials = record.value(QStringLiteral("initials")).toString();
    info.subroomId = record.value(QStringLiteral("subroomId")).toString();
    info.self = record.value(QStringLiteral("self")).toBool();
    info.vip = record.value(QStringLiteral("vip")).toBool();
    info.promote = record.value(QStringLiteral("promote")).toBool();
    const bool spectator = record.value(QStringLiteral("spectator")).toBool();
    info.audio = !spectator;
    // The spectator flag wins: with "spectator" and "videoAllowed" both true, video is still
    // false.
    info.video = !spectator && record.value(QStringLiteral("videoAllowed"), true).toBool();
    info.chat = true;
    if (record.value(QStringLiteral("interpreter")).toBool())
        info.city = QStringLiteral("INTERPRETER");
    // The numbers for this and the other enums are cast unchecked, so a test has to pass values of
    // the right enum.
    info.state = static_cast<UserState::Enum>(record.value(QStringLiteral("state"), int(UserState::Connected)).toInt());
    info.handState
        = static_cast<UserHandState::State>(record.value(QStringLiteral("hand"), int(UserHandState::Hidden)).toInt());
    info.source = static_cast<UserSource::Type>(record.value(QStringLiteral("source"), int(UserSource::Unknown)).toInt());
    info.bandwidthMode = static_cast<UserBandwidthMode::Mode>(
        record.value(QStringLiteral("bandwidth"), int(UserBandwidthMode::Unknown)).toInt());
    info.localRecordingState = static_cast<UserStageCaptureState::State>(
        record.value(QStringLiteral("recording"), int(UserStageCaptureState::Inactive)).toInt());
    info.liveStreamingState = static_cast<UserStageCaptureState::State>(
        record.value(QStringLiteral("live"), int(UserStageCaptureState::Inactive)).toInt());
    info.reactionId = record.value(QStringLiteral("reaction")).toString();
    // A reaction without a time gets 1 and no reaction gets 0, unless the record gives
    // "reactionAt" itself.
    info.reactionUpdatedAt = record.value(QStringLiteral("reactionAt"), info.reactionId.isEmpty() ? 0 : 1).toLongLong();
    QList<MediaStreamInfo> streams;
    if (record.contains(QStringLiteral("screenUrl"))) {
        MediaStreamInfo stream = testDownstream(info.id, StreamContent::VideoScreen, QStringLiteral("-screen"));
        stream.url = QUrl(record.value(QStringLiteral("screenUrl")).toString());
        streams.append(stream);
    }
    if (record.value(QStringLiteral("camera")).toBool()) {
        MediaStreamInfo stream = testDownstream(info.id, StreamContent::VideoFace, QStringLiteral("-camera"));
        // The id is appended without a separator, so the address has to end in one, as that of
        // silentStreamUrl() does. The screen address above is used unchanged.
        if (record.contains(QStringLiteral("cameraUrl")))
            stream.url = QUrl(record.value(QStringLiteral("cameraUrl")).toString() + stream.id);
        streams.append(stream);
    }
    UserModel* model = userModel();
    model->userUpdate(info, streams);
    return model->getUserById(info.id);
}

void MediaFixtures::userLeft(const QString& id) { userModel()->userLeft(id); }

void MediaFixtures::clearUsers() { userModel()->clearUsers(); }

void MediaFixtures::setTalking(User* user, bool talking)
{
    if (user)
        user->setTalking(talking);
}

int MediaFixtures::fetchCount(UserMedia* media) const { return media ? media->fetchDownstream()->count() : -1; }

int MediaFixtures::refCount(RefCounter* counter) const { return counter ? counter->count() : -1; }

VideoDecoder* MediaFixtures::createDecoder()
{
    auto* decoder = new VideoDecoder(QStringLiteral("fixture"), this);
    // The fixture, as parent, deletes the decoder; the QML engine must not collect it when a test
    // drops its reference.
    QQmlEngine::setObjectOwnership(decoder, QQmlEngine::CppOwnership);
    return decoder;
}

void MediaFixtures::publishFrame(VideoFrameSource* source, int width, int height, int frameNumber)
{
    if (!source)
        return;
    // Tested before the zero case, so -1 x 0 gives a null frame and not an empty-sized one.
    if (width < 0 || height < 0) {
        source->setVideoFrame({});
        return;
    }
    if (width == 0 || height == 0) {
        // A frame that announces an empty size and holds no picture.
        source->setVideoFrame(QVideoFrame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_BGRA8888)));
        return;
    }
    source->setVideoFrame(testframes::frameOf(
        testframes::referencePicture(QSize(width, height), frameNumber), QVideoFrameFormat::Format_BGRA8888));
}

QString MediaFixtures::silentStreamUrl()
{
    if (!m_silentServer) {
        m_silentServer = std::make_unique<QTcpServer>();
        // Connections wait in the backlog, never answered.
        m_silentServer->setMaxPendingConnections(64);
        // Port 0 lets the system pick a free port, which is read back below. The server stays for
        // the fixture's lifetime, so later calls return the same address.
        if (!m_silentServer->listen(QHostAddress::LocalHost, 0))
            qFatal("MediaFixtures: cannot listen on the loopback interface");
    }
    return QStringLiteral("media://127.0.0.1:%1/").arg(m_silentServer->serverPort());
}

int MediaFixtures::takeSilentConnections()
{
    int count = 0;
    // Sees only connections the event loop has already accepted, so a test has to let events run
    // before it counts. Deleting the socket closes the connection.
    while (m_silentServer && m_silentServer->hasPendingConnections()) {
        delete m_silentServer->nextPendingConnection();
        ++count;
    }
    return count;
}

QString MediaFixtures::relayUrl(const QString& streamId)
{
    // One relay serves all stream ids until stopRelay(); the next call then makes a new one, whose
    // message count starts again.
    if (!m_relay) {
        testsupport::RelayTestPeer::Options options;
        options.tls = false;
        options.script = testsupport::RelayTestPeer::Script::Silence;
        m_relay = std::make_unique<testsupport::RelayTestPeer>(testsupport::IssuedCertificate {}, options);
    }
    return m_relay->url(streamId, QStringLiteral("usetls=0")).toString();
}

int MediaFixtures::relayMessageCount() const { return m_relay ? static_cast<int>(m_relay->received().size()) : 0; }

void MediaFixtures::releaseRelayStream(const QString& streamId)
{
    if (m_relay)
        m_relay->sendToAll(testsupport::RelayTestPeer::status(105, streamId.toStdString()));
}

void MediaFixtures::stopRelay() { m_relay.reset(); }

void MediaFixtures::publishSplitFrame(VideoFrameSource* source, int width, int height)
{
    if (!source || width <= 0 || height <= 0)
        return;
    // For 160 x 90, red fills x 0 to 79, blue 80 to 159, and the green mark starts at x 40, 20
    // wide and 11 high. With an odd width blue takes the extra column; the mark is at least one
    // pixel each way.
    QImage picture(width, height, QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    painter.fillRect(width / 4, 0, std::max(1, width / 8), std::max(1, height / 8), Qt::green);
    painter.end();
    source->setVideoFrame(testframes::frameOf(picture, QVideoFrameFormat::Format_BGRA8888));
}

void MediaFixtures::startStreamManager()
{
    if (m_streamManager)
        return;
    // The manager is built on this handler's registry, so the handler is created first and
    // released last.
    m_shutdown = std::make_unique<ShutdownHandler>();
    m_streamManager = std::make_unique<StreamManager>(*m_shutdown->registry());
}

bool MediaFixtures::stopStreamManager()
{
    if (!m_streamManager)
        return true;
    m_streamManager->setSelfAudioDownstreamEnabled(false);
    m_shutdown->shutdown();
    // Runs the event loop for up to 30 seconds until the audio worker thread is gone. The manager
    // has to exist during the wait, as the condition reads it. After a timeout both objects are
    // released all the same and the result is false.
    const bool stopped
        = QTest::qWaitFor([&] { return m_streamManager->audioThread()->workerThread() == nullptr; }, 30000);
    m_streamManager.reset();
    m_shutdown.reset();
    return stopped;
}
