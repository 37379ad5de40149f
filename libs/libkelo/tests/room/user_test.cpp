// A participant item: a newer record applied field by field, the announced
// streams and which stream of each kind is used, the downstream media, the
// derived states, the hand-state and permission requests, and the self user's
// ties to the stream manager.
#include "audio/audio_encoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "participant_streams.h"
#include "room/reaction_registry.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "signal_recorder.h"
#include "transport/skarn_stream.h"

#include <QDateTime>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using participants::streamInfo;
using participants::userInfo;

// Drives participant items through complete records and stream lists and checks the resulting
// state, the signals in their order and the captured log lines. A record enters by setUserInfo and
// a stream list by updateStreams, which picks one stream of each kind and hangs a medium under a
// chosen downstream. Setters for hand state and permissions emit requests, and the value changes
// when a later record brings it. Media and encoder signals are emitted by hand in place of real
// playback or capture. Replaced objects go by deferred deletion, so a test that checks their end
// must flush those events first.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class UserTest : public ::testing::Test {
protected:
    // Creates the log capture before the first item is built; SetUp then empties it before each
    // test, so counts of log lines cover one test's own output.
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
    // An audio upstream gets no medium; audioMedia follows downstreams.
    EXPECT_EQ(user.audioMedia(), nullptr);
    EXPECT_EQ(user.stream("f-a")->parent(), &user);
    // Only the face pair logs this line, since 7 is later than 5. The screen pair has equal times,
    // so "s-a" wins by its id without being called newer. The stream of unknown content has the
    // latest time of all, 99, and still is used for no kind.
    const auto newer = LogCapture::instance().withMessage("found a newer media stream");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_NE(newer[0].field("newMediaStream").find("id=f-b"), std::string::npos);

    // Creation times compare as unsigned values.
    QPointer<MediaStream> gone = user.stream("s-b");
    QSignalSpy faceChanged(&user, &User::videoMediaUpstreamChanged);
    QSignalSpy screenChanged(&user, &User::screenMediaUpstreamChanged);
    QSignalSpy audioUpChanged(&user, &User::audioMediaUpstreamChanged);
    // The list is the complete new state, not an addition: "s-b", "a-up" and "unknown" are absent
    // and therefore vanish. The time of "f-c" is 2^63, which would be negative as a signed value
    // and lose to 7; compared as unsigned it wins.
    user.updateStreams({ streamInfo("f-a", StreamContent::VideoFace, StreamDir::Upstream, 5),
        streamInfo("f-b", StreamContent::VideoFace, StreamDir::Upstream, 7),
        streamInfo("f-c", StreamContent::VideoFace, StreamDir::Upstream, uint64_t(1) << 63),
        streamInfo("s-a", StreamContent::VideoScreen, StreamDir::Upstream, 3) });
    EXPECT_EQ(user.videoMediaUpstream()->id(), "f-c");
    ASSERT_EQ(faceChanged.count(), 1);
    EXPECT_EQ(faceChanged[0][0].value<MediaStream*>(), user.stream("f-c"));
    // The vanished "s-b" was not the stream in use, so the screen upstream stays "s-a" and nothing
    // is announced. The audio upstream was in use, and its loss is announced with null.
    EXPECT_EQ(screenChanged.count(), 0);
    ASSERT_EQ(audioUpChanged.count(), 1);
    EXPECT_EQ(audioUpChanged[0][0].value<MediaStream*>(), nullptr);

    // A vanished stream is deleted later.
    EXPECT_EQ(user.stream("s-b"), nullptr);
    // The item forgets the stream at once, but the object lives until the event loop handles its
    // deferred deletion. Code still holding the pointer in the same turn does not meet a destroyed
    // object.
    EXPECT_FALSE(gone.isNull());
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(UserTest, AStreamsOwnerIsTheParticipantItsParentIs)
{
    User user(userInfo("u1"), { streamInfo("f-a", StreamContent::VideoFace, StreamDir::Upstream, 5) });
    const MediaStream* stream = user.stream("f-a");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(streamOwner(stream), &user);
    EXPECT_EQ(stream->owner(), &user);
    EXPECT_NE(toText(stream).find("owner=" + toText(&user) + "}"), std::string::npos) << toText(stream);

    QObject notAUser;
    // The parent is declared before this stream, so the stream is destroyed first and detaches
    // itself. In the reverse order the parent would try to delete an object on the stack.
    MediaStream orphan(streamInfo("f-b", StreamContent::VideoFace, StreamDir::Upstream, 1), &notAUser);
    EXPECT_EQ(streamOwner(&orphan), nullptr);
    MediaStream parentless(streamInfo("f-c", StreamContent::VideoFace, StreamDir::Upstream, 1), nullptr);
    EXPECT_EQ(streamOwner(&parentless), nullptr);
    // A null stream simply has no owner; the caller need not test for it first.
    EXPECT_EQ(streamOwner(nullptr), nullptr);
}

TEST_F(UserTest, AKnownStreamTakesANewAccessKeyButKeepsItsFirstUrl)
{
    const MediaStreamInfo first = streamInfo("v1", StreamContent::VideoFace, StreamDir::Upstream);
    User user(userInfo("u1"), { first });
    MediaStream* stream = user.stream("v1");
    QSignalSpy keys(stream, &MediaStream::streamAccessKeyChanged);
    QSignalSpy upstream(&user, &User::videoMediaUpstreamChanged);

    // The copy keeps the id, so the item sees a known stream and not a new one. Both url and
    // access key differ, and the two are treated differently: the key is taken over and announced,
    // the url is kept and the difference logged as an error.
    MediaStreamInfo moved = first;
    moved.url = QUrl("media://elsewhere:9/v1");
    moved.streamAccessKey = "new-key";
    user.updateStreams({ moved });
    EXPECT_EQ(user.stream("v1"), stream);
    EXPECT_EQ(stream->url(), first.url);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toByteArray(), "new-key");
    // The stream object is the same one as before, so the chosen upstream has not changed and
    // stays unannounced even though its key did.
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
    // The medium is a child of its stream, not of the item, so a stream that is deleted takes its
    // medium along.
    EXPECT_EQ(first->parent(), user.stream("a1"));
    EXPECT_EQ(first->id(), "Audio:a1");

    // Without a stream manager the medium opens no network stream.
    EXPECT_EQ(first->audioDownstream(), nullptr);
    EXPECT_EQ(first->streamState(), StreamState::NoStream);

    // Its activity drives talking; a newer stream replaces the medium and ends talking.
    QSignalSpy talking(&user, &User::talkingChanged);
    emit first->audioActivityChanged(true);
    EXPECT_TRUE(user.talking());
    // "a1" is still listed but "a2" has the later creation time and takes over. The old medium has
    // to be dropped separately here, because its parent stream lives on.
    user.updateStreams({ streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1),
        streamInfo("a2", StreamContent::Audio, StreamDir::Downstream, 2) });
    ASSERT_EQ(media.count(), 1);
    UserMedia* second = user.audioMedia();
    EXPECT_EQ(media[0][0].value<UserMedia*>(), second);
    EXPECT_EQ(second->mediaStream(), user.stream("a2"));
    EXPECT_FALSE(user.talking());
    // One signal came from the activity emitted above and one from the replacement. Without that
    // second one the item would go on talking, as the old medium can no longer report silence.
    EXPECT_EQ(talking.count(), 2);
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    // The old medium no longer reaches the item; dropping the last audio stream empties it.
    emit second->audioActivityChanged(true);
    // With no audio stream left the talking started by the second medium must be ended by the item
    // itself, and the medium is announced as null.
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
    // The record equals the one given at construction, so storing it again is silent; the next
    // record differs in its name alone.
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
    // The second update finds the existing item by its id, so the pointer fetched earlier stays
    // valid. The new list replaces the old one: "v1" is gone and "a1" has taken its place as an
    // upstream of another kind.
    model.userUpdate(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Upstream) });
    EXPECT_EQ(user->videoMediaUpstream(), nullptr);
    EXPECT_EQ(user->audioMediaUpstream(), user->stream("a1"));
}

TEST_F(UserTest, TheSelfUserFollowsTheManagersAudioEncoder)
{
    // The manager is built with this handler's registry, so the handler is declared first and
    // outlives it.
    ShutdownHandler shutdown;
    auto manager = std::make_unique<StreamManager>(*shutdown.registry());
    // The spy must listen before the participants exist, because the self user reports its
    // announced audio upstream during construction.
    QSignalSpy audioIds(manager->audioUpstreamHandler(), &UpstreamHandler::upstreamIdVerified);
    User self(userInfo("me", true), { streamInfo("my-audio", StreamContent::Audio, StreamDir::Upstream) });
    User other(userInfo("other"), { streamInfo("their-audio", StreamContent::Audio, StreamDir::Upstream) });
    // Only the self user's announced audio upstream reaches the manager.
    ASSERT_EQ(audioIds.count(), 1);
    EXPECT_EQ(audioIds[0][0].toString(), "my-audio");

    AudioEncoder first(1);
    AudioEncoder second(1);
    emit manager->selfUserAudioEncoderChanged(&first);
    // Talking of the self user comes from the encoder the manager last announced. The other
    // participant hears the same manager signal and must not react to it.
    emit first.audioActivityChanged(true);
    EXPECT_TRUE(self.talking());
    EXPECT_FALSE(other.talking());

    // A new encoder (or none) starts from silence; the old one no longer counts.
    emit manager->selfUserAudioEncoderChanged(&second);
    // The switch alone ends the talking, before the new encoder has said anything. The old encoder
    // is then disconnected: its next activity leaves the item silent.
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

namespace {

// The record every row of the table starts from: a participant who may speak.
UserInfo baseRecord()
{
    UserInfo info = userInfo("u1");
    // With audio allowed the participant is no spectator at the start. That lets the "audio" row
    // show the change into one, and it keeps the "video" row free of a spectator signal.
    info.audio = true;
    return info;
}

// One step of applying a newer record (a signal's own consequences, such as
// interpreterChanged of cityChanged, are recorded before it): the field it changes, what the item
// logs and emits for it.
struct RecordStep {
    // Shown as the trace of a failing row.
    const char* name;
    // Alters a record in place; the row for reactions sets two fields, since a reaction is its id
    // together with its time.
    std::function<void(UserInfo&)> change;
    // Signal names in the order they are emitted, with the arguments in parentheses where the
    // recorder prints them. Names starting with "caps." come from the capabilities child.
    QStringList signalsEmitted;
    // The item's log lines in the format that itemLines() produces, so a change to one has to be
    // matched in the other.
    QStringList logged;
};

const std::vector<RecordStep>& recordSteps()
{
    // The order of the rows matters. One test applies them together and expects the signals and
    // lines in exactly this sequence, apart from the spectator row part and the capabilities, so a
    // new row belongs where setUserInfo handles its field. The last two rows stand for flags fixed
    // at construction: they yield a warning and no signal.
    static const std::vector<RecordStep> steps = {
        { "vip", [](UserInfo& i) { i.vip = true; }, { "vipChanged" }, { "DEBU user vip flag changed vip=yes" } },
        { "admin", [](UserInfo& i) { i.admin = true; }, { "adminChanged" },
            { "DEBU user admin flag changed admin=yes" } },
        { "promote", [](UserInfo& i) { i.promote = true; }, { "canPromoteChanged(true)" },
            { "DEBU user canPromote flag changed canPromote=yes" } },
        { "screen", [](UserInfo& i) { i.screen = true; }, { "canScreenshareChanged(true)" },
            { "DEBU user canScreenshare flag changed canScreenshare=yes" } },
        { "audio", [](UserInfo& i) { i.audio = false; }, { "audioAllowedChanged", "spectatorChanged" },
            { "DEBU user canVoice flag changed canVoice=no", "DEBU user spectator flag changed isSpectator=yes" } },
        { "video", [](UserInfo& i) { i.video = true; }, { "videoAllowedChanged" },
            { "DEBU user canVideo flag changed canVideo=yes" } },
        { "chat", [](UserInfo& i) { i.chat = true; }, { "chatAllowedChanged" },
            { "DEBU user canChat flag changed canChat=yes" } },
        { "uploadFiles", [](UserInfo& i) { i.uploadFiles = true; }, { "fileUploadAllowedChanged" },
            { "DEBU user canUploadFiles flag changed canUploadFiles=yes" } },
        { "join", [](UserInfo& i) { i.join = true; }, { "joinAllowedChanged" },
            { "DEBU user canJoin flag changed canJoin=yes" } },
        { "inWaitingRoom", [](UserInfo& i) { i.inWaitingRoom = true; }, { "inWaitingRoomChanged" },
            { "DEBU user inWaitingRoom flag changed inWaitingRoom=yes" } },
        { "source", [](UserInfo& i) { i.source = UserSource::DialIn; },
            { "userSourceChanged", "caps.canSendVideoChanged", "caps.canReceiveTextMessagesChanged",
                "caps.canUploadFilesChanged" },
            { "DEBU user userSource flag changed userSource=DialIn" } },
        { "bandwidthMode", [](UserInfo& i) { i.bandwidthMode = UserBandwidthMode::Reduced; },
            { "bandwidthModeChanged(Reduced)" }, { "DEBU user bandwidthMode changed bandwidthMode=Reduced" } },
        { "name", [](UserInfo& i) { i.name = "Zoë <b>&amp;"; }, { "nameChanged" }, {} },
        { "city", [](UserInfo& i) { i.city = "INTERPRETER"; }, { "interpreterChanged", "cityChanged" }, {} },
        { "initials", [](UserInfo& i) { i.initials = "ZB"; }, { "initialsChanged" }, {} },
        { "subroomId", [](UserInfo& i) { i.subroomId = "s-2"; }, { "subroomIdChanged(s-2)" },
            { "DEBU user changing subroom newSubroomId=s-2" } },
        { "state", [](UserInfo& i) { i.state = UserState::OnBreak; }, { "stateChanged" },
            { "DEBU user state changed state=OnBreak" } },
        { "stageAppearanceTime", [](UserInfo& i) { i.stageAppearanceTime = 1700000000000; },
            { "stageAppearanceTimeChanged" },
            { "DEBU user stageAppearanceTime changed stageAppearanceTime=1700000000000" } },
        { "handStateChangeTime", [](UserInfo& i) { i.handStateChangeTime = 1700000000001; },
            { "handStateChangeTimeChanged" },
            { "DEBU user handStateChangeTime changed handStateChangeTime=1700000000001" } },
        { "handState", [](UserInfo& i) { i.handState = UserHandState::Raised; },
            { "handStateChanged(Raised,false,true,false)" },
            { "DEBU user handState changed handState=Raised loweredByModerator=no" } },
        { "localRecording", [](UserInfo& i) { i.localRecording = true; }, { "canRecordLocallyChanged" },
            { "DEBU user canRecordLocally flag changed canRecordLocally=yes" } },
        { "localLiveStreaming", [](UserInfo& i) { i.localLiveStreaming = true; }, { "canStreamLiveChanged" },
            { "DEBU user canStreamLive flag changed canStreamLive=yes" } },
        { "localRecordingState", [](UserInfo& i) { i.localRecordingState = UserStageCaptureState::Active; },
            { "localRecordingStateChanged" },
            { "DEBU user localRecordingState flag changed localRecordingState=Active" } },
        { "liveStreamingState", [](UserInfo& i) { i.liveStreamingState = UserStageCaptureState::Paused; },
            { "liveStreamingStateChanged" },
            { "DEBU user liveStreamingState flag changed liveStreamingState=Paused" } },
        { "reaction",
            [](UserInfo& i) {
                i.reactionId = "std:wow";
                i.reactionUpdatedAt = 1700000000002;
            },
            { "activeReactionChanged" }, { "DEBU user reaction set reactionId=std:wow" } },
        { "fakeUser", [](UserInfo& i) { i.fakeUser = true; }, {},
            { "WARN existing user received updated fake flag newFake=yes fake=no" } },
        { "self", [](UserInfo& i) { i.self = true; }, {},
            { "WARN existing user received updated self flag newSelf=yes self=no" } },
    };
    return steps;
}

// The item's own log lines since the last clear, as "LEVEL message key=value ..." without "func" and "obj".
QStringList itemLines()
{
    QStringList lines;
    for (const CapturedRecord& record : LogCapture::instance().records()) {
        // A position of 0 means that the text starts with "User[". Lines of other objects, such as
        // streams, media or the manager, are skipped so that they cannot disturb the comparison.
        if (record.field("obj").rfind("User[", 0) != 0)
            continue;
        // The expected lines use these two levels only. Another level turns into "other", which
        // matches no row and so makes the comparison fail visibly.
        const char* level = record.level == flog::DEBU ? "DEBU" : record.level == flog::WARN ? "WARN" : "other";
        QString line = QString::fromStdString(level + (" " + record.message));
        for (const flog::field& field : record.fields) {
            if (field.key != "func" && field.key != "obj")
                line += QString::fromStdString(" " + field.key + "=" + field.value);
        }
        lines << line;
    }
    return lines;
}

// What the item keeps of |info|: the record apart from the flags fixed at construction.
UserInfo kept(UserInfo info, const UserInfo& first)
{
    // These three are taken from the first record because the item ignores later values for them.
    // The other fields are expected to equal the newer record, which makes a forgotten field show
    // up in the comparison.
    info.self = first.self;
    info.fakeUser = first.fakeUser;
    info.clone = first.clone;
    return info;
}

} // namespace

TEST_F(UserTest, EachChangedFieldIsStoredLoggedAndAnnouncedInTurn)
{
    for (const RecordStep& step : recordSteps()) {
        SCOPED_TRACE(step.name);
        User user(baseRecord());
        SignalRecorder recorder;
        recorder.watch(&user);
        // Asking for the capabilities before the change puts the child under watch in time. Its
        // signals share one recorder with the item's, so their relative order is checked too.
        recorder.watch(user.capabilities(), "caps.");
        // Drops what construction logged; the lines compared below come from the change alone.
        LogCapture::instance().clear();

        UserInfo changed = baseRecord();
        step.change(changed);
        user.setUserInfo(changed);
        EXPECT_EQ(recorder.take(), step.signalsEmitted);
        EXPECT_EQ(itemLines(), step.logged) << describe(LogCapture::instance().records());
        EXPECT_EQ(user.userInfo(), kept(changed, baseRecord()));

        // The same record again changes nothing.
        LogCapture::instance().clear();
        user.setUserInfo(changed);
        EXPECT_EQ(recorder.take(), QStringList());
        // Refused values are not stored, so the "fakeUser" and "self" rows differ from the item
        // again and warn a second time. The other rows find the value already in place and log
        // nothing, hence the filter leaves an empty list for them.
        EXPECT_EQ(itemLines(), QStringList(step.logged.filter("WARN ")));
    }
}

TEST_F(UserTest, ARecordChangingEveryFieldFollowsTheStepOrder)
{
    User user(baseRecord());
    SignalRecorder recorder;
    recorder.watch(&user);
    recorder.watch(user.capabilities(), "caps.");
    LogCapture::instance().clear();

    UserInfo changed = baseRecord();
    QStringList signalsEmitted;
    QStringList logged;
    // The changes pile up in one record while the expected signals and lines are joined in table
    // order. Two corrections follow for effects that differ when the fields change together
    // instead of singly.
    for (const RecordStep& step : recordSteps()) {
        step.change(changed);
        signalsEmitted << step.signalsEmitted;
        logged << step.logged;
    }
    // Audio withdrawn and video granted together: still no spectator.
    signalsEmitted.removeAll("spectatorChanged");
    logged.removeAll("DEBU user spectator flag changed isSpectator=yes");
    // The capabilities learn of the record last.
    const QStringList capabilities = signalsEmitted.filter("caps.");
    // First takes the capability signals out of their place after userSourceChanged; they are then
    // appended at the end, behind the signals of the reaction row.
    for (const QString& signal : capabilities)
        signalsEmitted.removeAll(signal);
    signalsEmitted << capabilities;

    user.setUserInfo(changed);
    EXPECT_EQ(recorder.take(), signalsEmitted);
    EXPECT_EQ(itemLines(), logged);
    EXPECT_EQ(user.userInfo(), kept(changed, baseRecord()));
    // The record said self and fake, and the item still answers with the flags it was built with.
    EXPECT_FALSE(user.isSelf());
    EXPECT_FALSE(user.isFake());
    EXPECT_TRUE(user.interpreter());
    EXPECT_EQ(user.activeReaction(), UserReaction(UserReactionType::Wow, 1700000000002));
    EXPECT_FALSE(user.capabilities()->canSendVideo());
}

// The capabilities child may be asked for long after the first record: it
// reads the record as it is then and follows every later one.
TEST_F(UserTest, CapabilitiesAskedForLateReadTheCurrentRecord)
{
    User user(baseRecord());
    UserInfo dialIn = baseRecord();
    dialIn.source = UserSource::DialIn;
    // No one has asked for the capabilities yet. Had they been filled from the first record and
    // not from the current one, the three checks for a dial-in participant below would fail.
    user.setUserInfo(dialIn);

    UserCapabilities* capabilities = user.capabilities();
    ASSERT_NE(capabilities, nullptr);
    // The second call returns the same child, so signals connected to it stay connected.
    EXPECT_EQ(user.capabilities(), capabilities);
    EXPECT_EQ(capabilities->parent(), &user);
    EXPECT_FALSE(capabilities->canSendVideo());
    EXPECT_FALSE(capabilities->canReceiveTextMessages());
    EXPECT_FALSE(capabilities->canUploadFiles());

    SignalRecorder recorder;
    recorder.watch(capabilities, "caps.");
    // Going back to the base record removes the dial-in source. All three abilities return and are
    // announced once each; giving the same record again announces nothing.
    user.setUserInfo(baseRecord());
    EXPECT_EQ(recorder.take(),
        QStringList(
            { "caps.canSendVideoChanged", "caps.canReceiveTextMessagesChanged", "caps.canUploadFilesChanged" }));
    EXPECT_TRUE(capabilities->canSendVideo());
    user.setUserInfo(baseRecord());
    EXPECT_EQ(recorder.take(), QStringList());
}

TEST_F(UserTest, PropertiesReadTheRecordAndStartFromTheirDefaults)
{
    UserInfo info = baseRecord();
    info.city = "Basel";
    info.initials = "NU";
    info.subroomId = "s-1";
    info.fakeUser = true;
    // The video and live-streaming permissions are left out on purpose of contrast: the table
    // expects false for them next to the true ones, so a property reading a neighbouring field is
    // noticed.
    info.vip = info.promote = info.admin = info.screen = info.chat = info.uploadFiles = info.join = true;
    info.inWaitingRoom = info.localRecording = true;
    info.source = UserSource::Fake;
    info.bandwidthMode = UserBandwidthMode::Minimum;
    info.state = UserState::Connected;
    info.liveStreamingState = UserStageCaptureState::Active;
    const User user(info);
    // Read through the property system by name, so a misspelt or unregistered property yields an
    // invalid variant and fails. Entries such as "inSameSubroom", "talking" or "locallyMuted" have
    // no field in the record and start as false, while "muted" starts as true because there is no
    // audio.
    const std::pair<const char*, QVariant> expected[] = {
        { "id", "u1" },
        { "name", "Name of u1" },
        { "city", "Basel" },
        { "initials", "NU" },
        { "subroomId", "s-1" },
        { "inSameSubroom", false },
        { "self", false },
        { "fake", true },
        { "vip", true },
        { "canPromote", true },
        { "admin", true },
        { "canScreenshare", true },
        { "audioAllowed", true },
        { "videoAllowed", false },
        { "chatAllowed", true },
        { "fileUploadAllowed", true },
        { "joinAllowed", true },
        { "inWaitingRoom", true },
        { "userSource", QVariant::fromValue(UserSource::Fake) },
        { "downgradedToSpectator", false },
        { "bandwidthMode", QVariant::fromValue(UserBandwidthMode::Minimum) },
        { "state", QVariant::fromValue(UserState::Connected) },
        { "handState", QVariant::fromValue(UserHandState::Hidden) },
        { "hasActiveReaction", false },
        { "screensharing", false },
        { "talking", false },
        { "muted", true },
        { "locallyMuted", false },
        { "spectator", false },
        { "interpreter", false },
        { "faceVideoPoppedOut", false },
        { "mediaVideoPoppedOut", false },
        { "debugOverlay", false },
        { "canRecordLocally", true },
        { "canStreamLive", false },
        { "localRecordingState", QVariant::fromValue(UserStageCaptureState::Inactive) },
        { "liveStreamingState", QVariant::fromValue(UserStageCaptureState::Active) },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(user.property(name), value) << name;
    // No streams were given, so there are no media. The value is converted to the pointer type
    // before it is compared with null.
    for (const char* name : { "videoFace", "videoScreen", "audioMedia" })
        EXPECT_EQ(user.property(name).value<UserMedia*>(), nullptr) << name;
    for (const char* name :
        { "audioDownstreamStatistics", "videoFaceDownstreamStatistics", "videoScreenDownstreamStatistics" })
        EXPECT_EQ(user.property(name).value<MediaStatistics*>(), nullptr) << name;
    EXPECT_EQ(user.property("capabilities").value<UserCapabilities*>(), user.capabilities());
    EXPECT_EQ(user.capabilities()->parent(), &user);
    EXPECT_FLOAT_EQ(user.outputVolume(), 1.0f);
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamNone);
    EXPECT_FALSE(user.hasFaceVideo());
    EXPECT_FALSE(user.handStateRequestPending());
}

TEST_F(UserTest, EnumerationValuesWithoutANameAreRefusedFieldByField)
{
    UserInfo first = baseRecord();
    // 42 is not a named state. At construction there is no earlier value to keep, so the item ends
    // up with Unknown and logs one warning.
    first.state = static_cast<UserState::Enum>(42);
    User user(first);
    EXPECT_EQ(user.state(), UserState::Unknown);
    ASSERT_EQ(LogCapture::instance().withMessage("user record holds a value without a name").size(), 1u);

    UserInfo later = baseRecord();
    later.state = UserState::Connected;
    later.handState = static_cast<UserHandState::State>(-3);
    later.source = static_cast<UserSource::Type>(17);
    later.bandwidthMode = static_cast<UserBandwidthMode::Mode>(4);
    later.localRecordingState = static_cast<UserStageCaptureState::State>(3);
    later.liveStreamingState = static_cast<UserStageCaptureState::State>(-1);
    later.name = "Renamed";
    SignalRecorder recorder;
    recorder.watch(&user);
    // The constructor has already logged one such warning for the state; without clearing, the
    // count below would be 6 and not 5.
    LogCapture::instance().clear();
    user.setUserInfo(later);
    // The named values and the other fields are taken; the rest stays as it was.
    EXPECT_EQ(recorder.take(), QStringList({ "nameChanged", "stateChanged" }));
    EXPECT_EQ(user.state(), UserState::Connected);
    // These five fields still hold the values from construction. An unnamed value is refused for
    // its own field and does not reject the record: the name and the state from the same record
    // were taken.
    EXPECT_EQ(user.handState(), UserHandState::Hidden);
    EXPECT_EQ(user.userSource(), UserSource::Unknown);
    EXPECT_EQ(user.bandwidthMode(), UserBandwidthMode::Unknown);
    EXPECT_EQ(user.localRecordingState(), UserStageCaptureState::Inactive);
    EXPECT_EQ(user.liveStreamingState(), UserStageCaptureState::Inactive);
    const auto refused = LogCapture::instance().withMessage("user record holds a value without a name");
    ASSERT_EQ(refused.size(), 5u);
    for (const auto& line : refused) {
        EXPECT_EQ(line.level, flog::WARN);
        // The last field of the line carries the refused value, printed as "invalid" because it
        // has no name to show.
        EXPECT_EQ(line.fields.back().value, "invalid") << describe({ line });
    }
}

TEST_F(UserTest, HandStateFlags)
{
    struct Case {
        UserHandState::State from;
        UserHandState::State to;
        bool requested;
        const char* emitted;
    };
    // After the new state come three flags. The first is true just for a raised hand that is
    // lowered without a request of this item, read as lowered by a moderator. The second is true
    // in the rows that start from Hidden, the third in those that start from Raised. The first two
    // rows differ only in the request, and that alone turns the first flag from true to false.
    const Case cases[] = {
        { UserHandState::Raised, UserHandState::Lowered, false, "handStateChanged(Lowered,true,false,true)" },
        { UserHandState::Raised, UserHandState::Lowered, true, "handStateChanged(Lowered,false,false,true)" },
        { UserHandState::Hidden, UserHandState::Raised, false, "handStateChanged(Raised,false,true,false)" },
        { UserHandState::Hidden, UserHandState::Lowered, false, "handStateChanged(Lowered,false,true,false)" },
        { UserHandState::Lowered, UserHandState::Raised, true, "handStateChanged(Raised,false,false,false)" },
        { UserHandState::Raised, UserHandState::Hidden, false, "handStateChanged(Hidden,false,false,true)" },
    };
    for (const Case& c : cases) {
        UserInfo info = baseRecord();
        info.handState = c.from;
        User user(info);
        SignalRecorder recorder;
        recorder.watch(&user);
        // The request leaves the hand as it was and marks it as pending; the record given further
        // down plays the part of the answer.
        if (c.requested) {
            user.setHandState(c.to);
            EXPECT_TRUE(user.handStateRequestPending());
            EXPECT_EQ(user.handState(), c.from);
        }
        // Throws away the request signal so that the next take holds just what the record causes.
        recorder.take();
        info.handState = c.to;
        user.setUserInfo(info);
        EXPECT_EQ(recorder.take(), QStringList(c.emitted));
        EXPECT_FALSE(user.handStateRequestPending());
    }
}

TEST_F(UserTest, HandStateWritesAreRequestsOneAtATime)
{
    User user(baseRecord());
    QSignalSpy requests(&user, &User::requestHandStateChange);
    QSignalSpy changed(&user, &User::handStateChanged);
    // Writing the state the hand already has asks for nothing.
    user.setProperty("handState", QVariant::fromValue(UserHandState::Hidden));
    EXPECT_EQ(requests.count(), 0);

    user.setProperty("handState", QVariant::fromValue(UserHandState::Raised));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].value<UserHandState::State>(), UserHandState::Raised);
    // The write has sent a request and changed nothing else. A reader of the property sees the old
    // value until a record confirms the new one.
    EXPECT_EQ(user.handState(), UserHandState::Hidden);
    EXPECT_EQ(changed.count(), 0);
    // Unanswered: further writes wait, and a record with the same hand state answers nothing.
    user.setHandState(UserHandState::Lowered);
    UserInfo info = baseRecord();
    info.name = "Still waiting";
    user.setUserInfo(info);
    // Still blocked: the record in between changed the name but not the hand, so the request stays
    // open and this write is dropped, not queued. Once a record brings Raised, the same write goes
    // out as the second request.
    user.setHandState(UserHandState::Lowered);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(user.handStateRequestPending());

    info.handState = UserHandState::Raised;
    user.setUserInfo(info);
    EXPECT_FALSE(user.handStateRequestPending());
    user.setHandState(UserHandState::Lowered);
    EXPECT_EQ(requests.count(), 2);
}

TEST_F(UserTest, AnUnansweredHandStateRequestGivesTheHandBackAfterTheTimeOut)
{
    EXPECT_EQ(User::handStateRequestTimeout(), std::chrono::milliseconds(10000));
    // The limit is shared by the class and taken over when an item is built. It is therefore
    // shortened just around the constructor and put back at once; this item keeps its 50 ms, as
    // the log line confirms, and later tests get the usual 10 seconds.
    User::setHandStateRequestTimeout(std::chrono::milliseconds(50));
    User user(baseRecord());
    User::setHandStateRequestTimeout(std::chrono::milliseconds(10000));
    QSignalSpy requests(&user, &User::requestHandStateChange);

    user.setHandState(UserHandState::Raised);
    // Runs the event loop until the timer has cleared the request. The 5 seconds are an upper
    // bound for slow machines; the wait normally ends soon after 50 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.handStateRequestPending(); }, 5000));
    const auto lines = LogCapture::instance().withMessage("hand state request got no answer");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, flog::WARN);
    // The line names the state the hand has, which is unchanged, and not the one that was asked
    // for.
    EXPECT_EQ(lines[0].field("handState"), "Hidden");
    EXPECT_EQ(lines[0].field("timeout"), "50 ms");
    EXPECT_EQ(user.handState(), UserHandState::Hidden);

    // The hand works again; an answered request stops the clock.
    user.setHandState(UserHandState::Raised);
    EXPECT_EQ(requests.count(), 2);
    UserInfo info = baseRecord();
    info.handState = UserHandState::Raised;
    user.setUserInfo(info);
    // Three times the limit passes after the answer. A clock still running would log a second line
    // in that time; the count of 1 is the one from the first request.
    QTest::qWait(150);
    EXPECT_EQ(LogCapture::instance().count("hand state request got no answer"), 1u);
}

TEST_F(UserTest, AClonedParticipantsHandChangesAtOnce)
{
    UserInfo info = baseRecord();
    // For a clone no record is awaited: the setter stores the state, stamps the time from the
    // local clock and emits the change, with no request and nothing left pending.
    info.clone = true;
    info.handState = UserHandState::Raised;
    User user(info);
    QSignalSpy requests(&user, &User::requestHandStateChange);
    QSignalSpy changed(&user, &User::handStateChanged);
    // Taken before the write, so the stamp must be equal or later; equal is possible within the
    // same millisecond.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    user.setHandState(UserHandState::Lowered);
    EXPECT_EQ(requests.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed[0][1].toBool()); // not lowered by a moderator
    EXPECT_EQ(user.handState(), UserHandState::Lowered);
    EXPECT_GE(user.userInfo().handStateChangeTime, before);
    EXPECT_FALSE(user.handStateRequestPending());
}

TEST_F(UserTest, TheSelfUserLowersItsHandWhenItsConnectionFails)
{
    struct Case {
        UserState::Enum state;
        bool lowers;
    };
    // The first five states lower the raised hand of the self user. Leaving, quitting, a break and
    // a normal connection do not.
    const Case cases[] = { { UserState::TimedOut, true }, { UserState::Kicked, true }, { UserState::UserError, true },
        { UserState::Updating, true }, { UserState::SystemError, true }, { UserState::LeftRoom, false },
        { UserState::Quit, false }, { UserState::OnBreak, false }, { UserState::Connected, false } };
    for (const Case& c : cases) {
        // Each state is tried for another participant as well, where no request may go out: this
        // client answers for its own hand only.
        for (const bool self : { true, false }) {
            UserInfo info = userInfo("u1", self);
            // The hand has to be up beforehand, as there would be nothing to lower otherwise.
            info.handState = UserHandState::Raised;
            User user(info);
            QSignalSpy requests(&user, &User::requestHandStateChange);
            info.state = c.state;
            user.setUserInfo(info);
            // The condition reads as (lowers and self) ? 1 : 0, so a TimedOut self user gives 1
            // and a TimedOut other participant 0.
            ASSERT_EQ(requests.count(), c.lowers && self ? 1 : 0) << int(c.state) << self;
            if (requests.count())
                EXPECT_EQ(requests[0][0].value<UserHandState::State>(), UserHandState::Lowered);
        }
    }
}

TEST_F(UserTest, PermissionWritesAreRequests)
{
    const std::pair<const char*, UserPermissionType> permissions[] = {
        { "vip", UserPermissionType::Vip },
        { "canScreenshare", UserPermissionType::Screenshare },
        { "audioAllowed", UserPermissionType::Audio },
        { "videoAllowed", UserPermissionType::Video },
        { "chatAllowed", UserPermissionType::Chat },
        { "fileUploadAllowed", UserPermissionType::FileUpload },
        { "joinAllowed", UserPermissionType::Join },
    };
    User user(userInfo("u1"));
    QSignalSpy desired(&user, &User::permissionChangeDesired);
    SignalRecorder recorder;
    recorder.watch(&user);
    for (const auto& [name, type] : permissions) {
        // The permissions start as false, so this write changes nothing and sends no request.
        // setProperty still returns true, because that reports a writable property and not a
        // change.
        EXPECT_TRUE(user.setProperty(name, false)) << name;
        EXPECT_EQ(desired.count(), 0) << name;
        EXPECT_TRUE(user.setProperty(name, true)) << name;
        ASSERT_EQ(desired.count(), 1) << name;
        EXPECT_EQ(desired[0][0].value<UserPermissionType>(), type) << name;
        EXPECT_TRUE(desired[0][1].toBool());
        // The request has gone out, yet the property keeps its old value until a record grants the
        // permission.
        EXPECT_FALSE(user.property(name).toBool()) << name;
        // Emptied so that the count for the next property starts at 0 again.
        desired.clear();
    }
    // Nothing but the requests was announced.
    EXPECT_EQ(recorder.take().filter("Changed").size(), 0);
}

TEST_F(UserTest, PlainSettersAnnounceChangesOnly)
{
    User user(userInfo("u1"));
    SignalRecorder recorder;
    recorder.watch(&user);
    // The three writes are the default, a change and a repeat, so one signal per property is
    // expected. The setters below are called twice with the same value for the same reason.
    for (const char* name : { "faceVideoPoppedOut", "mediaVideoPoppedOut", "debugOverlay" }) {
        user.setProperty(name, false);
        user.setProperty(name, true);
        user.setProperty(name, true);
        EXPECT_TRUE(user.property(name).toBool()) << name;
    }
    user.setInSameSubroom(true);
    user.setInSameSubroom(true);
    user.setDowngradedToSpectator(true);
    user.setDowngradedToSpectator(true);
    user.setTalking(true);
    user.setTalking(true);
    EXPECT_EQ(recorder.take(),
        QStringList({ "faceVideoPoppedOutChanged", "mediaVideoPoppedOutChanged", "debugOverlayChanged",
            "inSameSubroomChanged", "downgradedToSpectatorChanged", "talkingChanged" }));
}

TEST_F(UserTest, ReactionsAreTakenFromTheRegistry)
{
    User user(baseRecord());
    UserInfo info = baseRecord();
    QSignalSpy reaction(&user, &User::activeReactionChanged);
    struct Case {
        const char* id;
        qint64 at;
        UserReaction expected;
        const char* logged;
        bool announced;
    };
    // The rows run in sequence on one item, so each builds on the one before. The same id with a
    // later time is a new reaction (10, then 11), while an identical pair is silent. Ids are
    // case-sensitive: "STD:CLAP" is unknown and leaves no active reaction. The empty rows are
    // announced although no reaction was active before them, since what counts is a changed id or
    // time.
    const Case cases[] = {
        { "std:wow", 10, UserReaction(UserReactionType::Wow, 10), "user reaction set", true },
        { "std:wow", 10, UserReaction(UserReactionType::Wow, 10), nullptr, false },
        { "std:wow", 11, UserReaction(UserReactionType::Wow, 11), "user reaction set", true },
        { "std:clap", 11, UserReaction(UserReactionType::Clap, 11), "user reaction set", true },
        { "STD:CLAP", 12, UserReaction(), "unknown reaction type", true },
        { "", 12, UserReaction(), "user reaction cleared", true },
        { "", 13, UserReaction(), "user reaction cleared", true },
    };
    for (const Case& c : cases) {
        // Log and spy are emptied per row, which makes the counts below those of a single record.
        LogCapture::instance().clear();
        reaction.clear();
        info.reactionId = c.id;
        info.reactionUpdatedAt = c.at;
        user.setUserInfo(info);
        EXPECT_EQ(reaction.count(), c.announced ? 1 : 0) << c.id << c.at;
        EXPECT_EQ(user.activeReaction(), c.expected) << c.id << c.at;
        EXPECT_EQ(user.hasActiveReaction(), c.expected.type() != UserReactionType::None);
        EXPECT_EQ(user.property("activeReaction").value<UserReaction>(), c.expected);
        if (c.logged)
            EXPECT_EQ(LogCapture::instance().count(c.logged), 1u) << c.id;
    }
    // What is left in the log comes from the last row, and it is that row's one line; nothing else
    // was logged beside it.
    EXPECT_EQ(LogCapture::instance().records().size(), 1u);
    LogCapture::instance().clear();
    // Only the id changes here, the time stays at 13; that is enough for the item to look the
    // reaction up again.
    info.reactionId = "std:party-hat";
    user.setUserInfo(info);
    const auto unknown = LogCapture::instance().withMessage("unknown reaction type");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].level, flog::WARN);
    EXPECT_EQ(unknown[0].field("reactionId"), "std:party-hat");
}

TEST_F(UserTest, InterpretersAreNamedByTheirCityExactly)
{
    UserInfo info = baseRecord();
    info.city = "INTERPRETER";
    User interpreter(info);
    EXPECT_TRUE(interpreter.interpreter());
    info.city = "Interpreter";
    User other(info);
    EXPECT_FALSE(other.interpreter());
    QSignalSpy changed(&other, &User::interpreterChanged);
    info.city = "INTERPRETER";
    other.setUserInfo(info);
    info.name = "new name";
    // The city is the same and just the name is new, so the signal count stays at 1.
    other.setUserInfo(info);
    EXPECT_TRUE(other.interpreter());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(UserTest, MutedFollowsTheAudioTheLocalMuteAndTheVolume)
{
    // A downstream without any report of trouble is enough for a participant to count as not
    // muted.
    User user(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = user.audioMedia();
    ASSERT_NE(media, nullptr);
    EXPECT_FALSE(user.muted());
    EXPECT_FALSE(media->muted());
    QSignalSpy muted(&user, &User::mutedChanged);
    QSignalSpy volume(&user, &User::outputVolumeChanged);

    // A difference this small counts as the same volume, so there is no signal and rounding in a
    // slider does not cause a stream of changes.
    user.setOutputVolume(1.000001f);
    EXPECT_EQ(volume.count(), 0);
    user.setOutputVolume(0.0f);
    EXPECT_TRUE(user.muted());
    EXPECT_TRUE(media->muted());
    ASSERT_EQ(volume.count(), 1);
    EXPECT_EQ(volume[0][0].toFloat(), 0.0f);
    EXPECT_FLOAT_EQ(media->volume(), 0.0f);
    // Any small volume above zero ends the mute; 0.04 is not rounded down to silence.
    user.setOutputVolume(0.04f);
    EXPECT_FALSE(user.muted());
    EXPECT_FLOAT_EQ(media->volume(), 0.04f);

    user.setLocallyMuted(true);
    EXPECT_TRUE(user.muted());
    EXPECT_TRUE(media->muted());
    user.setLocallyMuted(false);
    EXPECT_FALSE(media->muted());
    // The four changes are volume 0 (true), volume 0.04 (false), locally muted (true) and released
    // (false). The volume signals are counted apart.
    ASSERT_EQ(muted.count(), 4);
    EXPECT_TRUE(muted[0][0].toBool());
    EXPECT_FALSE(muted[3][0].toBool());

    // A new medium starts with the participant's volume and mute.
    user.setOutputVolume(0.5f);
    user.setLocallyMuted(true);
    user.updateStreams({ streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1),
        streamInfo("a2", StreamContent::Audio, StreamDir::Downstream, 2) });
    // The old medium is still waiting for its deferred deletion, so its address cannot have been
    // reused and comparing the pointers is meaningful.
    ASSERT_NE(user.audioMedia(), media);
    EXPECT_FLOAT_EQ(user.audioMedia()->volume(), 0.5f);
    EXPECT_TRUE(user.audioMedia()->muted());
}

TEST_F(UserTest, TheSelfUserIsMutedWithoutAnAudioUpstream)
{
    User self(userInfo("me", true), { streamInfo("a-down", StreamContent::Audio, StreamDir::Downstream) });
    EXPECT_NE(self.audioMedia(), nullptr);
    // For the self user the downstream does not count; being muted depends on what it sends. The
    // same list for another participant would give false.
    EXPECT_TRUE(self.muted());
    QSignalSpy muted(&self, &User::mutedChanged);
    self.updateStreams({ streamInfo("a-down", StreamContent::Audio, StreamDir::Downstream),
        streamInfo("a-up", StreamContent::Audio, StreamDir::Upstream) });
    EXPECT_FALSE(self.muted());
    self.updateStreams({ streamInfo("a-down", StreamContent::Audio, StreamDir::Downstream) });
    EXPECT_TRUE(self.muted());
    // One signal when the upstream appears and one when it goes; the downstream, present
    // throughout, adds none.
    EXPECT_EQ(muted.count(), 2);
    // The self user's talking comes from the encoder, not from its own downstream.
    emit self.audioMedia()->audioActivityChanged(true);
    EXPECT_FALSE(self.talking());
}

TEST_F(UserTest, DroppingTheOnlyAudioDownstream)
{
    User user(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream) });
    UserMedia* media = user.audioMedia();
    SignalRecorder recorder;
    recorder.watch(&user);
    // The first report, an error flag of false, is what moves the state from None to Connected. A
    // repeated error further down is silent.
    emit media->audioDownstreamHasErrorChanged(false);
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamConnected);
    emit media->audioDownstreamHasErrorChanged(true);
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamError);
    emit media->audioDownstreamHasErrorChanged(true);
    emit media->audioActivityChanged(true);
    EXPECT_EQ(recorder.take(),
        QStringList({ "audioDownstreamStateChanged(AudioDownstreamConnected)",
            "audioDownstreamStateChanged(AudioDownstreamError)", "talkingChanged" }));

    user.updateStreams({});
    // The order is part of the check: talking ends, the stream state and the mute follow, and the
    // null medium comes last. A receiver of audioMediaChanged has by then been told of the other
    // three.
    EXPECT_EQ(recorder.take(),
        QStringList({ "talkingChanged", "audioDownstreamStateChanged(AudioDownstreamNone)", "mutedChanged(true)",
            "audioMediaChanged(null)" }));
    EXPECT_FALSE(user.talking());
    EXPECT_TRUE(user.muted());
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamNone);
}

TEST_F(UserTest, AReplacedAudioMediumKeepsTheStateUntilTheNewOneReports)
{
    User user(userInfo("u1"), { streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1) });
    emit user.audioMedia()->audioDownstreamHasErrorChanged(true);
    QPointer<UserMedia> old = user.audioMedia();
    user.updateStreams({ streamInfo("a1", StreamContent::Audio, StreamDir::Downstream, 1),
        streamInfo("a2", StreamContent::Audio, StreamDir::Downstream, 2) });
    // A replacement does not pass through None, unlike dropping the last stream. The error stays
    // shown until the second medium reports for itself.
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamError);
    // The old medium is no longer heard, in either direction.
    emit old->audioDownstreamHasErrorChanged(false);
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamError);
    user.setOutputVolume(0.3f);
    // The old medium still exists, since the deferred deletions have not run, and keeps the volume
    // 1.0 it began with. So the new volume went to the current medium and not to both.
    EXPECT_FLOAT_EQ(old->volume(), 1.0f);
    emit user.audioMedia()->audioDownstreamHasErrorChanged(false);
    EXPECT_EQ(user.audioDownstreamState(), User::AudioDownstreamConnected);
}

TEST_F(UserTest, VideoDownstreamsGetAMediumEach)
{
    User user(userInfo("u1"),
        { streamInfo("f1", StreamContent::VideoFace, StreamDir::Downstream, 1),
            streamInfo("s1", StreamContent::VideoScreen, StreamDir::Downstream, 1) });
    ASSERT_NE(user.videoFace(), nullptr);
    ASSERT_NE(user.videoScreen(), nullptr);
    EXPECT_EQ(user.videoFace()->mediaStream(), user.stream("f1"));
    EXPECT_EQ(user.videoScreen()->mediaStream(), user.stream("s1"));
    EXPECT_EQ(user.videoFace()->parent(), user.stream("f1"));
    EXPECT_TRUE(user.hasFaceVideo());
    EXPECT_TRUE(user.screensharing());
    // A downstream does not fill the upstream side, even for the same kind of content.
    EXPECT_EQ(user.videoMediaUpstream(), nullptr);

    SignalRecorder recorder;
    recorder.watch(&user);
    QPointer<UserMedia> face = user.videoFace();
    // A newer face stream replaces the face medium; the screen medium stays.
    user.updateStreams({ streamInfo("f1", StreamContent::VideoFace, StreamDir::Downstream, 1),
        streamInfo("f2", StreamContent::VideoFace, StreamDir::Downstream, 2),
        streamInfo("s1", StreamContent::VideoScreen, StreamDir::Downstream, 1) });
    // One signal and no interlude with null: hasFaceVideo stays true across the exchange, so a
    // view need not hide and show the picture. The screen medium is not mentioned because its
    // stream is the same.
    EXPECT_EQ(recorder.take(), QStringList({ "videoFaceChanged(set)" }));
    EXPECT_EQ(user.videoFace()->mediaStream(), user.stream("f2"));
    EXPECT_EQ(LogCapture::instance().count("destroying video face user media"), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(face.isNull());

    // Both gone: the flags follow.
    user.updateStreams({});
    // Face comes before screen, and for each the flag changes before the medium is announced as
    // null.
    EXPECT_EQ(recorder.take(),
        QStringList({ "hasFaceVideoChanged(false)", "videoFaceChanged(null)", "screensharingChanged(false)",
            "videoScreenChanged(null)" }));
    // Nothing announced and nothing gone: nothing emitted.
    user.updateStreams({});
    EXPECT_EQ(recorder.take(), QStringList());
}

TEST_F(UserTest, ManyStreamsOfOneKindGiveOneMedium)
{
    QList<MediaStreamInfo> streams;
    // The audio times fall from 1000 to 801, so the newest stream is the first in the list; the
    // face times rise from 0 to 199, so it is the last. Together they show that the position in
    // the list does not decide. The ids are padded to three digits, as in "a007".
    for (int i = 0; i < 200; ++i) {
        streams << streamInfo(
            QString("a%1").arg(i, 3, 10, QChar('0')), StreamContent::Audio, StreamDir::Downstream, uint64_t(1000 - i));
        streams << streamInfo(
            QString("f%1").arg(i, 3, 10, QChar('0')), StreamContent::VideoFace, StreamDir::Downstream, uint64_t(i));
    }
    User user(userInfo("u1"), streams);
    EXPECT_EQ(user.audioMedia()->mediaStream()->id(), "a000");
    EXPECT_EQ(user.videoFace()->mediaStream()->id(), "f199");
    // The search also covers grandchildren, which is needed because media hang under the streams.
    // A medium made for a passing candidate and dropped again would still be found, as no deferred
    // deletion has run.
    EXPECT_EQ(user.findChildren<UserMedia*>().size(), 2);
}

namespace {

// Adds a stream manager with its participants to the plain fixture, for states of the self user
// that depend on what the manager sends.
class UserWithManagerTest : public UserTest, protected participants::ManagerWithUsers {
protected:
    void SetUp() override
    {
        // This override replaces the one of UserTest, so the log has to be cleared by calling it
        // explicitly.
        UserTest::SetUp();
        // The relay streams here never get to connect.
        SkarnStreamTiming timing;
        // At least ten minutes before a connection attempt, far longer than the test runs. The
        // timing is set for the class as a whole and not for one stream, which is why TearDown
        // puts the defaults back for the tests after this one.
        timing.connectDelayMin = std::chrono::minutes(10);
        timing.connectDelayMax = std::chrono::minutes(11);
        SkarnStream::setTiming(timing);
    }
    void TearDown() override
    {
        EXPECT_TRUE(finish());
        SkarnStream::setTiming(SkarnStreamTiming());
    }

    static MediaStreamInfo relayInfo(const QString& id, StreamContent::Type content)
    {
        MediaStreamInfo info = streamInfo(id, content, StreamDir::Upstream);
        // The scheme of the url is what marks an upstream as one sent through the relay;
        // streamInfo alone would leave its own url in place.
        info.url = QUrl(QStringLiteral("skarn://relay-a:9/") + id);
        return info;
    }
};

} // namespace

TEST_F(UserWithManagerTest, TheSelfUserSharesWhatItSendsThroughTheRelay)
{
    User* self = addUser(userInfo("me", true),
        { relayInfo("face", StreamContent::VideoFace), relayInfo("screen", StreamContent::VideoScreen) });
    User* other = addUser(userInfo("u1"),
        { relayInfo("their-face", StreamContent::VideoFace), relayInfo("their-screen", StreamContent::VideoScreen) });
    // The manager must know the self user before an upstream is enabled, since the relay streams
    // belong to the streams that user announced.
    manager->setSelfUser(self);
    QSignalSpy face(self, &User::hasFaceVideoChanged);
    QSignalSpy sharing(self, &User::screensharingChanged);

    manager->setVideoUpstreamEnabled(true);
    ASSERT_NE(manager->videoSkarnUpstream(), nullptr);
    // True without a downstream or a medium: for the self user the flag follows the relay
    // upstream. It is already set while the stream is still waiting to connect.
    EXPECT_TRUE(self->hasFaceVideo());
    ASSERT_EQ(face.count(), 1);
    EXPECT_TRUE(face[0][0].toBool());
    // Face and screen are switched separately, so enabling one must leave the flag of the other
    // alone.
    EXPECT_FALSE(self->screensharing());

    manager->setScreenUpstreamEnabled(true);
    ASSERT_NE(manager->screenSkarnUpstream(), nullptr);
    EXPECT_TRUE(self->screensharing());
    ASSERT_EQ(sharing.count(), 1);

    manager->setVideoUpstreamEnabled(false);
    manager->setScreenUpstreamEnabled(false);
    EXPECT_FALSE(self->hasFaceVideo());
    EXPECT_FALSE(self->screensharing());
    // Another participant's upstreams say nothing of what this client sees.
    EXPECT_FALSE(other->hasFaceVideo());
    EXPECT_FALSE(other->screensharing());
}
