// A participant's announced streams: which stream of each kind is used, the
// audio medium, the self user's ties to the stream manager and its talking.
#include "audio/audio_encoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "participant_streams.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "transport/stream_manager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using participants::streamInfo;
using participants::userInfo;

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class UserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LogCapture::instance(); }
    void SetUp() override { LogCapture::instance().clear(); }
};

} // namespace

TEST_F(UserTest, TheNewestAnnouncedStreamOfEachKindIsUsed)
{
    // Face upstreams: the later one wins; screen upstreams with equal times: the smaller id.
    User user(userInfo("u1"),
        { streamInfo("f-a", StreamContent::VideoFace, StreamDir::Upstream, 5),
            streamInfo("f-b", StreamContent::VideoFace, StreamDir::Upstream, 7),
            streamInfo("s-b", StreamContent::VideoScreen, StreamDir::Upstream, 3),
            streamInfo("s-a", StreamContent::VideoScreen, StreamDir::Upstream, 3),
            streamInfo("a-up", StreamContent::Audio, StreamDir::Upstream, 1),
            streamInfo("unknown", StreamContent::Unknown, StreamDir::Upstream, 99) });
    ASSERT_NE(user.videoMediaUpstream(), nullptr);
    EXPECT_EQ(user.videoMediaUpstream()->id(), "f-b");
    EXPECT_EQ(user.screenMediaUpstream()->id(), "s-a");
    EXPECT_EQ(user.audioMediaUpstream()->id(), "a-up");
    EXPECT_EQ(user.audioMedia(), nullptr);
    EXPECT_EQ(user.stream("f-a")->parent(), &user);
    const auto newer = LogCapture::instance().withMessage("found a newer media stream");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_NE(newer[0].field("newMediaStream").find("id=f-b"), std::string::npos);

    // Creation times compare as unsigned values.
    QPointer<MediaStream> gone = user.stream("s-b");
    QSignalSpy faceChanged(&user, &User::videoMediaUpstreamChanged);
    QSignalSpy screenChanged(&user, &User::screenMediaUpstreamChanged);
    QSignalSpy audioUpChanged(&user, &User::audioMediaUpstreamChanged);
    user.updateStreams({ streamInfo("f-a", StreamContent::VideoFace, StreamDir::Upstream, 5),
        streamInfo("f-b", StreamContent::VideoFace, StreamDir::Upstream, 7),
        streamInfo("f-c", StreamContent::VideoFace, StreamDir::Upstream, uint64_t(1) << 63),
        streamInfo("s-a", StreamContent::VideoScreen, StreamDir::Upstream, 3) });
    EXPECT_EQ(user.videoMediaUpstream()->id(), "f-c");
    ASSERT_EQ(faceChanged.count(), 1);
    EXPECT_EQ(faceChanged[0][0].value<MediaStream*>(), user.stream("f-c"));
    EXPECT_EQ(screenChanged.count(), 0);
    ASSERT_EQ(audioUpChanged.count(), 1);
    EXPECT_EQ(audioUpChanged[0][0].value<MediaStream*>(), nullptr);

    // A vanished stream is deleted later.
    EXPECT_EQ(user.stream("s-b"), nullptr);
    EXPECT_FALSE(gone.isNull());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(UserTest, AKnownStreamTakesANewAccessKeyButKeepsItsFirstUrl)
{
    const MediaStreamInfo first = streamInfo("v1", StreamContent::VideoFace, StreamDir::Upstream);
    User user(userInfo("u1"), { first });
    MediaStream* stream = user.stream("v1");
    QSignalSpy keys(stream, &MediaStream::streamAccessKeyChanged);
    QSignalSpy upstream(&user, &User::videoMediaUpstreamChanged);

    MediaStreamInfo moved = first;
    moved.url = QUrl("media://elsewhere:9/v1");
    moved.streamAccessKey = "new-key";
    user.updateStreams({ moved });
    EXPECT_EQ(user.stream("v1"), stream);
    EXPECT_EQ(stream->url(), first.url);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toByteArray(), "new-key");
    EXPECT_EQ(upstream.count(), 0);
    const auto changed = LogCapture::instance().withMessage("stream has changed URI from last time");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].level, flog::ERRO);
    EXPECT_EQ(changed[0].field("newUri"), "media://elsewhere:9/v1");
    EXPECT_EQ(changed[0].field("stream"), toText(stream));

    // The same list again changes nothing.
    user.updateStreams({ moved });
    EXPECT_EQ(keys.count(), 1);
}

TEST_F(UserTest, TheNewestAudioDownstreamGetsTheMedium)
{
    User user(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1) });
    QSignalSpy media(&user, &User::audioMediaChanged);
    QPointer<UserMedia> first = user.audioMedia();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mediaStream(), user.stream("a1"));
    EXPECT_EQ(first->parent(), user.stream("a1"));
    EXPECT_EQ(first->id(), "Audio:a1");

    // Without a stream manager the medium opens no network stream.
    EXPECT_EQ(first->audioDownstream(), nullptr);
    EXPECT_EQ(first->streamState(), StreamState::NoStream);

    // Its activity drives talking; a newer stream replaces the medium and ends talking.
    QSignalSpy talking(&user, &User::talkingChanged);
    emit first->audioActivityChanged(true);
    EXPECT_TRUE(user.talking());
    user.updateStreams({ streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1),
        streamInfo("a2", StreamContent::Audio, StreamDir::Downstream, 2) });
    ASSERT_EQ(media.count(), 1);
    UserMedia* second = user.audioMedia();
    EXPECT_EQ(media[0][0].value<UserMedia*>(), second);
    EXPECT_EQ(second->mediaStream(), user.stream("a2"));
    EXPECT_FALSE(user.talking());
    EXPECT_EQ(talking.count(), 2);
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    // The old medium no longer reaches the item; dropping the last audio stream empties it.
    emit second->audioActivityChanged(true);
    user.updateStreams({});
    ASSERT_EQ(media.count(), 2);
    EXPECT_EQ(media[1][0].value<UserMedia*>(), nullptr);
    EXPECT_EQ(user.audioMedia(), nullptr);
    EXPECT_FALSE(user.talking());
}

TEST_F(UserTest, NameChangesAreAnnounced)
{
    User user(userInfo("u1"));
    QSignalSpy name(&user, &User::nameChanged);
    UserInfo info = userInfo("u1");
    user.setUserInfo(info);
    EXPECT_EQ(name.count(), 0);
    info.name = "Another name";
    user.setUserInfo(info);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(user.name(), "Another name");
}

TEST_F(UserTest, TheModelHandsEveryUpdatesStreamsToTheItem)
{
    UserModel model;
    model.userUpdate(userInfo("u1"), { streamInfo("v1", StreamContent::VideoFace, StreamDir::Upstream) });
    User* user = model.getUserById("u1");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->videoMediaUpstream(), nullptr);
    model.userUpdate(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Upstream) });
    EXPECT_EQ(user->videoMediaUpstream(), nullptr);
    EXPECT_EQ(user->audioMediaUpstream(), user->stream("a1"));
}

TEST_F(UserTest, TheSelfUserFollowsTheManagersAudioEncoder)
{
    ShutdownHandler shutdown;
    auto manager = std::make_unique<StreamManager>(*shutdown.registry());
    QSignalSpy audioIds(manager->audioUpstreamHandler(), &UpstreamHandler::upstreamIdVerified);
    User self(userInfo("me", true), { streamInfo("my-audio", StreamContent::Audio, StreamDir::Upstream) });
    User other(userInfo("other"), { streamInfo("their-audio", StreamContent::Audio, StreamDir::Upstream) });
    // Only the self user's announced audio upstream reaches the manager.
    ASSERT_EQ(audioIds.count(), 1);
    EXPECT_EQ(audioIds[0][0].toString(), "my-audio");

    AudioEncoder first(1);
    AudioEncoder second(1);
    emit manager->selfUserAudioEncoderChanged(&first);
    emit first.audioActivityChanged(true);
    EXPECT_TRUE(self.talking());
    EXPECT_FALSE(other.talking());

    // A new encoder (or none) starts from silence; the old one no longer counts.
    emit manager->selfUserAudioEncoderChanged(&second);
    EXPECT_FALSE(self.talking());
    emit first.audioActivityChanged(true);
    EXPECT_FALSE(self.talking());
    emit second.audioActivityChanged(true);
    EXPECT_TRUE(self.talking());
    emit manager->selfUserAudioEncoderChanged(nullptr);
    EXPECT_FALSE(self.talking());
    emit second.audioActivityChanged(true);
    EXPECT_FALSE(self.talking());
}
