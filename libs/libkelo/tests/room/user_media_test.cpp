// A participant's audio medium: construction checks, volume and mute, and the
// audio network stream with its decoder on the stream manager's audio thread.
#include "audio/audio_decoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "participant_streams.h"
#include "room/user.h"
#include "room/user_media.h"
#include "transport/network_stream.h"
#include "transport/stream_manager.h"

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
