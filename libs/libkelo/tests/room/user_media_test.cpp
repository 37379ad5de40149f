// A participant's audio medium: construction checks, volume and mute, and the
// audio network stream with its decoder on the stream manager's audio thread.
#include "audio/audio_decoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "participant_streams.h"
#include "recording_media_factory.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "shell/feature_manager.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "video/video_decoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the stream threads do is waited for generously: sanitizer builds on a
// busy machine take seconds for a hand-off that normally takes microseconds.
constexpr int waitMs = 30000;

using participants::streamInfo;
using participants::userInfo;

// Gives the text of the exception, or an empty string when construction succeeds. The medium is a
// local, so a successful one is gone before the function returns.
std::string constructionError(MediaStream* stream)
{
    try {
        UserMedia media(stream, nullptr);
    } catch (const flog::exception& e) {
        return e.what();
    }
    return {};
}

// The manager, the list of participants and the helpers to add and end them come from the second
// base class.
class UserMediaTest : public ::testing::Test, protected participants::ManagerWithUsers {
protected:
    // Makes the log capture before the first fixture object exists, so messages from building the
    // manager and its media are not missed.
    static void SetUpTestSuite() { LogCapture::instance(); }

    // Runs even when a test stopped at a failed ASSERT, so the manager and its threads are wound
    // down in that case too.
    void TearDown() override { EXPECT_TRUE(finish()); }
};

} // namespace

TEST(UserMediaConstructionTest, NeedsAStreamOfAParticipant)
{
    EXPECT_EQ(constructionError(nullptr), "no mediaStream on UserMedia construction");
    // A valid stream without a parent, so it passes the null check and reaches the second one.
    MediaStream orphan(streamInfo("s1", StreamContent::VideoFace, StreamDir::Downstream), nullptr);
    EXPECT_EQ(constructionError(&orphan), "mediaStream has no user as parent during UserMedia construction");

    User user(userInfo("u1"), { streamInfo("v1", StreamContent::VideoScreen, StreamDir::Downstream) });
    // Cleared after the participant is made, so that whatever its construction logged does not
    // count and exactly one creation message remains.
    LogCapture::instance().clear();
    UserMedia media(user.stream("v1"), nullptr);
    // The id is the content type and the stream id joined by a colon: VideoScreen and v1 give
    // "VideoScreen:v1".
    EXPECT_EQ(media.id(), "VideoScreen:v1");
    const auto created = LogCapture::instance().withMessage("user media created");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].field("obj"), "UserMedia{id=VideoScreen:v1,streamState=NoStream}");
    EXPECT_EQ(created[0].field("id"), "VideoScreen:v1");
    EXPECT_EQ(toText(&media), "UserMedia{id=VideoScreen:v1,streamState=NoStream}");
    // The cast picks the overload for media; a bare nullptr has no type to choose by.
    EXPECT_EQ(toText(static_cast<UserMedia*>(nullptr)), "UserMedia{nullptr}");
}

TEST(UserMediaConstructionTest, VolumeMuteAndAccessKeysAreHandedOn)
{
    User user(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream) });
    UserMedia media(user.stream("v1"), nullptr);
    QSignalSpy volume(&media, &UserMedia::volumeChanged);
    QSignalSpy muted(&media, &UserMedia::mutedChanged);
    QSignalSpy keys(&media, &UserMedia::streamAccessKeyChanged);

    // A difference of a millionth counts as no change and must stay silent, while the step to 0.5
    // is announced with the new value.
    media.setVolume(1.000001f);
    EXPECT_EQ(volume.count(), 0);
    media.setVolume(0.5f);
    ASSERT_EQ(volume.count(), 1);
    EXPECT_FLOAT_EQ(volume[0][0].toFloat(), 0.5f);
    // A medium starts unmuted, so this call changes nothing and only the next one is counted.
    media.setMuted(false);
    media.setMuted(true);
    EXPECT_EQ(muted.count(), 1);
    // The key is set on the stream and not on the medium, which passes the change on through its
    // own signal.
    user.stream("v1")->setStreamAccessKey("key-2");
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toByteArray(), "key-2");
}

TEST_F(UserMediaTest, AudioIsReceivedOnTheAudioThreadAndRenewedWhenTheStreamEnds)
{
    // Set before the participant is added, because the medium opens its stream during that call.
    manager->setJoinToken("join-token");
    User* user = addUser(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = user->audioMedia();
    ASSERT_NE(media, nullptr);
    // Streams and decoders of audio live on another thread and end there, so the tests keep
    // guarded pointers and poll them for null instead of expecting an immediate end.
    QPointer<NetworkStream> first = media->audioDownstream();
    ASSERT_TRUE(first);
    QPointer<AudioDecoder> decoder = media->audioDecoder();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_EQ(first->thread()->objectName(), "AudioStreamThread");
    EXPECT_EQ(decoder->thread()->objectName(), "AudioStreamThread");
    EXPECT_FALSE(first->isUpstream());
    EXPECT_EQ(first->streamId(), "a1");
    // The message is logged before the new stream is taken over, so it still shows NoStream
    // although the state is Starting by now. The latest entry is used, as the capture was not
    // cleared in this test.
    EXPECT_EQ(LogCapture::instance().withMessage("creating new audio downstream").back().field("obj"),
        "UserMedia{id=Audio:a1,streamState=NoStream}");

    // The manager ends every stream: the medium builds the next at once and keeps its decoder.
    emit manager->destroyAllStreams();
    // Waits for the old stream to be gone first; otherwise the next check could be met by the old
    // pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->audioDownstream() != nullptr; }, waitMs));
    // Compares addresses: a decoder that was replaced would also be non-null.
    EXPECT_EQ(media->audioDecoder(), decoder.data());
    EXPECT_EQ(media->streamState(), StreamState::Starting);

    // The medium's end takes its stream and its decoder with it.
    QPointer<NetworkStream> second = media->audioDownstream();
    // Ends the participant while the manager lives on, so the audio thread is still running to
    // carry out the deletions.
    users.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull() && decoder.isNull(); }, waitMs));
}

TEST_F(UserMediaTest, TheSelfUsersOwnAudioIsReceivedOnlyWhileSwitchedOn)
{
    // The medium of the self user exists from the start, but it builds neither stream nor decoder
    // until the switch is turned on.
    User* self = addUser(userInfo("me", true), { streamInfo("mine", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = self->audioMedia();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->audioDownstream(), nullptr);
    EXPECT_EQ(media->audioDecoder(), nullptr);

    manager->setSelfAudioDownstreamEnabled(true);
    // Read without waiting: the switch takes effect inside the call.
    QPointer<NetworkStream> stream = media->audioDownstream();
    ASSERT_TRUE(stream);
    EXPECT_NE(media->audioDecoder(), nullptr);

    // Attached once the stream is Starting, so the one counted change is the step to NoStream.
    QSignalSpy state(media, &UserMedia::streamStateChanged);
    manager->setSelfAudioDownstreamEnabled(false);
    // The medium lets go of the stream at once, although the object itself lives until its
    // shutdown is done; hence the wait at the end.
    EXPECT_EQ(media->audioDownstream(), nullptr);
    EXPECT_EQ(media->streamState(), StreamState::NoStream);
    EXPECT_EQ(state.count(), 1);
    // The decoder stays for the next stream; the old stream shuts down by itself.
    EXPECT_NE(media->audioDecoder(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isNull(); }, waitMs));
}

namespace {

// Video media with the process-wide cut-off switches put back afterwards.
class UserMediaVideoTest : public UserMediaTest {
protected:
    void SetUp() override
    {
        features->setAllowDownstreamCutOff(true);
        // Short enough to wait for in a test, yet well above the 50 ms gap used below.
        features->setDownstreamCutoffDelay(std::chrono::milliseconds(300));
    }

    void TearDown() override
    {
        // The feature manager is shared by the whole process, so values left behind would change
        // the tests that run later.
        features->setAllowDownstreamCutOff(true);
        features->setDownstreamCutoffDelay(std::chrono::milliseconds(1500));
        manager->setSelfVideoDownstreamEnabled(false);
        UserMediaTest::TearDown();
    }

    // The medium of a new participant's face downstream (made by the participant), or one made here on
    // a face upstream, which participants make no medium for.
    UserMedia* videoMedia(bool self = false, StreamDir::Type dir = StreamDir::Downstream)
    {
        // The two participants have different ids, so a test can hold the self user and another
        // one side by side.
        User* user = addUser(userInfo(self ? "me" : "u1", self), { streamInfo("v1", StreamContent::VideoFace, dir) });
        return dir == StreamDir::Downstream ? user->videoFace() : new UserMedia(user->stream("v1"), nullptr);
    }

    // Keeps the event loop running while it waits, which the cut-off timer and signals queued from
    // other threads depend on.
    static bool waitState(UserMedia* media, StreamState::Type state)
    {
        return QTest::qWaitFor([&] { return media->streamState() == state; }, waitMs);
    }

    FeatureManager* features = FeatureManager::instance();
};

} // namespace

TEST_F(UserMediaVideoTest, VideoIsReceivedWhileAViewWantsItAndForTheCutOffDelayAfter)
{
    UserMedia* media = videoMedia();
    // With the cut-off allowed, an announced video is not fetched until a view asks for it.
    EXPECT_EQ(media->streamState(), StreamState::NoStream);
    EXPECT_EQ(media->videoDecoder(), nullptr);

    // The guard counts as one view for as long as it lives. It sits in a unique_ptr so the test
    // can let go and take hold again at chosen moments.
    auto guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    QPointer<VideoDecoder> decoder = media->videoDecoder();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->sourceId(), "v1");
    // A QObject shares its parent's thread, so the video decoder object lives on the medium's
    // thread, unlike the audio decoder.
    EXPECT_EQ(decoder->parent(), media);

    // Let go and taken again within the delay: the same stream and decoder.
    guard.reset();
    QTest::qWait(50);
    guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    // Measured from the release, 50 + 400 = 450 ms have passed, more than the delay of 300 ms, so
    // a timer that was not stopped would have ended the stream by now.
    QTest::qWait(400);
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_EQ(media->videoDecoder(), decoder.data());

    // Let go for longer: both go once the delay has passed.
    QElapsedTimer clock;
    // Started before the release, so the measured time cannot come out too short. The bound is 250
    // and not 300 ms, because a coarse timer may fire slightly early.
    clock.start();
    guard.reset();
    ASSERT_TRUE(waitState(media, StreamState::NoStream));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(media->videoDecoder(), nullptr);
    // The medium's pointer is cleared before the decoder is deleted, so its end is waited for
    // separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoder.isNull(); }, waitMs));
}

TEST_F(UserMediaVideoTest, TheManagersSwitchesDecideWithoutTheCutOff)
{
    // Set before the medium is made: without the cut-off, video is wanted with no view at all, and
    // the stream starts during construction.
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
    // The medium offers no access to its video network stream, so a replacement is recognised by
    // one more creation message in the log.
    const auto created = [] { return LogCapture::instance().count("creating new video network stream"); };
    // Read after the signal but before the event loop runs. The replacement is made in a later
    // turn, so it is not yet part of this number.
    const size_t before = created();
    ASSERT_TRUE(QTest::qWaitFor([&] { return created() == before + 1; }, waitMs));
    EXPECT_EQ(media->streamState(), StreamState::Starting);

    // The self user's own video only while switched on.
    UserMedia* own = videoMedia(true);
    // Switching the cut-off off is not enough for the self user's video; its own switch has to be
    // on as well.
    EXPECT_EQ(own->streamState(), StreamState::NoStream);
    manager->setSelfVideoDownstreamEnabled(true);
    EXPECT_EQ(own->streamState(), StreamState::Starting);
}

TEST_F(UserMediaVideoTest, TheViewsQualityReachesTheStream)
{
    features->setAllowDownstreamCutOff(false);
    UserMedia* media = videoMedia();
    // Drops quality messages from the medium's creation, so exactly one change is left to find.
    LogCapture::instance().clear();
    // Holding the high quality counter raises the quality while the guard lives. The message is
    // expected at once, with no turn of the event loop in between.
    RefCounterScopedGuard high(media->streamQualitySelector()->highQualityRefCounter(), nullptr);
    const auto changed = LogCapture::instance().withMessage("stream quality changed");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].field("new"), "HighQuality");
}

TEST_F(UserMediaVideoTest, AnUpstreamIsNeverReceived)
{
    // Removes the need for a view, so the direction of the stream is the one reason left not to
    // receive it.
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
    // Far longer than any wait in these tests, so no connection attempt starts while the stream is
    // examined.
    timing.connectDelayMin = std::chrono::minutes(10);
    timing.connectDelayMax = std::chrono::minutes(11);
    // The timing is static and must be in place before the stream is made; the end of the test
    // puts the default back.
    SkarnStream::setTiming(timing);
    MediaStreamInfo info = streamInfo("r1", StreamContent::VideoScreen, StreamDir::Downstream);
    // The scheme of the address decides the route: this one leads to a relay stream instead of a
    // network stream.
    info.url = QUrl("skarn://relay-a:9/r1");
    User* user = addUser(userInfo("u1"), { info });
    UserMedia* media = user->videoScreen();
    ASSERT_NE(media, nullptr);
    // Attached when the first relay stream is already there, so the counts below start from it.
    QSignalSpy changed(media, &UserMedia::videoDownstreamChanged);

    QPointer<SkarnStream> first = media->videoDownstream();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->downstream());
    EXPECT_EQ(first->streamUrl(), info.url);
    // The manager is the parent, not the medium: the medium asks for the stream and gives it back,
    // but does not own it.
    EXPECT_EQ(first->parent(), manager.get());
    ASSERT_NE(media->videoDecoder(), nullptr);
    // The relay stream has a decoder like other video but does not move the stream state away from
    // NoStream here.
    EXPECT_EQ(media->streamState(), StreamState::NoStream);

    // Gone while still wanted: another is asked for at once.
    delete first.data();
    // The replacement is made while the old stream is being destroyed, so no wait is needed. Loss
    // and replacement are announced as one change, not as two.
    QPointer<SkarnStream> second = media->videoDownstream();
    ASSERT_TRUE(second);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(media->videoDecoder(), nullptr);

    manager->setEnableVideoDownstreams(false);
    EXPECT_EQ(media->videoDownstream(), nullptr);
    EXPECT_EQ(media->videoDecoder(), nullptr);
    EXPECT_EQ(changed.count(), 2);
    // A relay stream given back is deleted later, so the pending deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    // The medium had already let go, so the end of the object is not announced again.
    EXPECT_EQ(changed.count(), 2);
    SkarnStream::setTiming(SkarnStreamTiming());
}

namespace {

// Media made by participants as announced, with every stream and decoder
// recorded by the factory; the process-wide switches are put back afterwards.
class UserMediaFactoryTest : public UserMediaTest {
protected:
    void TearDown() override
    {
        // These settings outlive the test; the downstream switch is turned back on before the base
        // class winds the manager down.
        features->setAllowDownstreamCutOff(true);
        features->setDownstreamCutoffDelay(std::chrono::milliseconds(1500));
        manager->setEnableVideoDownstreams(true);
        UserMediaTest::TearDown();
        // Everything the media made has ended with them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return factory.alive() == 0; }, waitMs)) << factory.alive();
    }

    // Content other than audio and face falls through to the screen medium. The result is null
    // when the participant has no such medium.
    static UserMedia* mediumOf(User* user, StreamContent::Type content)
    {
        switch (content) {
        case StreamContent::Audio:
            return user->audioMedia();
        case StreamContent::VideoFace:
            return user->videoFace();
        default:
            return user->videoScreen();
        }
    }

    // In place before a test body adds participants, so it records what their media make from the
    // first stream on.
    RecordingMediaFactory factory;
    FeatureManager* features = FeatureManager::instance();
};

} // namespace

TEST_F(UserMediaFactoryTest, WhatAnAnnouncedMediumMakes)
{
    // The calls are compared as an exact list, order included: the stream comes first and its
    // decoder second.
    struct Case {
        const char* name;
        StreamContent::Type content;
        bool self;
        const char* url; // empty: a loopback media server address
        bool cutOff;
        QStringList calls;
    };
    const Case cases[] = {
        { "audio of a participant", StreamContent::Audio, false, "", true, { "network:s1", "audioDecoder" } },
        { "own audio while switched off", StreamContent::Audio, true, "", true, {} },
        { "audio without a host", StreamContent::Audio, false, "media:///s1", true, {} },
        { "face video without a view", StreamContent::VideoFace, false, "", true, {} },
        { "face video without the cut-off", StreamContent::VideoFace, false, "", false,
            { "network:s1", "videoDecoder:s1" } },
        { "own face video while switched off", StreamContent::VideoFace, true, "", false, {} },
        { "screen over the relay", StreamContent::VideoScreen, false, "skarn://relay-a:9/s1", false,
            { "skarn:skarn://relay-a:9/s1", "videoDecoder:s1" } },
        { "video without a host", StreamContent::VideoScreen, false, "media:///s1", false, {} },
    };
    SkarnStreamTiming timing; // the relay streams here never get to connect
    timing.connectDelayMin = std::chrono::minutes(10);
    timing.connectDelayMax = std::chrono::minutes(11);
    SkarnStream::setTiming(timing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the participant is added, as the medium decides while it is being
        // made.
        features->setAllowDownstreamCutOff(c.cutOff);
        // Removes what the end of the previous row's participant may have recorded.
        factory.clearCalls();
        LogCapture::instance().clear();
        MediaStreamInfo info = streamInfo("s1", c.content, StreamDir::Downstream);
        // Rows without an address keep the one that streamInfo fills in.
        if (*c.url)
            info.url = QUrl(QString::fromLatin1(c.url));
        User* user = addUser(userInfo(c.self ? "me" : "u1", c.self), { info });
        ASSERT_NE(mediumOf(user, c.content), nullptr);
        EXPECT_EQ(factory.calls(), c.calls);
        // The refusal is logged exactly once for the two rows without a host and not at all for
        // the others, so a medium that is merely switched off does not complain about its address.
        EXPECT_EQ(LogCapture::instance().count("downstream requested with an invalid streamUrl"),
            QByteArray(c.url).startsWith("media:") ? 1u : 0u);
        // The next row uses the same ids again, so this participant has to be gone first.
        users.clear();
    }
    SkarnStream::setTiming(SkarnStreamTiming());
}

TEST_F(UserMediaFactoryTest, VideoFollowsTheViewsAndTheCutOffTimer)
{
    User* user = addUser(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream) });
    UserMedia* media = user->videoFace();
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(factory.calls().isEmpty());

    auto guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    // Taking the guard makes the stream and the decoder inside the call, in this order.
    EXPECT_EQ(factory.calls(), (QStringList { "network:v1", "videoDecoder:v1" }));
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    QPointer<VideoDecoder> decoder = media->videoDecoder();

    // The last view lets go: the cut-off timer runs with the default delay and both stay.
    guard.reset();
    EXPECT_TRUE(media->cutOffTimer().isActive());
    EXPECT_TRUE(media->cutOffTimer().isSingleShot());
    // This fixture does not shorten the delay, so the interval is the default that the tear-down
    // also restores.
    EXPECT_EQ(media->cutOffTimer().interval(), 1500);
    EXPECT_EQ(media->videoDecoder(), decoder.data());
    // Taken again in time: the timer stops, nothing new is made.
    guard = std::make_unique<RefCounterScopedGuard>(media->fetchDownstream(), nullptr);
    EXPECT_FALSE(media->cutOffTimer().isActive());
    // Still the first two calls: taking the video again within the delay reuses what is there.
    EXPECT_EQ(factory.calls().size(), 2);
    EXPECT_EQ(media->videoDecoder(), decoder.data());

    // A shorter delay applies to the running timer at once; when it fires both go.
    guard.reset();
    // Changed while the timer runs: the interval drops from 1500 to 30 ms and the timer stays
    // active, so the wait below is short.
    features->setDownstreamCutoffDelay(std::chrono::milliseconds(30));
    EXPECT_TRUE(media->cutOffTimer().isActive());
    EXPECT_EQ(media->cutOffTimer().interval(), 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->streamState() == StreamState::NoStream; }, waitMs));
    EXPECT_EQ(media->videoDecoder(), nullptr);
    // The state changes before the objects are gone, so their end is polled separately.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return factory.alive(RecordingMediaFactory::Network) == 0
                && factory.alive(RecordingMediaFactory::VideoDecoderKind) == 0;
        },
        waitMs));
    // The timer running out ends things and must not make new ones.
    EXPECT_EQ(factory.calls().size(), 2);
}

TEST_F(UserMediaFactoryTest, SwitchingVideoDownstreamsOffEndsEveryOne)
{
    features->setAllowDownstreamCutOff(false);
    MediaStreamInfo relay = streamInfo("r1", StreamContent::VideoScreen, StreamDir::Downstream);
    relay.url = QUrl("skarn://relay-a:9/r1");
    SkarnStreamTiming timing;
    timing.connectDelayMin = std::chrono::minutes(10);
    timing.connectDelayMax = std::chrono::minutes(11);
    SkarnStream::setTiming(timing);
    addUser(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream), relay });
    addUser(userInfo("u2"), { streamInfo("v2", StreamContent::VideoFace, StreamDir::Downstream) });
    // Two participants with a face each give two network streams, the relayed screen gives one
    // relay stream, and each of the three has a decoder.
    EXPECT_EQ(factory.alive(RecordingMediaFactory::Network), 2);
    EXPECT_EQ(factory.alive(RecordingMediaFactory::Skarn), 1);
    EXPECT_EQ(factory.alive(RecordingMediaFactory::VideoDecoderKind), 3);

    manager->setEnableVideoDownstreams(false);
    for (const auto& user : users) {
        for (UserMedia* media : { user->videoFace(), user->videoScreen() }) {
            // The second participant has no screen, so its medium is null.
            if (!media)
                continue;
            // Checked before the event loop runs: the media let go inside the switch call, and
            // only the deletions take longer.
            EXPECT_EQ(media->videoDecoder(), nullptr);
            EXPECT_EQ(media->videoDownstream(), nullptr);
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return factory.alive() == 0; }, waitMs));

    // Back on: each wanted medium gets its downstream again.
    factory.clearCalls();
    manager->setEnableVideoDownstreams(true);
    // The made counts go on across clearCalls(): 2 network streams before and 2 now give 4, and 1
    // + 1 relay streams give 2. The decoders are counted by those alive, so they are back at 3.
    EXPECT_EQ(factory.made(RecordingMediaFactory::Network), 4);
    EXPECT_EQ(factory.made(RecordingMediaFactory::Skarn), 2);
    EXPECT_EQ(factory.alive(RecordingMediaFactory::VideoDecoderKind), 3);
    // The participants end while the long relay delays still apply, and the default timing returns
    // afterwards.
    users.clear();
    SkarnStream::setTiming(SkarnStreamTiming());
}

TEST_F(UserMediaFactoryTest, AVideoNetworkStreamDestroyedFromOutsideIsReplaced)
{
    features->setAllowDownstreamCutOff(false);
    User* user = addUser(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Downstream) });
    UserMedia* media = user->videoFace();
    ASSERT_EQ(factory.made(RecordingMediaFactory::Network), 1);
    // Attached after the first decoder was made, so the two changes expected at the end are its
    // removal and its successor.
    QSignalSpy decoders(media, &UserMedia::videoDecoderChanged);
    // The medium holds no reference to its video stream; the manager ends it from outside.
    EXPECT_TRUE(media->findChildren<NetworkStream*>().isEmpty());
    emit manager->destroyAllStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return factory.made(RecordingMediaFactory::Network) == 2; }, waitMs));
    EXPECT_EQ(media->streamState(), StreamState::Starting);
    EXPECT_NE(media->videoDecoder(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // One of each alive shows that the old pair is really gone and not merely replaced.
            return factory.alive(RecordingMediaFactory::Network) == 1
                && factory.alive(RecordingMediaFactory::VideoDecoderKind) == 1;
        },
        waitMs));
    // Dropped with the old stream, made again with the new one.
    EXPECT_EQ(decoders.count(), 2);
}

TEST_F(UserMediaTest, JitterDepthAndStatisticsBinding)
{
    manager->setJoinToken("join-token");
    // Added without streams, so the participant makes no medium of its own and the one built below
    // is the only one.
    User* user = addUser(userInfo("u1"), {});
    // A medium with a statistics object of its own (participants hand none).
    MediaStatistics statistics;
    // The participant is given as parent because the medium's constructor refuses a stream without
    // one.
    MediaStream* stream = new MediaStream(streamInfo("a2", StreamContent::Audio, StreamDir::Downstream), user);
    auto* media = new UserMedia(stream, &statistics);
    ASSERT_NE(media->audioDownstream(), nullptr);
    // The binding happens during construction: the address is set and the update timer is running
    // by the time it returns.
    EXPECT_EQ(statistics.streamUrl(), stream->url().toString());
    EXPECT_TRUE(statistics.updateTimer().isActive());

    // Decoder ticks reach the statistics through the binding.
    QSignalSpy depth(&statistics, &MediaStatistics::jitterBufferDepthChanged);
    AudioDecoder* decoder = media->audioDecoder();
    // The tick is emitted on the decoder's thread and this call waits until that is done. The
    // statistics object lives on the test's thread and gets the tick through its queue, hence the
    // wait that follows.
    QMetaObject::invokeMethod(
        decoder, [decoder] { emit decoder->jitterBufferTick(false, 4); }, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth.count() > 0; }, waitMs));

    // The medium's own depth changes only through its slot.
    QSignalSpy own(media, &UserMedia::jitterBufferDepthChanged);
    // Still 0 although the decoder has just reported a depth of 4: that tick went to the
    // statistics alone.
    EXPECT_EQ(media->jitterBufferDepth(), 0);
    // The depth goes from 0 to 3 and is announced; the second call brings 3 again and is silent;
    // the third goes back to 0. That makes two signals out of three calls.
    media->onJitterBufferTick(false, 3);
    media->onJitterBufferTick(true, 3);
    media->onJitterBufferTick(false, 0);
    ASSERT_EQ(own.count(), 2);
    EXPECT_EQ(own[0][0].toInt(), 3);
    EXPECT_EQ(own[1][0].toInt(), 0);
    // Ended here, while the local statistics object still exists. Left to the participant, the
    // stream would last until the tear-down, after the statistics are gone.
    delete stream;
}

TEST_F(UserMediaTest, MutingReachesTheStreamOnlyThroughTheDecoder)
{
    User* user = addUser(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = user->audioMedia();
    NetworkStream* stream = media->audioDownstream();
    AudioDecoder* decoder = media->audioDecoder();
    ASSERT_TRUE(stream && decoder);
    // Counted on the stream's thread and read on the test's thread.
    std::atomic<int> delivered { 0 };
    // A direct connection runs the counter inside the stream's own call, so the count is final
    // when the blocking call below returns.
    QObject::connect(
        stream, &NetworkStream::audioDataOut, stream, [&] { ++delivered; }, Qt::DirectConnection);
    // One payload handed to the stream on its thread: counted when the stream passes it on.
    const auto receives = [&] {
        // Compares the count before and after a single payload, so the answer does not depend on
        // earlier ones.
        const int before = delivered.load();
        QMetaObject::invokeMethod(
            stream, [stream] { stream->processPayload("\x01\x02", 2, SubstreamBitset(1)); },
            Qt::BlockingQueuedConnection);
        return delivered.load() > before;
    };
    // Runs the work on the decoder's thread and waits for it. Calls queued for the decoder earlier
    // are handled first, so even an empty job shows that they are done.
    const auto onAudioThread = [&](auto&& work) {
        QMetaObject::invokeMethod(decoder, std::forward<decltype(work)>(work), Qt::BlockingQueuedConnection);
    };
    EXPECT_TRUE(receives());

    // The decoder fades out before it reports itself muted: meanwhile the stream keeps receiving.
    onAudioThread([decoder] { decoder->blockSignals(true); });
    // The decoder's signals are blocked by now, so its report cannot slip out before the check and
    // the moment between mute and report lasts as long as the test needs.
    media->setMuted(true);
    onAudioThread([] {}); // the decoder has taken the mute
    EXPECT_TRUE(receives());

    // Its report mutes the stream.
    onAudioThread([decoder] {
        // Unblocking and reporting happen in one job, so the decoder gets no turn in between to
        // send a report of its own.
        decoder->blockSignals(false);
        emit decoder->mutedChanged(true);
    });
    // The payload reaches the audio thread after the report was emitted there, so the stream is
    // already muted when it arrives.
    EXPECT_FALSE(receives());

    // Unmuting is reported by the decoder at once and restores reception.
    media->setMuted(false);
    onAudioThread([] {});
    // No report is sent by hand this time: the decoder's own signal must have reopened the stream.
    EXPECT_TRUE(receives());
}

TEST_F(UserMediaFactoryTest, ManyAnnouncedStreamsGiveOneConnectionPerKind)
{
    features->setAllowDownstreamCutOff(false);
    QList<MediaStreamInfo> streams;
    for (int i = 0; i < 40; ++i) {
        // Entry 17 gets 2^63 + 5 and the others 1000 to 1039. Read as a signed number it would be
        // negative and the oldest, so it wins only if times are compared unsigned.
        const uint64_t createdAt = i == 17 ? (uint64_t(1) << 63) + 5 : uint64_t(1000 + i);
        // The number is padded to two digits, so 5 gives "a05" and 17 gives "a17".
        streams.append(streamInfo(
            QStringLiteral("a%1").arg(i, 2, 10, QChar('0')), StreamContent::Audio, StreamDir::Downstream, createdAt));
        streams.append(streamInfo(QStringLiteral("f%1").arg(i, 2, 10, QChar('0')), StreamContent::VideoFace,
            StreamDir::Downstream, createdAt));
    }
    // 80 announced streams lead to two connections, the face before the audio although the list
    // names the audio first.
    User* user = addUser(userInfo("u1"), streams);
    // Only the newest of each kind is received (its time has the top bit set).
    EXPECT_EQ(factory.calls(), (QStringList { "network:f17", "videoDecoder:f17", "network:a17", "audioDecoder" }));

    // Announced again with more of them: nothing new is opened.
    streams.append(streamInfo("a99", StreamContent::Audio, StreamDir::Downstream, 5));
    // The added stream has time 5 and is older than a17, so it does not take its place, and the
    // streams already open are kept as they are.
    user->updateStreams(streams);
    EXPECT_EQ(factory.made(RecordingMediaFactory::Network), 2);
}
