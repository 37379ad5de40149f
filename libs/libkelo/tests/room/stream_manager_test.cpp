// The stream manager without media servers: the fan-out of token, room and
// subroom to the three upstream handlers, access-key requests, the switches,
// the self user's announced upstreams and the audio dumps.
#include "../room/participant_streams.h"
#include "audio/audio_decoder.h"
#include "audio/audio_encoder.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "utils.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using participants::streamInfo;
using participants::userInfo;

// The manager, its shutdown handler, addUser() and finish() come from the protected base, so a
// test drives a ready manager directly: it emits one of the manager's signals or calls a setter,
// then reads spies, the handlers and the process-wide log capture. Log counts are exact, which is
// why the log is emptied for each test, and NetworkStream's static settings are put back after
// each one.
class StreamManagerTest : public ::testing::Test, protected participants::ManagerWithUsers {
protected:
    // gtest runs this once before the first fixture object of the suite is constructed. The
    // returned reference is dropped; the call only makes sure that the capture exists before
    // anything under test logs.
    static void SetUpTestSuite() { LogCapture::instance(); }

    // Called after the fixture and its base are constructed, so lines logged while they were built
    // do not add to the exact counts a test expects.
    void SetUp() override { LogCapture::instance().clear(); }

    void TearDown() override
    {
        // finish() has to be checked while the manager still exists, so it comes before reset().
        EXPECT_TRUE(finish());
        manager.reset();
        // Connection mode and the duplicate flag are static in NetworkStream and outlive the
        // manager. Without these two lines, a test that ends in QuicOnly would break the next one
        // that expects to start in Dynamic.
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        NetworkStream::setAllowDuplicateDownstreams(false);
    }
};

} // namespace

// A plain TEST instead of the fixture: the fixture already holds a manager, so instance() could
// not be null at the start.
TEST(StreamManagerInstanceTest, InstanceLivesFromConstructionToDestructionOnAHighPriorityAudioThread)
{
    ShutdownHandler shutdown;
    EXPECT_EQ(StreamManager::instance(), nullptr);
    {
        // The inner scope ends the manager before the last check and before the shutdown handler
        // whose registry it was given.
        StreamManager manager(*shutdown.registry());
        EXPECT_EQ(StreamManager::instance(), &manager);
        EXPECT_EQ(manager.audioThread()->threadName(), "AudioStreamThread");
        EXPECT_EQ(manager.audioThread()->threadPriority(), QThread::HighPriority);
        EXPECT_TRUE(manager.enableVideoDownstreams());
        EXPECT_FALSE(manager.allowDuplicateDownstreams());
        // The same flag is readable from the manager and from the static side of NetworkStream;
        // both have to agree from the start.
        EXPECT_FALSE(NetworkStream::allowDuplicateDownstreams());
        EXPECT_EQ(manager.audioUpstreamHandler()->contentType(), StreamContent::Audio);
        EXPECT_EQ(manager.videoFaceUpstreamHandler()->contentType(), StreamContent::VideoFace);
        EXPECT_EQ(manager.videoScreenUpstreamHandler()->contentType(), StreamContent::VideoScreen);
        // As a QObject child, the handler is deleted together with the manager.
        EXPECT_EQ(manager.audioUpstreamHandler()->parent(), &manager);
    }
    EXPECT_EQ(StreamManager::instance(), nullptr);
}

TEST_F(StreamManagerTest, RoomAndSubroomChangesEndEveryStreamBeforeTheHandlersLearnTheNewId)
{
    // One list shared by nine connections records a total order across the three handlers.
    // Separate spies would give counts, but not that the last "ends" came before the first "room".
    std::vector<std::string> order;
    QSignalSpy allStreams(manager.get(), &StreamManager::destroyAllStreams);
    const std::pair<UpstreamHandler*, std::string> handlers[] = { { manager->audioUpstreamHandler(), "audio" },
        { manager->videoFaceUpstreamHandler(), "face" }, { manager->videoScreenUpstreamHandler(), "screen" } };
    // The loop's name is a structured binding, so each lambda copies it through an init capture
    // and does not depend on the loop variable afterwards.
    for (const auto& [handler, name] : handlers) {
        QObject::connect(
            handler, &UpstreamHandler::requestDestruction, [&order, name = name] { order.push_back(name + " ends"); });
        QObject::connect(
            handler, &UpstreamHandler::roomIdChanged, [&order, name = name] { order.push_back(name + " room"); });
        QObject::connect(
            handler, &UpstreamHandler::subroomIdChanged, [&order, name = name] { order.push_back(name + " subroom"); });
    }
    QSignalSpy encoders(manager.get(), &StreamManager::selfUserAudioEncoderChanged);

    // The handlers end their upstreams on destroyAllStreams.
    emit manager->roomIdChanged("room-2");
    // A single round of the shared signal ends the upstreams of all three handlers; there is no
    // round per handler.
    EXPECT_EQ(allStreams.count(), 1);
    EXPECT_EQ(order,
        (std::vector<std::string> {
            "audio ends", "face ends", "screen ends", "audio room", "face room", "screen room" }));
    // The audio handler's end of its upstream takes the self user's encoder away.
    ASSERT_EQ(encoders.count(), 1);
    EXPECT_EQ(encoders[0][0].value<AudioEncoder*>(), nullptr);

    // Only the list is emptied. The spy keeps counting, so the subroom change is expected to bring
    // allStreams from 1 to 2.
    order.clear();
    emit manager->subroomIdChanged("sub-1");
    EXPECT_EQ(allStreams.count(), 2);
    EXPECT_EQ(order,
        (std::vector<std::string> {
            "audio ends", "face ends", "screen ends", "audio subroom", "face subroom", "screen subroom" }));
}

// The list passed by the caller decides both which handlers are asked and in what order. Handlers
// that are not named in it receive nothing, and the data arrives unchanged at each one that is.
TEST_F(StreamManagerTest, AccessKeyRequestsReachTheHandlersInListOrder)
{
    std::vector<std::pair<std::string, QByteArray>> requests;
    const std::pair<UpstreamHandler*, std::string> handlers[] = { { manager->audioUpstreamHandler(), "audio" },
        { manager->videoFaceUpstreamHandler(), "face" }, { manager->videoScreenUpstreamHandler(), "screen" } };
    for (const auto& [handler, name] : handlers) {
        QObject::connect(handler, &UpstreamHandler::requestAccessKeyChange,
            [&requests, name = name](const QByteArray& data) { requests.emplace_back(name, data); });
    }

    // Unknown belongs to no handler and stands in the middle on purpose for this check: a loop
    // that stopped there, instead of skipping it, would lose "face".
    manager->requestUpstreamAccessKeyChange(
        { StreamContent::Audio, StreamContent::Unknown, StreamContent::VideoFace }, "opaque");
    EXPECT_EQ(
        requests, (std::vector<std::pair<std::string, QByteArray>> { { "audio", "opaque" }, { "face", "opaque" } }));

    requests.clear();
    // An empty list asks nobody. That is checked together with the next call: the comparison below
    // allows only its two entries.
    manager->requestUpstreamAccessKeyChange({}, "nothing");
    // Screen before audio reverses the order in which the handlers were connected above, so a
    // fixed audio, face, screen sequence inside the manager would fail here.
    manager->requestUpstreamAccessKeyChange({ StreamContent::VideoScreen, StreamContent::Audio }, "x");
    EXPECT_EQ(requests, (std::vector<std::pair<std::string, QByteArray>> { { "screen", "x" }, { "audio", "x" } }));
}

// The setter compares the new token with the stored one and stays silent when they are equal. The
// screen handler is the one watched for the forwarding; its count has to keep step with the
// manager's own signal.
TEST_F(StreamManagerTest, JoinTokenReachesTheHandlersOnlyWhenItChanges)
{
    QSignalSpy tokens(manager.get(), &StreamManager::joinTokenChanged);
    QSignalSpy handlerTokens(manager->videoScreenUpstreamHandler(), &UpstreamHandler::joinTokenChanged);

    manager->setJoinToken("token-1");
    // Equal bytes again: both counts have to stay at 1.
    manager->setJoinToken("token-1");
    ASSERT_EQ(tokens.count(), 1);
    EXPECT_EQ(tokens[0][0].toByteArray(), "token-1");
    EXPECT_EQ(handlerTokens.count(), 1);
    EXPECT_EQ(manager->joinToken(), "token-1");

    manager->setJoinToken("token-2");
    EXPECT_EQ(tokens.count(), 2);
    // The same length with other bytes is another token.
    manager->setJoinToken("token-3");
    EXPECT_EQ(tokens.count(), 3);
    // Four calls with three different tokens give three notifications on both sides.
    EXPECT_EQ(handlerTokens.count(), 3);
}

// A change of the flag has two effects in a fixed order: it is announced, then destroyAllUpstreams
// makes each handler end its upstream. It must not go through destroyAllStreams, which would also
// end streams that are not affected.
TEST_F(StreamManagerTest, AllowingDuplicateDownstreamsRebuildsTheThreeUpstreams)
{
    // Both signals write into one list, since two spies could not tell which came first.
    std::vector<std::string> order;
    QObject::connect(
        manager.get(), &StreamManager::allowDuplicateDownstreamsChanged, [&] { order.push_back("changed"); });
    QObject::connect(
        manager.get(), &StreamManager::destroyAllUpstreams, [&] { order.push_back("destroyAllUpstreams"); });
    QSignalSpy allStreams(manager.get(), &StreamManager::destroyAllStreams);
    QSignalSpy audioEnds(manager->audioUpstreamHandler(), &UpstreamHandler::requestDestruction);
    QSignalSpy faceEnds(manager->videoFaceUpstreamHandler(), &UpstreamHandler::requestDestruction);
    QSignalSpy screenEnds(manager->videoScreenUpstreamHandler(), &UpstreamHandler::requestDestruction);

    manager->setAllowDuplicateDownstreams(true);
    EXPECT_EQ(order, (std::vector<std::string> { "changed", "destroyAllUpstreams" }));
    EXPECT_TRUE(manager->allowDuplicateDownstreams());
    // The manager passes the flag on to NetworkStream, whose static value is what TearDown resets.
    EXPECT_TRUE(NetworkStream::allowDuplicateDownstreams());
    EXPECT_EQ(audioEnds.count(), 1);
    EXPECT_EQ(faceEnds.count(), 1);
    EXPECT_EQ(screenEnds.count(), 1);
    // Streams of others (relay streams, participants' downstreams) stay.
    EXPECT_EQ(allStreams.count(), 0);
    EXPECT_EQ(LogCapture::instance()
                  .withMessage("allow duplicate downstreams changed")
                  .at(0)
                  .field("allowDuplicateDownstreams"),
        "yes");

    // The same value again does nothing: the list keeps its two entries, so neither the
    // announcement nor a rebuild happened.
    manager->setAllowDuplicateDownstreams(true);
    EXPECT_EQ(order.size(), 2u);
    // Switching off is a change like switching on, so the upstreams end a second time and
    // audioEnds goes from 1 to 2.
    manager->setAllowDuplicateDownstreams(false);
    EXPECT_FALSE(NetworkStream::allowDuplicateDownstreams());
    EXPECT_EQ(audioEnds.count(), 2);
}

// One row of the table for the switch test. All switches share the same contract, so a new one
// needs only another row with its setter, getter, signal and, if it logs, its message and field.
struct SwitchCase {
    const char* name;
    // std::function takes a pointer to a member function and uses the first argument as the
    // object, so c.set(*manager, true) calls that setter on the manager.
    std::function<void(StreamManager&, bool)> set;
    std::function<bool(const StreamManager&)> get;
    // The text from SIGNAL() is used instead of a member pointer because the signals differ in
    // their parameters: some carry a bool, some nothing. As text they fit one column, and
    // QSignalSpy accepts that form.
    const char* notify;
    // The INFO or DEBU line of a change, with its field; none for the plain switches.
    const char* logMessage;
    // Read only when logMessage is set, so both are null together.
    const char* logField;
};

// Each switch gets three calls: its current value, the opposite, and the first value again. The
// notification count has to go 0, 1, 2.
TEST_F(StreamManagerTest, SwitchesStoreAChangedValueAndAnnounceIt)
{
    // The getters of the two self switches are static and take no manager, so their address does
    // not fit the get column; a lambda that ignores its argument adapts them. Their setters are
    // listed like the others.
    const SwitchCase cases[] = {
        { "videoUpstreamEnabled", &StreamManager::setVideoUpstreamEnabled, &StreamManager::videoUpstreamEnabled,
            SIGNAL(videoUpstreamEnabledChanged()), nullptr, nullptr },
        { "screenUpstreamEnabled", &StreamManager::setScreenUpstreamEnabled, &StreamManager::screenUpstreamEnabled,
            SIGNAL(screenUpstreamEnabledChanged()), nullptr, nullptr },
        { "muteAudioUpstream", &StreamManager::setMuteAudioUpstream, &StreamManager::muteAudioUpstream,
            SIGNAL(muteAudioUpstreamChanged(bool)), nullptr, nullptr },
        { "enableTranscription", &StreamManager::setEnableTranscription, &StreamManager::enableTranscription,
            SIGNAL(enableTranscriptionChanged(bool)), nullptr, nullptr },
        { "enableVideoDownstreams", &StreamManager::setEnableVideoDownstreams, &StreamManager::enableVideoDownstreams,
            SIGNAL(enableVideoDownstreamsChanged()), "enable video downstreams changed", "enableVideoDownstreams" },
        { "selfVideoDownstreamEnabled", &StreamManager::setSelfVideoDownstreamEnabled,
            [](const StreamManager&) { return StreamManager::selfVideoDownstreamEnabled(); },
            SIGNAL(selfVideoDownstreamEnabledChanged()), "self video downstream changed",
            "selfVideoDownstreamEnabled" },
        { "selfAudioDownstreamEnabled", &StreamManager::setSelfAudioDownstreamEnabled,
            [](const StreamManager&) { return StreamManager::selfAudioDownstreamEnabled(); },
            SIGNAL(selfAudioDownstreamEnabledChanged()), "self audio downstream changed",
            "selfAudioDownstreamEnabled" },
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per row, because a plain switch requires a completely empty log and a logging
        // one exactly one line.
        LogCapture::instance().clear();
        // Read instead of assumed, since the defaults differ. enableVideoDownstreams starts as
        // true, so its flip goes to false and its log field has to read "no".
        const bool initial = c.get(*manager);
        QSignalSpy notify(manager.get(), c.notify);
        // Writing the current value must not notify.
        c.set(*manager, initial);
        EXPECT_EQ(notify.count(), 0);
        c.set(*manager, !initial);
        EXPECT_EQ(c.get(*manager), !initial);
        EXPECT_EQ(notify.count(), 1);
        // A signal without parameters gives an empty argument list, and indexing it would go out
        // of range. Only the signals with a bool, such as muteAudioUpstreamChanged, have their
        // value compared.
        if (notify.count() == 1 && !notify[0].isEmpty())
            EXPECT_EQ(notify[0][0].toBool(), !initial);
        if (c.logMessage) {
            const auto lines = LogCapture::instance().withMessage(c.logMessage);
            // Fatal, because the next lines index the first element.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].field(c.logField), !initial ? "yes" : "no");
            EXPECT_EQ(lines[0].field("obj"), "StreamManager");
        } else {
            EXPECT_TRUE(LogCapture::instance().records().empty()) << describe(LogCapture::instance().records());
        }
        // Counts the change back and also restores the switch. This matters for the two self
        // switches, which are shared by the whole process and are not reset in TearDown.
        c.set(*manager, initial);
        EXPECT_EQ(notify.count(), 2);
    }
}

// The self switches belong to the class and not to one manager, so a value written through one is
// read through another.
TEST_F(StreamManagerTest, SelfSwitchesAreProcessWide)
{
    manager->setSelfAudioDownstreamEnabled(true);
    StreamManager* first = manager.get();
    {
        // A second manager (never in the application) sees the same switch.
        ShutdownHandler other;
        // Needs a shutdown handler of its own, declared first so that it outlives this manager.
        StreamManager second(*other.registry());
        EXPECT_TRUE(second.selfAudioDownstreamEnabled());
        second.setSelfAudioDownstreamEnabled(false);
    }
    // The value written through the second manager is still there after that manager is gone,
    // which shows that no instance holds it.
    EXPECT_FALSE(first->selfAudioDownstreamEnabled());
}

// The manager keeps no copy of the mode: its getter reads NetworkStream's static value, and its
// setter compares with that value before it writes and announces.
TEST_F(StreamManagerTest, AudioConnectionModeIsTheStreamsProcessWideMode)
{
    QSignalSpy changed(manager.get(), &StreamManager::audioConnectionModeChanged);
    // Holds in any test order because TearDown returns the mode to Dynamic.
    EXPECT_EQ(manager->audioConnectionMode(), NetworkStream::Dynamic);
    manager->setAudioConnectionMode(NetworkStream::Dynamic);
    EXPECT_EQ(changed.count(), 0);
    manager->setAudioConnectionMode(NetworkStream::TcpOnly);
    EXPECT_EQ(NetworkStream::connectionMode(), NetworkStream::TcpOnly);
    EXPECT_EQ(changed.count(), 1);
    // Set elsewhere, the manager reads it and only announces its own changes.
    NetworkStream::setConnectionMode(NetworkStream::QuicOnly);
    EXPECT_EQ(manager->audioConnectionMode(), NetworkStream::QuicOnly);
    // The mode is already QuicOnly from the direct call, although this manager last wrote TcpOnly.
    // A setter that compared with its own last value would announce here and bring the count to 2.
    manager->setAudioConnectionMode(NetworkStream::QuicOnly);
    EXPECT_EQ(changed.count(), 1);
}

// Follows the self user's face and screen upstreams through setSelfUser(), stream updates, a
// change of user and null. Each change has to show up twice: in the manager's media getter with
// its signal, and as an id at the matching handler.
TEST_F(StreamManagerTest, SelfUserUpstreamsReachTheFaceAndScreenHandlers)
{
    QSignalSpy videoMedia(manager.get(), &StreamManager::videoUpstreamMediaChanged);
    QSignalSpy screenMedia(manager.get(), &StreamManager::screenUpstreamMediaChanged);
    QSignalSpy faceIds(manager->videoFaceUpstreamHandler(), &UpstreamHandler::upstreamIdVerified);
    QSignalSpy screenIds(manager->videoScreenUpstreamHandler(), &UpstreamHandler::upstreamIdVerified);

    // Both upstreams are announced before setSelfUser(), so the manager has to take over what the
    // user already has and cannot rely on a later change signal.
    User* self = addUser(userInfo("me", true),
        { streamInfo("face-1", StreamContent::VideoFace, StreamDir::Upstream),
            streamInfo("screen-1", StreamContent::VideoScreen, StreamDir::Upstream) });
    manager->setSelfUser(self);
    EXPECT_EQ(manager->videoUpstreamMedia(), self->stream("face-1"));
    EXPECT_EQ(manager->screenUpstreamMedia(), self->stream("screen-1"));
    // One notification per side for adding the user and setting it together.
    EXPECT_EQ(videoMedia.count(), 1);
    EXPECT_EQ(screenMedia.count(), 1);
    ASSERT_EQ(faceIds.count(), 1);
    EXPECT_EQ(faceIds[0][0].toString(), "face-1");
    ASSERT_EQ(screenIds.count(), 1);
    EXPECT_EQ(screenIds[0][0].toString(), "screen-1");
    const auto changed = LogCapture::instance().withMessage("videoUpstreamMedia changed");
    ASSERT_EQ(changed.size(), 1u);
    // The log writes a missing medium as this text, so a first assignment can be told from a
    // replacement.
    EXPECT_EQ(changed[0].field("previous"), "MediaStream{nullptr}");
    EXPECT_EQ(changed[0].field("new"), toText(self->stream("face-1")));

    // The same user again changes nothing.
    manager->setSelfUser(self);
    EXPECT_EQ(videoMedia.count(), 1);

    // A newer face upstream in a later update follows; the screen upstream goes.
    self->updateStreams({ streamInfo("face-1", StreamContent::VideoFace, StreamDir::Upstream),
        streamInfo("face-2", StreamContent::VideoFace, StreamDir::Upstream, 5) });
    // An update carries the full list of streams. Of the two face upstreams in it, face-2 was made
    // with the higher creation value, 5, and wins; screen-1 is not in the list and is therefore
    // gone.
    EXPECT_EQ(manager->videoUpstreamMedia(), self->stream("face-2"));
    EXPECT_EQ(faceIds.last()[0].toString(), "face-2");
    EXPECT_EQ(manager->screenUpstreamMedia(), nullptr);
    // A vanished upstream is reported to the handler as an empty id. Without that call the handler
    // would go on holding "screen-1" as verified.
    EXPECT_EQ(screenIds.last()[0].toString(), "");

    // Another self user replaces the first, whose later changes are no longer followed.
    User* next = addUser(userInfo("me-again", true), {});
    // This user has no streams, so the face medium falls back to null at once.
    manager->setSelfUser(next);
    EXPECT_EQ(manager->videoUpstreamMedia(), nullptr);
    // Taken after the change of user, so that only a reaction to the first user's update could
    // raise the count.
    const int before = videoMedia.count();
    // With creation value 9 this stream would be the newest one, so it would certainly be picked
    // if the first user were still followed.
    self->updateStreams({ streamInfo("face-3", StreamContent::VideoFace, StreamDir::Upstream, 9) });
    EXPECT_EQ(videoMedia.count(), before);

    // Null is a valid argument and means that there is no self user.
    manager->setSelfUser(nullptr);
    EXPECT_EQ(manager->videoUpstreamMedia(), nullptr);
}

// Unlike the face and screen media, the audio id is passed on without comparing it with the
// previous one, so equal ids arrive repeatedly.
TEST_F(StreamManagerTest, TheSelfUsersAudioUpstreamIdIsForwardedEveryTime)
{
    QSignalSpy audioIds(manager->audioUpstreamHandler(), &UpstreamHandler::upstreamIdVerified);
    User* self = addUser(userInfo("me", true), { streamInfo("audio-1", StreamContent::Audio, StreamDir::Upstream) });
    // Adding the self user is enough for the first id to arrive; this test never calls
    // setSelfUser().
    ASSERT_EQ(audioIds.count(), 1);
    EXPECT_EQ(audioIds[0][0].toString(), "audio-1");

    // The same medium twice: the handler's count goes from 1 to 3, with a log line for each id.
    manager->setAudioUpstreamMedia(self->audioMediaUpstream());
    manager->setAudioUpstreamMedia(self->audioMediaUpstream());
    EXPECT_EQ(audioIds.count(), 3);
    EXPECT_EQ(LogCapture::instance().count("audio upstream id changed"), 3u);

    // An empty update removes the audio upstream, and the handler hears of it as a fourth call
    // with an empty id.
    self->updateStreams({});
    ASSERT_EQ(audioIds.count(), 4);
    EXPECT_EQ(audioIds[3][0].toString(), "");
}

// Dumping is switched on for a user model and from then on reacts to users being added. A late
// user is captured once it has an audio medium with a decoder; those present before the call are
// left out.
TEST_F(StreamManagerTest, AudioDumpsStartForParticipantsAddedAfterTheCall)
{
    const QString folder = utils::dataPath(QStringLiteral("wave_dumps/room"));
    // The end of the test expects exactly two files, or none, so files left by an earlier run have
    // to go first.
    QDir(folder).removeRecursively();

    // Without a model there is nothing to follow; the call warns and returns, and the later call
    // with a real model still works.
    manager->enableAudioStreamDumping(nullptr);
    EXPECT_TRUE(LogCapture::instance().contains(flog::WARN, "cannot enable audio stream dumping: user model is null"));

    UserModel model;
    UserInfo early = userInfo("early");
    // This user is present before the call below. It has audio and a decoder, so being early is
    // the only reason why it is not captured.
    model.userUpdate(early, { streamInfo("early-audio", StreamContent::Audio, StreamDir::Downstream) });
    manager->enableAudioStreamDumping(&model);
    const auto enabling = LogCapture::instance().withMessage("enabling audio stream dumping");
    ASSERT_EQ(enabling.size(), 1u);
    EXPECT_EQ(enabling[0].field("outputDir"), folder.toStdString());

    // With audio at once; without audio until a later update announces it.
    model.userUpdate(userInfo("late"), { streamInfo("late-audio", StreamContent::Audio, StreamDir::Downstream) });
    // No audio yet, so no capture may start: the count below stays at 1 for "late" alone. The
    // update with "quiet-audio" then brings it to 2.
    model.userUpdate(userInfo("quiet"), {});
    EXPECT_EQ(LogCapture::instance().count("started audio stream capture"), 1u);
    model.userUpdate(userInfo("quiet"), { streamInfo("quiet-audio", StreamContent::Audio, StreamDir::Downstream) });
    const auto started = LogCapture::instance().withMessage("started audio stream capture");
    ASSERT_EQ(started.size(), 2u);
    // The streamId field carries the user's id, "late", and not the id of the medium,
    // "late-audio".
    EXPECT_EQ(started[0].field("streamId"), "late");
    EXPECT_EQ(started[0].field("userName"), "Name of late");
    EXPECT_EQ(started[1].field("streamId"), "quiet");

    // The self user's own audio is not received here: a medium without decoder.
    model.userUpdate(userInfo("me", true), { streamInfo("my-audio", StreamContent::Audio, StreamDir::Downstream) });
    // The medium itself exists, so checking only for a medium would not be enough: the decoder has
    // to be checked before a capture starts. The refusal is logged once and leaves the two running
    // captures alone.
    ASSERT_NE(model.self()->audioMedia(), nullptr);
    EXPECT_EQ(model.self()->audioMedia()->audioDecoder(), nullptr);
    const auto refused = LogCapture::instance().withMessage("cannot start audio capture: user has no audio decoder");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("streamId"), "me");

    // The decoders write their files on the audio thread: one per captured participant. The wait is
    // generous: in the thread-sanitizer build the first report of a process, even a suppressed one,
    // holds its thread for seconds while the debug information is read, and more on a busy machine.
#ifdef CORVANE_DEVELOPER_TOOLS
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(folder).entryList(QDir::Files).size() == 2; }, 30000))
        << QDir(folder).entryList(QDir::Files).join(',').toStdString();
    // Sorted by name, so the indexes are fixed: "Name of late" comes before "Name of quiet"
    // whichever decoder wrote first.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Only the beginning, user name and then id, is compared; what follows the last dash is left
    // open.
    EXPECT_TRUE(files[0].startsWith("Name of late-late-")) << files[0].toStdString();
    EXPECT_TRUE(files[1].startsWith("Name of quiet-quiet-")) << files[1].toStdString();
#else
    // A build without the developer tools: both decoders refuse on the audio thread and write nothing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LogCapture::instance().count("audio dumps need a build with developer tools") == 2; }, 30000));
    // The wait above ended on the refusals, so by now both decoders have run and an empty folder
    // is a result and not just an early look.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
#endif
    // The early user has a working decoder that was never told to dump.
    EXPECT_EQ(model.getUserById("early")->audioMedia()->audioDecoder()->dumping(), false);

    // The order matters for the cleanup: first the users go, then queued events and deferred
    // deletes are delivered, and only then is the folder removed.
    model.clearUsers();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir(folder).removeRecursively();
}

namespace {

// The face or the screen side of the relay upstreams.
struct RelaySide {
    // Also becomes the ending of the test's name.
    const char* name;
    StreamContent::Type content;
    // Pointers to members let one test body run against either side: this setter, the getter of
    // the stream, and the change signal, which is handed straight to a QSignalSpy.
    void (StreamManager::*setEnabled)(bool);
    // Returns null while this side has no relay upstream.
    SkarnStream* (StreamManager::*stream)() const;
    void (StreamManager::*changed)();
    const char* creating;
};

// The parameter list of the suite: each relay test runs once per row, with the signals, getters
// and log text of that side.
const RelaySide relaySides[] = {
    { "face", StreamContent::VideoFace, &StreamManager::setVideoUpstreamEnabled, &StreamManager::videoSkarnUpstream,
        &StreamManager::videoSkarnUpstreamChanged, "creating video upstream" },
    { "screen", StreamContent::VideoScreen, &StreamManager::setScreenUpstreamEnabled,
        &StreamManager::screenSkarnUpstream, &StreamManager::screenSkarnUpstreamChanged, "creating screen upstream" },
};

MediaStreamInfo relayInfo(const QString& id, StreamContent::Type content, uint64_t createdAt, const QString& host)
{
    MediaStreamInfo info = streamInfo(id, content, StreamDir::Upstream, createdAt);
    info.url = QUrl(QStringLiteral("skarn://%1:9/%2").arg(host, id));
    return info;
}

// Adds the relay side as a parameter to the manager fixture and slows down the relay streams'
// connecting for the length of a test.
class StreamManagerRelayTest : public StreamManagerTest, public ::testing::WithParamInterface<RelaySide> {
protected:
    void SetUp() override
    {
        StreamManagerTest::SetUp();
        // The relay streams here never get to connect.
        SkarnStreamTiming timing;
        // The delay is far longer than a test takes, so a stream stays in its waiting state and
        // its end comes only from the manager or the test.
        timing.connectDelayMin = std::chrono::minutes(10);
        timing.connectDelayMax = std::chrono::minutes(11);
        SkarnStream::setTiming(timing);
    }
    void TearDown() override
    {
        // The manager goes first, and its child streams with it. Then the timing, which is static
        // and would otherwise carry over into other tests, returns to its defaults.
        StreamManagerTest::TearDown();
        SkarnStream::setTiming(SkarnStreamTiming());
    }
    // The outer parentheses are needed: a call binds more tightly than ->*, so without them the
    // member pointer itself would be called.
    SkarnStream* relay() const { return (manager.get()->*GetParam().stream)(); }
    // The self user announcing a relay upstream of this side, with the side's switch on.
    User* selfWithRelay()
    {
        User* self = addUser(userInfo("me", true), { relayInfo("r1", GetParam().content, 1, "relay-a") });
        // User first, switch second; with both in place the relay upstream exists when the
        // function returns.
        manager->setSelfUser(self);
        (manager.get()->*GetParam().setEnabled)(true);
        return self;
    }
};

} // namespace

// A relay upstream exists only while three things hold: the self user announces an upstream of
// this side, its URL is a relay URL, and the switch is on. The test changes them one after another
// and follows the count of change signals through each step.
TEST_P(StreamManagerRelayTest, OneRelayUpstreamFollowsTheAnnouncedRelayUrlAndTheSwitch)
{
    const RelaySide& side = GetParam();
    QSignalSpy changed(manager.get(), side.changed);
    User* self = addUser(userInfo("me", true), { relayInfo("r1", side.content, 1, "relay-a") });
    manager->setSelfUser(self);
    // The URL is known, but the switch is still off.
    EXPECT_EQ(relay(), nullptr);

    (manager.get()->*side.setEnabled)(true);
    // A QPointer turns null when its object is deleted, so the test can tell a stream that was
    // dropped from one that has really been destroyed.
    QPointer<SkarnStream> first = relay();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->downstream());
    EXPECT_EQ(first->parent(), manager.get());
    EXPECT_EQ(first->streamUrl(), QUrl("skarn://relay-a:9/r1"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(LogCapture::instance().count(side.creating), 1u);

    // Another relay URL replaces it within one update, with one notification.
    self->updateStreams({ relayInfo("r1", side.content, 1, "relay-a"), relayInfo("r2", side.content, 2, "relay-b") });
    // r1 is still announced, but r2 has the higher creation value, 2 against 1, and is chosen.
    QPointer<SkarnStream> second = relay();
    ASSERT_TRUE(second);
    // The first stream is still alive here because its deletion is deferred. Its address cannot
    // have been reused, so different pointers do mean different streams.
    EXPECT_NE(second.data(), first.data());
    EXPECT_EQ(second->streamUrl(), QUrl("skarn://relay-b:9/r2"));
    EXPECT_EQ(changed.count(), 2);
    // Delivers the pending deletion. The replaced stream's end must not be taken for the loss of
    // the current one, so the count stays at 2 and no further stream is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(changed.count(), 2);

    // A relay upstream that goes by itself is made again at once.
    delete second.data();
    ASSERT_NE(relay(), nullptr);
    // Two more notifications, 2 to 4, while the replacement above needed only one.
    EXPECT_EQ(changed.count(), 4);

    // Rebuilding the handlers' upstreams leaves it alone.
    QPointer<SkarnStream> third = relay();
    manager->setAllowDuplicateDownstreams(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Had the stream been rebuilt, third would be null by now and relay() would point to a new
    // one, so this comparison covers both cases.
    EXPECT_EQ(relay(), third.data());

    // Switched off: deleted, one notification.
    const int before = changed.count();
    (manager.get()->*side.setEnabled)(false);
    // The getter gives null at once, although the object lives until the deferred deletion below.
    // That later deletion adds no second notification.
    EXPECT_EQ(relay(), nullptr);
    EXPECT_EQ(changed.count(), before + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(changed.count(), before + 1);

    // A media-service URL gets no relay upstream.
    (manager.get()->*side.setEnabled)(true);
    self->updateStreams({ streamInfo("m1", side.content, StreamDir::Upstream, 3) });
    // The switch is on and m1 is the only stream in the list, so the missing relay scheme is the
    // only reason for null.
    EXPECT_EQ(relay(), nullptr);
}

// Shutdown has to end the relay upstream and also stop the mechanism that makes it again;
// otherwise the next stream update would bring one back.
TEST_P(StreamManagerRelayTest, NoRelayUpstreamAfterShutdown)
{
    User* self = selfWithRelay();
    QPointer<SkarnStream> stream = relay();
    ASSERT_TRUE(stream);

    shutdown.shutdown();
    // Dropped at once; the object follows when the deferred deletion is delivered.
    EXPECT_EQ(relay(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stream.isNull());
    // The switch is still on and the URL is new. Before the shutdown the same update would have
    // replaced the stream.
    self->updateStreams({ relayInfo("r2", GetParam().content, 2, "relay-b") });
    EXPECT_EQ(relay(), nullptr);
}

// The room change ends the relay upstream along with all other streams. The self user still
// announces r1 and the switch is still on, so the conditions hold and a new one is made.
TEST_P(StreamManagerRelayTest, ARoomChangeEndsTheRelayUpstreamWhichIsMadeAgain)
{
    selfWithRelay();
    QPointer<SkarnStream> stream = relay();
    emit manager->roomIdChanged("room-2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stream.isNull());
    // The old object is known to be deleted, so a result other than null has to be a new stream.
    EXPECT_NE(relay(), nullptr);
}

// The generator names the runs after the side, which gives endings such as /face and /screen
// instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Sides, StreamManagerRelayTest, ::testing::ValuesIn(relaySides),
    [](const auto& info) { return std::string(info.param.name); });

// A relay downstream belongs to the manager as a child and is not replaced when it ends, unlike
// the relay upstreams. A caller that keeps the pointer has to expect it to go with
// destroyAllStreams.
TEST_F(StreamManagerTest, RelayDownstreamsAreChildrenEndedWithAllStreams)
{
    // A default QUrl is empty and counts as invalid, so no stream is made and the error is logged.
    EXPECT_EQ(manager->createSkarnDownstream(QUrl()), nullptr);
    EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "video downstream requested with an invalid streamUrl"));

    SkarnStreamTiming timing;
    timing.connectDelayMin = std::chrono::minutes(10);
    timing.connectDelayMax = std::chrono::minutes(11);
    // The long delay is in force while the stream is made, and the defaults return right after.
    // With the reset behind the fatal check, a failure would leave the long delay to other tests.
    SkarnStream::setTiming(timing);
    QPointer<SkarnStream> stream = manager->createSkarnDownstream(QUrl("skarn://relay-a:9/r1"));
    SkarnStream::setTiming(SkarnStreamTiming());
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->downstream());
    EXPECT_EQ(stream->parent(), manager.get());
    EXPECT_EQ(LogCapture::instance().count("added new video downstream"), 1u);

    emit manager->destroyAllStreams();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stream.isNull());
}
