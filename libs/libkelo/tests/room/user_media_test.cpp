// A participant's audio medium: construction checks, volume and mute, and the
// audio network stream with its decoder on the stream manager's audio thread.
#include "audio/audio_decoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "participant_streams.h"
#include "room/user.h"
#include "room/user_media.h"
#include "shell/feature_manager.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "transport/stream_manager.h"
#include "video/video_decoder.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using participants::streamInfo;
using participants::userInfo;

std::string constructionError(MediaStream* stream)
{
    try {
        UserMedia media(stream, nullptr);
    } catch (const flog::exception& e) {
        return e.what();
    }
    return {};
}

class UserMediaTest : public ::testing::Test, protected participants::ManagerWithUsers {
protected:
    static void SetUpTestSuite() { LogCapture::instance(); }

    void TearDown() override { EXPECT_TRUE(finish()); }
};

} // namespace

TEST(UserMediaConstructionTest, NeedsAStreamOfAParticipant)
{
    EXPECT_EQ(constructionError(nullptr), "no mediaStream on UserMedia construction");
    MediaStream orphan(streamInfo("s1", StreamContent::VideoFace, StreamDir::Downstream), nullptr);
    EXPECT_EQ(constructionError(&orphan), "mediaStream has no user as parent during UserMedia construction");

    User user(userInfo("u1"), { streamInfo("v1", StreamContent::VideoScreen, StreamDir::Downstream) });
    UserMedia media(user.stream("v1"), nullptr);
    EXPECT_EQ(media.id(), "VideoScreen:v1");
    EXPECT_EQ(toText(&media), "UserMedia{id=VideoScreen:v1,streamState=NoStream}");
    EXPECT_EQ(toText(static_cast<UserMedia*>(nullptr)), "UserMedia{nullptr}");
}

TEST(UserMediaConstructionTest, VolumeMuteAndAccessKeysAreHandedOn)
{
    User user(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream) });
    UserMedia media(user.stream("v1"), nullptr);
    QSignalSpy volume(&media, &UserMedia::volumeChanged);
    QSignalSpy muted(&media, &UserMedia::mutedChanged);
    QSignalSpy keys(&media, &UserMedia::streamAccessKeyChanged);

    media.setVolume(1.000001f);
    EXPECT_EQ(volume.count(), 0);
    media.setVolume(0.5f);
    ASSERT_EQ(volume.count(), 1);
    EXPECT_FLOAT_EQ(volume[0][0].toFloat(), 0.5f);
    media.setMuted(false);
    media.setMuted(true);
    EXPECT_EQ(muted.count(), 1);
    user.stream("v1")->setStreamAccessKey("key-2");
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toByteArray(), "key-2");
}

TEST_F(UserMediaTest, AudioIsReceivedOnTheAudioThreadAndRenewedWhenTheStreamEnds)
{
    manager->setJoinToken("join-token");
    User* user = addUser(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = user->audioMedia();
    ASSERT_NE(media, nullptr);
    QPointer<NetworkStream> first = media->audioDownstream();
    ASSERT_TRUE(first);
    QPointer<AudioDecoder> decoder = media->audioDecoder();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_EQ(first->thread()->objectName(), "AudioStreamThread");
    EXPECT_EQ(decoder->thread()->objectName(), "AudioStreamThread");
    EXPECT_FALSE(first->isUpstream());
    EXPECT_EQ(first->streamId(), "a1");
    EXPECT_EQ(LogCapture::instance().withMessage("creating new audio downstream").back().field("obj"),
        "UserMedia{id=Audio:a1,streamState=NoStream}");

    // The manager ends every stream: the medium builds the next at once and keeps its decoder.
    emit manager->destroyAllStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->audioDownstream() != nullptr; }, 5000));
    EXPECT_EQ(media->audioDecoder(), decoder.data());
    EXPECT_EQ(media->streamState(), StreamState::Starting);

    // The medium's end takes its stream and its decoder with it.
    QPointer<NetworkStream> second = media->audioDownstream();
    users.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull() && decoder.isNull(); }, 5000));
}

TEST_F(UserMediaTest, TheSelfUsersOwnAudioIsReceivedOnlyWhileSwitchedOn)
{
    User* self = addUser(userInfo("me", true), { streamInfo("mine", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = self->audioMedia();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->audioDownstream(), nullptr);
    EXPECT_EQ(media->audioDecoder(), nullptr);

    manager->setSelfAudioDownstreamEnabled(true);
    QPointer<NetworkStream> stream = media->audioDownstream();
    ASSERT_TRUE(stream);
    EXPECT_NE(media->audioDecoder(), nullptr);

    QSignalSpy state(media, &UserMedia::streamStateChanged);
    manager->setSelfAudioDownstreamEnabled(false);
    EXPECT_EQ(media->audioDownstream(), nullptr);
    EXPECT_EQ(media->streamState(), StreamState::NoStream);
    EXPECT_EQ(state.count(), 1);
    // The decoder stays for the next stream; the old stream shuts down by itself.
    EXPECT_NE(media->audioDecoder(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isNull(); }, 5000));
}

namespace {

// Video media with the process-wide cut-off switches put back afterwards.
class UserMediaVideoTest : public UserMediaTest {
protected:
    void SetUp() override
    {
        features->setAllowDownstreamCutOff(true);
        features->setDownstreamCutoffDelay(std::chrono::milliseconds(300));
    }

    void TearDown() override
    {
        features->setAllowDownstreamCutOff(true);
        features->setDownstreamCutoffDelay(std::chrono::milliseconds(1500));
        manager->setSelfVideoDownstreamEnabled(false);
        UserMediaTest::TearDown();
    }

    // A medium on the face downstream of a new participant, owned by the participant's stream.
    UserMedia* videoMedia(bool self = false, StreamDir::Type dir = StreamDir::Downstream)
    {
        User* user = addUser(userInfo(self ? "me" : "u1", self), { streamInfo("v1", StreamContent::VideoFace, dir) });
        // The participant makes the medium of its newest face downstream itself.
        return dir == StreamDir::Downstream ? user->videoFace() : new UserMedia(user->stream("v1"), nullptr);
    }

    static bool waitState(UserMedia* media, StreamState::Type state)
    {
        return QTest::qWaitFor([&] { return media->streamState() == state; }, 5000);
    }

    FeatureManager* features = FeatureManager::instance();
};

} // namespace

TEST_F(UserMediaVideoTest, VideoIsReceivedWhileAViewWantsItAndForTheCutOffDelayAfter)
{
    UserMedia* media = videoMedia();
    EXPECT_EQ(media->streamState(), StreamState::NoStream);
    EXPECT_EQ(media->videoDecoder(), nullptr);

    auto guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    QPointer<VideoDecoder> decoder = media->videoDecoder();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->sourceId(), "v1");
    EXPECT_EQ(decoder->parent(), media);

    // Let go and taken again within the delay: the same stream and decoder.
    guard.reset();
    QTest::qWait(50);
    guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    QTest::qWait(400);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_EQ(media->videoDecoder(), decoder.data());

    // Let go for longer: both go once the delay has passed.
    QElapsedTimer clock;
    clock.start();
    guard.reset();
    ASSERT_TRUE(waitState(media, StreamState::NoStream));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(media->videoDecoder(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoder.isNull(); }, 5000));
}

TEST_F(UserMediaVideoTest, TheManagersSwitchesDecideWithoutTheCutOff)
{
    features->setAllowDownstreamCutOff(false);
    UserMedia* media = videoMedia();
    EXPECT_EQ(media->streamState(), StreamState::Starting);

    manager->setEnableVideoDownstreams(false);
    ASSERT_TRUE(waitState(media, StreamState::NoStream));
    EXPECT_EQ(media->videoDecoder(), nullptr);
    manager->setEnableVideoDownstreams(true);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_NE(media->videoDecoder(), nullptr);

    // A stream the manager ends is replaced at once while the video is wanted.
    emit manager->destroyAllStreams();
    const auto created = [] { return LogCapture::instance().count("creating new video network stream"); };
    const size_t before = created();
    ASSERT_TRUE(QTest::qWaitFor([&] { return created() == before + 1; }, 5000));
    EXPECT_EQ(media->streamState(), StreamState::Starting);

    // The self user's own video only while switched on.
    UserMedia* own = videoMedia(true);
    EXPECT_EQ(own->streamState(), StreamState::NoStream);
    manager->setSelfVideoDownstreamEnabled(true);
    EXPECT_EQ(own->streamState(), StreamState::Starting);
}

TEST_F(UserMediaVideoTest, TheViewsQualityReachesTheStream)
{
    features->setAllowDownstreamCutOff(false);
    UserMedia* media = videoMedia();
    LogCapture::instance().clear();
    RefCounterScopedGuard high(media->streamQualitySelector()->highQualityRefCounter(), nullptr);
    const auto changed = LogCapture::instance().withMessage("stream quality changed");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].field("new"), "HighQuality");
}

TEST_F(UserMediaVideoTest, AnUpstreamIsNeverReceived)
{
    features->setAllowDownstreamCutOff(false);
    UserMedia* media = videoMedia(false, StreamDir::Upstream);
    EXPECT_EQ(media->streamState(), StreamState::NoStream);
    EXPECT_TRUE(LogCapture::instance().contains(
        flog::ERRO, "shouldHaveVideoDownstream called on a non-downstream mediaStream"));
}

TEST_F(UserMediaVideoTest, ARelayStreamIsReceivedThroughTheManagersRelayDownstream)
{
    features->setAllowDownstreamCutOff(false);
    // The relay streams here never get to connect.
    SkarnStreamTiming timing;
    timing.connectDelayMin = std::chrono::minutes(10);
    timing.connectDelayMax = std::chrono::minutes(11);
    SkarnStream::setTiming(timing);
    MediaStreamInfo info = streamInfo("r1", StreamContent::VideoScreen, StreamDir::Downstream);
    info.url = QUrl("skarn://relay-a:9/r1");
    User* user = addUser(userInfo("u1"), { info });
    auto* media = new UserMedia(user->stream("r1"), nullptr);
    QSignalSpy changed(media, &UserMedia::videoDownstreamChanged);

    QPointer<SkarnStream> first = media->videoDownstream();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->downstream());
    EXPECT_EQ(first->streamUrl(), info.url);
    EXPECT_EQ(first->parent(), manager.get());
    ASSERT_NE(media->videoDecoder(), nullptr);
    EXPECT_EQ(media->streamState(), StreamState::NoStream);

    // Gone while still wanted: another is asked for at once.
    delete first.data();
    QPointer<SkarnStream> second = media->videoDownstream();
    ASSERT_TRUE(second);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(media->videoDecoder(), nullptr);

    manager->setEnableVideoDownstreams(false);
    EXPECT_EQ(media->videoDownstream(), nullptr);
    EXPECT_EQ(media->videoDecoder(), nullptr);
    EXPECT_EQ(changed.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(changed.count(), 2);
    SkarnStream::setTiming(SkarnStreamTiming());
}
