// Participants arriving and leaving in bursts, and the participant list
// cleared while the audio downstreams are still starting on the audio
// thread: afterwards no participant, stream record, medium, network stream or
// decoder is left, and the stream manager, its upstream handlers and the
// feature switches hold no connection more than before.
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "participant_streams.h"
#include "recording_media_factory.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "shell/feature_manager.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/upstream_handler.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using participants::streamInfo;
using participants::userInfo;
using testsupport::MediaServerTestPeer;

namespace {

// The number of connections to a signal of any object.
struct ConnectionCount : QObject {
    static int of(const QObject* object, const char* signal)
    {
        return (object->*(&ConnectionCount::receivers))(signal);
    }
};

class UserModelBurstTest : public ::testing::Test, protected participants::ManagerWithUsers {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    UserModelBurstTest()
    {
        QObject::connect(&model, &UserModel::userAdded, [this](User* user) { users.push_back(user); });
        baseline = connections();
    }

    void TearDown() override
    {
        EXPECT_TRUE(finish());
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    // The signals the media and participants connect to, with their connection counts.
    std::map<std::string, int> connections() const
    {
        const FeatureManager* features = FeatureManager::instance();
        return {
            { "destroyAllStreams", ConnectionCount::of(manager.get(), SIGNAL(destroyAllStreams())) },
            { "joinTokenChanged", ConnectionCount::of(manager.get(), SIGNAL(joinTokenChanged(QByteArray))) },
            { "enableVideoDownstreamsChanged",
                ConnectionCount::of(manager.get(), SIGNAL(enableVideoDownstreamsChanged())) },
            { "selfVideoDownstreamEnabledChanged",
                ConnectionCount::of(manager.get(), SIGNAL(selfVideoDownstreamEnabledChanged())) },
            { "selfAudioDownstreamEnabledChanged",
                ConnectionCount::of(manager.get(), SIGNAL(selfAudioDownstreamEnabledChanged())) },
            { "selfUserAudioEncoderChanged",
                ConnectionCount::of(manager.get(), SIGNAL(selfUserAudioEncoderChanged(AudioEncoder*))) },
            { "videoSkarnUpstreamChanged", ConnectionCount::of(manager.get(), SIGNAL(videoSkarnUpstreamChanged())) },
            { "screenSkarnUpstreamChanged", ConnectionCount::of(manager.get(), SIGNAL(screenSkarnUpstreamChanged())) },
            { "faceUpstreamStateChanged",
                ConnectionCount::of(manager->videoFaceUpstreamHandler(), SIGNAL(stateChanged(StreamState::Type))) },
            { "screenUpstreamStateChanged",
                ConnectionCount::of(manager->videoScreenUpstreamHandler(), SIGNAL(stateChanged(StreamState::Type))) },
            { "allowDownstreamCutOffChanged",
                ConnectionCount::of(features, SIGNAL(allowDownstreamCutOffChanged(bool))) },
            { "downstreamCutoffDelayChanged",
                ConnectionCount::of(features, SIGNAL(downstreamCutoffDelayChanged(std::chrono::milliseconds))) },
        };
    }

    // Every participant seen, with its stream records and media, by weak pointer.
    std::vector<QPointer<QObject>> everyObject() const
    {
        std::vector<QPointer<QObject>> objects;
        for (const QPointer<User>& user : users) {
            if (!user)
                continue;
            objects.emplace_back(user.data());
            for (QObject* child : user->findChildren<QObject*>())
                objects.emplace_back(child);
        }
        return objects;
    }

    // True once every object is gone, the factory's objects too, and the connections are as before.
    ::testing::AssertionResult nothingLeft(const std::vector<QPointer<QObject>>& objects)
    {
        const bool gone = QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return factory.alive() == 0
                    && std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o.isNull(); });
            },
            20000);
        if (!gone) {
            const auto alive = std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !o.isNull(); });
            return ::testing::AssertionFailure()
                << alive << " objects and " << factory.alive() << " streams or decoders are still alive";
        }
        if (connections() != baseline)
            return ::testing::AssertionFailure() << "connections left behind";
        return ::testing::AssertionSuccess();
    }

    void startPeer()
    {
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue());
        testsupport::pinPublicKeyOf(peer->certificate());
    }

    // Blocks the audio thread for |duration| from now on, so what the media queue there waits.
    void holdAudioThread(std::chrono::milliseconds duration)
    {
        QObject* anchor = users.back()->audioMedia()->audioDecoder();
        QMetaObject::invokeMethod(
            anchor, [duration] { QThread::msleep(static_cast<unsigned long>(duration.count())); },
            Qt::QueuedConnection);
    }

    RecordingMediaFactory factory;
    UserModel model;
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    std::vector<QPointer<User>> users;
    std::map<std::string, int> baseline;
    std::unique_ptr<MediaServerTestPeer> peer;
};

} // namespace

TEST_F(UserModelBurstTest, FiveHundredParticipantsJoinAndLeave)
{
#if defined(__SANITIZE_THREAD__)
    // Each of the crowd's connections hands its slot object between threads
    // inside Qt, which the thread sanitizer cannot see into: hundreds of
    // thousands of suppressed reports, each one looked up, so that nothing is
    // deleted in time. The hand-offs themselves are those of the next case.
    GTEST_SKIP() << "not under the thread sanitizer";
#endif
    // The downstreams start but do not get to connect before the participants go.
    NetworkStreamTiming timing;
    timing.connectDelayMin = 10min;
    timing.connectDelayMax = 11min;
    NetworkStream::setTiming(timing);
    manager->setJoinToken("join-token");
    constexpr int count = 500;
    for (int i = 0; i < count; ++i) {
        const QString id = QString::number(i);
        model.userUpdate(userInfo(id),
            { streamInfo("a" + id, StreamContent::Audio, StreamDir::Downstream),
                streamInfo("f" + id, StreamContent::VideoFace, StreamDir::Downstream),
                streamInfo("s" + id, StreamContent::VideoScreen, StreamDir::Downstream),
                streamInfo("u" + id, StreamContent::Audio, StreamDir::Upstream) });
    }
    ASSERT_EQ(model.size(), count);
    // Each participant follows the upstream handlers while it is here.
    EXPECT_EQ(connections().at("faceUpstreamStateChanged"), baseline.at("faceUpstreamStateChanged") + count);
    EXPECT_EQ(connections().at("screenUpstreamStateChanged"), baseline.at("screenUpstreamStateChanged") + count);
    EXPECT_EQ(factory.made(RecordingMediaFactory::Network), count);
    EXPECT_EQ(factory.made(RecordingMediaFactory::AudioDecoderKind), count);
    // Views on some faces: their video runs, and is let go again (the cut-off timer still runs as they leave).
    std::vector<std::unique_ptr<RefCounterScopedGuard>> views;
    for (int i = 0; i < count; i += 25)
        views.push_back(std::make_unique<RefCounterScopedGuard>(users[i]->videoFace()->fetchDownstream(), nullptr));
    EXPECT_EQ(factory.made(RecordingMediaFactory::Network), count + count / 25);
    views.clear();
    // A newer audio stream for some replaces their medium while they are here.
    for (int i = 0; i < count; i += 50) {
        const QString id = QString::number(i);
        model.userUpdate(userInfo(id), { streamInfo("b" + id, StreamContent::Audio, StreamDir::Downstream, 9) });
    }
    const auto objects = everyObject();

    // Everyone leaves, in another order than they came.
    for (int i = count - 1; i >= 0; i -= 2)
        model.userLeft(QString::number(i));
    for (int i = 0; i < count; i += 2)
        model.userLeft(QString::number(i));
    EXPECT_EQ(model.size(), 0);
    EXPECT_TRUE(nothingLeft(objects));
}

TEST_F(UserModelBurstTest, ClearingWhileAudioDownstreamsStart)
{
    startPeer();
    NetworkStreamTiming timing;
    timing.connectDelayMin = 0ms;
    timing.connectDelayMax = 20ms;
    timing.deleteDelayMin = 10ms;
    timing.deleteDelayMax = 20ms;
    NetworkStream::setTiming(timing);
    manager->setJoinToken("join-token");
    struct Case {
        const char* name;
        int afterMs; // how long the downstreams get before the clear; -1: until all are live
        int holdAudioMs; // the audio thread is busy this long from the clear on
    };
    const Case cases[] = {
        { "at once", 0, 0 },
        { "with the audio thread busy", 0, 100 },
        { "while connecting", 15, 0 },
        { "once live", -1, 0 },
        { "once live, audio thread busy", -1, 100 },
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        users.clear();
        constexpr int count = 30;
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("r%1-%2").arg(round).arg(i);
            MediaStreamInfo audio = streamInfo(id, StreamContent::Audio, StreamDir::Downstream);
            audio.url = peer->url(id);
            model.userUpdate(userInfo(id, i == 0 && round % 2 == 0), { audio });
        }
        ++round;
        if (c.afterMs > 0)
            QTest::qWait(c.afterMs);
        if (c.afterMs < 0) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return std::all_of(users.begin(), users.end(), [](const QPointer<User>& user) {
                        return user->isSelf() || user->audioMedia()->streamState() == StreamState::Live;
                    });
                },
                15000));
        }
        const auto objects = everyObject();
        if (c.holdAudioMs > 0)
            holdAudioThread(std::chrono::milliseconds(c.holdAudioMs));
        model.clearUsers();
        EXPECT_EQ(model.size(), 0);
        EXPECT_EQ(model.self(), nullptr);
        EXPECT_TRUE(nothingLeft(objects));
    }
}
