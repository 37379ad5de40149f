// The transcription service on "TranscriptionServiceThread" against the fake
// transcription service on a loopback TLS server. Each step runs on the
// service's thread; the refresh timer is read there and stopped, so no refresh
// of its own runs between two steps.
#include "backend/call_fixture.h"
#include "event_waits.h"
#include "fake_transcription_service.h"
#include "log_capture.h"
#include "meetings/transcription_service.h"
#include "room/signal_recorder.h"
#include "service_thread_step.h"
#include "utils.h"

#include <QSignalSpy>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// Drives the service through its setters on its own thread and checks three things: the gRPC calls
// that reached the loopback server, the signals recorded since the last look, and the log records.
// Most tests set replies in the fake, call makeReady for the inputs, then refresh to pull settings
// and catalogue, and drain emitted() so that later expectations see only their own step. A script
// set on the server fails or delays a method whatever reply the fake holds. Steps return the
// refresh timer's delay, so scheduling is checked without waiting for it.
constexpr char kGetSettings[] = "/transcriptionService.TranscriptionService/GetSettings";
constexpr char kLanguages[] = "/transcriptionService.TranscriptionService/Languages";
constexpr char kUpdateSettings[] = "/transcriptionService.TranscriptionService/UpdateSettings";
constexpr char kUpdateUserSettings[] = "/transcriptionService.TranscriptionService/UpdateUserSettings";
const QByteArray kJoinToken = "join-token";
const QString kRoom = QStringLiteral("room-1");
const QString kSelf = QStringLiteral("me");

// Expectations are compared as sets, like the getters they are held against, so order and
// duplicates in the list do not matter.
QSet<QString> set(const QStringList& codes) { return QSet<QString>(codes.cbegin(), codes.cend()); }

// Builds the backend's whole view of a room. enabled is what the service reports as available, and
// userLanguages is keyed by user id. Languages are appended as given, so a test can send the same
// code twice.
transcriptionService::GetSettingsReply settingsReply(bool enabled, bool active, const std::string& spoken,
    bool allowOverride, std::initializer_list<std::string> languages = {},
    std::initializer_list<std::pair<std::string, std::string>> userLanguages = {})
{
    transcriptionService::GetSettingsReply reply;
    reply.set_enabled(enabled);
    reply.set_active(active);
    reply.mutable_spokenlanguage()->set_default_(spoken);
    reply.mutable_spokenlanguage()->set_allowuseroverride(allowOverride);
    for (const auto& language : languages)
        reply.add_languages(language);
    // The map's operator[] creates the entry even for an empty language, so "entry with an empty
    // language" and "no entry" stay two different replies.
    for (const auto& [user, language] : userLanguages)
        (*reply.mutable_usersettings())[user].set_spokenlanguage(language);
    return reply;
}

// Builds the catalogue: the languages that can be transcribed, and for each spoken language the
// targets it can be translated into. The translations go into a map, so the order of the entries
// in the argument is not carried over.
transcriptionService::LanguagesReply languagesReply(std::initializer_list<std::string> transcription,
    std::initializer_list<std::pair<std::string, std::initializer_list<std::string>>> translations)
{
    transcriptionService::LanguagesReply reply;
    for (const auto& language : transcription)
        reply.add_transcription(language);
    for (const auto& [spoken, targets] : translations) {
        auto& entry = (*reply.mutable_translations())[spoken];
        for (const auto& target : targets)
            entry.add_languages(target);
    }
    return reply;
}

// The service is a raw pointer that lives on its own thread. TearDown deletes it before the
// fixture's members are destroyed, so the recorder and the fake outlast it.
class TranscriptionServiceTest : public CallFixture {
protected:
    void SetUp() override
    {
        // The log capture is shared by the whole process; without this, records of an earlier test
        // would count in this one.
        LogCapture::instance().clear();
        // Qt can copy a signal argument into a queued call to another thread only if its type is
        // known to the meta-type system.
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
        start({ &fake });
        service = new TranscriptionService;
        // Watching starts before the move and before the first setter, so no signal of the service
        // is missed.
        recorder.watch(service);
        utils::moveToNewThread(service, QStringLiteral("TranscriptionServiceThread"));
    }

    void TearDown() override { EXPECT_TRUE(testsupport::deleteWithItsThread(service)); }

    // Runs f on the service's thread and returns the refresh timer's delay in ms as f left it, or
    // -1 if the timer is not running. The step has ended when this returns, which is why the
    // lambdas here may capture locals by reference.
    int onService(const std::function<void()>& f, bool stopTimer = true)
    {
        return runOnServiceThread(service, f, stopTimer);
    }

    // Gives all inputs in one step and returns 1000, the countdown to the first refresh. That
    // countdown is stopped before it fires, so nothing has been fetched yet; a test that needs the
    // backend's state must call refresh() next.
    int makeReady()
    {
        return onService([this] {
            service->setChannel(channel);
            service->setToken(kJoinToken);
            service->setRoomId(kRoom);
            service->setSelfUserId(kSelf);
            service->setEnabled(true);
        });
    }

    // Asks for the settings directly instead of waiting for the timer. The calls are over when it
    // returns, and the result is the delay to the next poll: 5000 without the live stream, 60000
    // with it, -1 if the service is disabled.
    int refresh()
    {
        return onService([this] { service->requestSettings(); });
    }

    // What the service emitted since the last call (read after a step has ended).
    QStringList emitted() { return recorder.take(); }

    // Copies a getter's result on the service's thread. decay_t drops a reference or const from
    // the return type, so value is an object of its own and not a view into the service. Like any
    // step, a read also stops a pending refresh.
    template <class Getter> auto read(Getter getter)
    {
        std::decay_t<decltype((service->*getter)())> value {};
        onService([&] { value = (service->*getter)(); });
        return value;
    }

    // The translation languages chosen for the room, as opposed to allTranslationLanguages, which
    // are the targets the catalogue offers.
    QSet<QString> translations()
    {
        QSet<QString> value;
        onService([&] { value = service->translationLanguages(); });
        return value;
    }

    // The server is given its address in SetUp, so a reply set in the middle of a test is used
    // from the next call on.
    FakeTranscriptionService fake;
    TranscriptionService* service = nullptr;
    SignalRecorder recorder;
};

} // namespace

TEST_F(TranscriptionServiceTest, ARefreshReadsTheSettingsThenTheCatalogueWithTheJoinToken)
{
    // fr-FR comes twice here and must end up once in the set: three codes sent, two kept.
    fake.setReply("GetSettings", settingsReply(true, true, "de-DE", false, { "fr-FR", "fr-FR", "it-IT" }));
    fake.setReply("Languages",
        languagesReply({ "de-DE", "en-US" }, { { "de-DE", { "fr-FR", "it-IT" } }, { "en-US", { "de-DE" } } }));
    EXPECT_EQ(makeReady(), 1000);
    // Drops the signals of the setters, such as roomIdChanged, so that the list below starts with
    // those of the refresh.
    emitted();
    EXPECT_EQ(refresh(), 5000);

    const auto settings = server.lastCall(kGetSettings);
    ASSERT_TRUE(settings);
    EXPECT_EQ(token(*settings), kJoinToken);
    EXPECT_EQ(settings->request<transcriptionService::GetSettingsRequest>().roomid(), "room-1");
    const auto languages = server.lastCall(kLanguages);
    ASSERT_TRUE(languages);
    EXPECT_EQ(token(*languages), kJoinToken);
    EXPECT_EQ(languages->request<transcriptionService::LanguagesRequest>().roomid(), "room-1");

    // A code listed twice counts once; the set signals carry no order.
    const QStringList signalsSeen = emitted();
    // Only the first three signals have a fixed order; the other three are checked by number
    // alone.
    EXPECT_EQ(signalsSeen.mid(0, 3),
        QStringList({ "availableChanged(true)", "activeChanged(true)", "roomSpokenLanguageChanged(de-DE)" }));
    EXPECT_EQ(signalsSeen.size(), 6) << signalsSeen.join(' ').toStdString();
    EXPECT_EQ(translations(), set({ "fr-FR", "it-IT" }));
    EXPECT_EQ(read(&TranscriptionService::transcriptionLanguages), set({ "de-DE", "en-US" }));
    // The room speaks de-DE, so only that entry's targets count; de-DE, the target listed under
    // en-US, is not among them.
    EXPECT_EQ(read(&TranscriptionService::allTranslationLanguages), set({ "fr-FR", "it-IT" }));

    // The same replies again change nothing.
    refresh();
    EXPECT_EQ(emitted(), QStringList());
}

TEST_F(TranscriptionServiceTest, ARoomChangeClearsTheRoomFlagsAndTheTranslationSet)
{
    // The override is allowed but the reply has no entry for "me", so the user's language becomes
    // the room's. That is why both read de-DE at the end.
    fake.setReply("GetSettings", settingsReply(true, true, "de-DE", true, { "fr-FR" }));
    makeReady();
    refresh();
    emitted();

    EXPECT_EQ(onService([this] { service->setRoomId("room-2"); }), 1000);
    // The clearing signals come before roomIdChanged, so a listener that reacts to the new id
    // already finds the old room's flags gone.
    EXPECT_EQ(emitted(),
        QStringList({ "availableChanged(false)", "activeChanged(false)",
            "userSpokenLanguageOverrideAllowedChanged(false)", "translationLanguagesChanged()", "roomIdChanged" }));
    EXPECT_TRUE(translations().isEmpty());
    // The spoken languages stay until the next refresh.
    EXPECT_EQ(read(&TranscriptionService::roomSpokenLanguage), "de-DE");
    EXPECT_EQ(read(&TranscriptionService::userSpokenLanguage), "de-DE");

    // Nothing to clear: only the countdown.
    onService([this] { service->setRoomId("room-3"); });
    // The flags are already false and the set is empty, and clearing emits only for values that
    // really change.
    EXPECT_EQ(emitted(), QStringList({ "roomIdChanged" }));
}

TEST_F(TranscriptionServiceTest, RefreshTimingFollowsTheInputsAndTheLiveStream)
{
    // Nothing runs before all inputs are there.
    EXPECT_EQ(onService([this] { service->setChannel(channel); }), -1);
    EXPECT_EQ(onService([this] { service->setToken(kJoinToken); }), -1);
    EXPECT_EQ(onService([this] { service->setRoomId(kRoom); }), -1);
    // The user id is still unset here, so the countdown does not wait for it; channel, token, room
    // id and the enabled flag are enough.
    EXPECT_EQ(onService([this] { service->setEnabled(true); }), 1000);
    // Any further input restarts the countdown at 1000 ms.
    EXPECT_EQ(onService([this] { service->setSelfUserId(kSelf); }), 1000);
    EXPECT_EQ(onService([this] { service->setToken("other-token"); }), 1000);

    // A refresh polls again every 5000 ms, and says so once.
    EXPECT_EQ(refresh(), 5000);
    EXPECT_EQ(refresh(), 5000);
    const auto changed = LogCapture::instance().withMessage("refresh interval changed");
    // Two refreshes ended at 5000 ms but left one record, because the interval is logged only when
    // it differs from the one before.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].field("refreshInterval"), "5000 ms");
    EXPECT_EQ(changed[0].field("liveServiceConnected"), "no");

    // The live stream connects: 60000 ms, and a refresh at once.
    EXPECT_EQ(onService([this] { service->setLiveServiceConnected(true); }), 0);
    // A delay of 0 means a refresh is due at once, but the step stopped the timer before it could
    // fire, so the refresh is run by hand to see the new interval.
    EXPECT_EQ(refresh(), 60000);
    // The log has not been cleared since the start of the test: one record for 5000 ms and one for
    // 60000 ms.
    EXPECT_EQ(LogCapture::instance().count("refresh interval changed"), 2u);
    // A live transcription event refreshes at once.
    EXPECT_EQ(onService([this] { emit service->requestRefresh(); }), 0);
    // Disconnected: back to 5000 ms, no refresh at once.
    server.clearCalls();
    EXPECT_EQ(onService([this] { service->setLiveServiceConnected(false); }), 5000);
    EXPECT_TRUE(server.calls(kGetSettings).empty());

    // Disabled: the timer stops, and a refresh asked for anyway is refused and not re-armed.
    EXPECT_EQ(onService([this] { service->setEnabled(false); }), -1);
    LogCapture::instance().clear();
    EXPECT_EQ(refresh(), -1);
    const auto refused
        = LogCapture::instance().withMessage("aborting request settings call due to service is not enabled");
    ASSERT_EQ(refused.size(), 1u);
    // The refusal is logged as an error, whereas a call that the backend fails is logged as a
    // warning.
    EXPECT_EQ(refused[0].level, flog::ERRO);
    EXPECT_TRUE(server.calls(kGetSettings).empty());
}

TEST_F(TranscriptionServiceTest, TheSelfUsersSpokenLanguageOverridesTheRoomsOnlyWhereAllowed)
{
    struct Case {
        const char* name;
        bool allowOverride;
        // The array behind a braced list lives only as long as the cases array that is initialised
        // with it, so a Case must not be copied out to outlive it.
        std::initializer_list<std::pair<std::string, std::string>> userLanguages;
        QString expected;
    };
    // Each case starts from "before". If the override is not allowed, neither the entry fr-FR nor
    // the room's de-DE is taken over and "before" stays. If it is allowed, the own entry wins,
    // even an empty one, and the room's language is used only when there is no own entry.
    const Case cases[] = {
        { "not allowed: kept despite an entry", false, { { "me", "fr-FR" } }, "before" },
        { "allowed, no entry: the room's", true, { { "other", "fr-FR" } }, "de-DE" },
        { "allowed, own entry", true, { { "me", "fr-FR" }, { "other", "it-IT" } }, "fr-FR" },
        { "allowed, own entry empty", true, { { "me", "" } }, "" },
    };
    // The starting reply differs from every case in the room's language, and "before" is no
    // expected result except where the value must be kept.
    fake.setReply("GetSettings", settingsReply(true, false, "en-US", true, {}, { { "me", "before" } }));
    makeReady();
    for (const Case& c : cases) {
        // Brings the service back to "before" first; otherwise a case could pass on a value left
        // by the case before it.
        refresh();
        EXPECT_EQ(read(&TranscriptionService::userSpokenLanguage), "before") << c.name;
        fake.setReply("GetSettings", settingsReply(true, false, "de-DE", c.allowOverride, {}, c.userLanguages));
        refresh();
        EXPECT_EQ(read(&TranscriptionService::userSpokenLanguage), c.expected) << c.name;
        // Puts the starting reply back for the refresh at the top of the next round.
        fake.setReply("GetSettings", settingsReply(true, false, "en-US", true, {}, { { "me", "before" } }));
    }
}

TEST_F(TranscriptionServiceTest, TheTranslationTargetsComeFromTheRoomsSpokenLanguage)
{
    struct Case {
        const char* name;
        transcriptionService::LanguagesReply reply;
        QSet<QString> expected;
    };
    // Case one lists aa-AA to show that the room's language goes before the first entry. In case
    // two, first means lowest by key, not first listed: bb-BB wins over zz-ZZ, giving b1 and b2.
    // Case three follows filled ones, so it also shows that an empty catalogue clears the old
    // targets.
    const Case cases[] = {
        { "the room's language", languagesReply({}, { { "aa-AA", { "x" } }, { "de-DE", { "fr-FR", "it-IT" } } }),
            set({ "fr-FR", "it-IT" }) },
        { "without it: the first entry", languagesReply({}, { { "zz-ZZ", { "z" } }, { "bb-BB", { "b1", "b2" } } }),
            set({ "b1", "b2" }) },
        { "no entries: nothing to translate into", languagesReply({}, {}), {} },
    };
    // Fixes the room's language at de-DE for all cases; only the catalogue changes between them.
    fake.setReply("GetSettings", settingsReply(true, false, "de-DE", false));
    makeReady();
    for (const Case& c : cases) {
        fake.setReply("Languages", c.reply);
        refresh();
        EXPECT_EQ(read(&TranscriptionService::allTranslationLanguages), c.expected) << c.name;
    }
}

TEST_F(TranscriptionServiceTest, EachChangeSendsExactlyOnePart)
{
    // The flags start as false and the set holds one language, so each case below is a real change
    // and the removal empties the set.
    fake.setReply("GetSettings", settingsReply(false, false, "de-DE", false, { "fr-FR" }));
    makeReady();
    refresh();
    emitted();
    server.clearCalls();

    // method is the call the change must cause, check looks into its request, and signalsEmitted
    // is the complete list in order, not just signals that must occur among others.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* method;
        std::function<void(const RecordedCall&)> check;
        QStringList signalsEmitted;
    };
    using transcriptionService::UpdateSettingsRequest;
    // The cases build on each other, since nothing refreshes between them: "room language" expects
    // the override that the case before it switched on. "available" has to be last because its
    // refresh resets everything to the backend's reply. The own language it-IT survives that
    // refresh, as a reply that forbids the override leaves it alone.
    const Case cases[] = {
        { "active", [this] { service->setActive(true); }, kUpdateSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<UpdateSettingsRequest>();
                EXPECT_EQ(request.roomid(), "room-1");
                // The parts are sub-messages, so has_ tells a part that was sent with false from
                // one that was not sent at all.
                EXPECT_TRUE(request.has_active() && request.active().active());
                EXPECT_FALSE(request.has_status() || request.has_translations() || request.has_spokenlanguage());
            },
            { "activeChanged(true)" } },
        { "override", [this] { service->setUserSpokenLanguageOverrideAllowed(true); }, kUpdateSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<UpdateSettingsRequest>();
                EXPECT_TRUE(request.has_spokenlanguage());
                // The flag shares its message with the room's language, so the current language
                // must go along; without it the request would carry an empty default.
                EXPECT_EQ(request.spokenlanguage().default_(), "de-DE");
                EXPECT_TRUE(request.spokenlanguage().allowuseroverride());
                EXPECT_FALSE(request.has_status() || request.has_translations() || request.has_active());
            },
            { "userSpokenLanguageOverrideAllowedChanged(true)" } },
        { "room language", [this] { service->setRoomSpokenLanguage("en-US"); }, kUpdateSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<UpdateSettingsRequest>();
                EXPECT_EQ(request.spokenlanguage().default_(), "en-US");
                // The same holds the other way round: a new language carries the current flag,
                // true since the case before.
                EXPECT_TRUE(request.spokenlanguage().allowuseroverride());
                EXPECT_FALSE(request.has_status() || request.has_translations() || request.has_active());
            },
            { "roomSpokenLanguageChanged(en-US)" } },
        { "own language", [this] { service->setUserSpokenLanguage("it-IT"); }, kUpdateUserSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<transcriptionService::UpdateUserSettingsRequest>();
                EXPECT_EQ(request.roomid(), "room-1");
                EXPECT_EQ(request.userid(), "me");
                EXPECT_EQ(request.settings().spokenlanguage(), "it-IT");
            },
            { "userSpokenLanguageChanged(it-IT)" } },
        { "emptied translations", [this] { service->removeTranslationLanguage("fr-FR"); }, kUpdateSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<UpdateSettingsRequest>();
                // An empty set must still be sent as a present part. If it were left out, the
                // request would look like one that does not touch the translations.
                EXPECT_TRUE(request.has_translations());
                EXPECT_EQ(request.translations().languages_size(), 0);
                EXPECT_FALSE(request.has_status() || request.has_spokenlanguage() || request.has_active());
            },
            { "translationLanguagesChanged()" } },
        { "available", [this] { service->setAvailable(true); }, kUpdateSettings,
            [](const RecordedCall& call) {
                const auto request = call.request<UpdateSettingsRequest>();
                EXPECT_TRUE(request.has_status() && request.status().enabled());
                EXPECT_FALSE(request.has_translations() || request.has_spokenlanguage() || request.has_active());
            },
            // Confirmed, then the refresh that follows brings the backend's view back.
            { "availableChanged(true)", "availableChanged(false)", "activeChanged(false)",
                "roomSpokenLanguageChanged(de-DE)", "userSpokenLanguageOverrideAllowedChanged(false)",
                "translationLanguagesChanged()" } },
    };
    for (const Case& c : cases) {
        server.clearCalls();
        onService(c.change);
        // Counts only the expected method, because "available" is followed by a refresh that makes
        // calls of its own.
        const auto calls = server.calls(c.method);
        // Must stop the test on failure, as the lines below index the first call.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(token(calls[0]), kJoinToken) << c.name;
        c.check(calls[0]);
        EXPECT_EQ(emitted(), c.signalsEmitted) << c.name;
    }

    // Changes to the current values send nothing.
    server.clearCalls();
    // The refresh after "available" left active false, the room at de-DE, the override off and the
    // set at fr-FR, so these setters ask for what is already there. Removing a code that is not in
    // the set changes nothing either.
    onService([this] {
        service->setActive(false);
        service->setRoomSpokenLanguage("de-DE");
        service->setUserSpokenLanguageOverrideAllowed(false);
        service->setTranslationLanguages({ "fr-FR" });
        service->removeTranslationLanguage("xx-XX");
    });
    EXPECT_EQ(server.calls(kUpdateSettings).size(), 0u);
    EXPECT_EQ(emitted(), QStringList());
}

TEST_F(TranscriptionServiceTest, TheTranslationSetRollsBackWhenTheBackendRefuses)
{
    fake.setReply("GetSettings", settingsReply(true, false, "de-DE", false, { "fr-FR" }));
    makeReady();
    refresh();
    CallScript refused;
    refused.status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "not a moderator");
    server.setScript(kUpdateSettings, refused);
    emitted();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Adding a language that is already there still makes a call, unlike setting an equal set or
    // removing an absent code.
    const Case cases[] = {
        { "replace", [this] { service->setTranslationLanguages(set({ "it-IT" })); } },
        { "add a new one", [this] { service->addTranslationLanguage("it-IT"); } },
        { "add one already there", [this] { service->addTranslationLanguage("fr-FR"); } },
        { "remove", [this] { service->removeTranslationLanguage("fr-FR"); } },
    };
    for (const Case& c : cases) {
        server.clearCalls();
        LogCapture::instance().clear();
        onService(c.change);
        EXPECT_EQ(server.calls(kUpdateSettings).size(), 1u) << c.name;
        EXPECT_EQ(translations(), set({ "fr-FR" })) << c.name;
        // A refused change leaves no trace in the signals either, so listeners never see the
        // attempted set.
        EXPECT_EQ(emitted(), QStringList()) << c.name;
        const auto warning
            = LogCapture::instance().withMessage("exception on transcription setTranslationLanguages call");
        ASSERT_EQ(warning.size(), 1u) << c.name;
        // 7 is the number of PERMISSION_DENIED among the gRPC status codes.
        EXPECT_EQ(warning[0].field("grpcStatusCode"), "7") << c.name;
    }
    // Accepted: the set is what was sent.
    server.clearScripts();
    onService([this] { service->addTranslationLanguage("it-IT"); });
    EXPECT_EQ(translations(), set({ "fr-FR", "it-IT" }));
    // One signal for one accepted change; the refused attempts above have left nothing to catch up
    // on.
    EXPECT_EQ(emitted().size(), 1);
}

TEST_F(TranscriptionServiceTest, MissingInputsAreRecordedInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        // The index is the number of inputs given so far: records[0] is expected with none,
        // records[1] once the channel is set, and so on.
        QStringList records;
    };
    // Each change with nothing set, then channel, then token, then room id.
    const Case cases[] = {
        { "refresh", [this] { service->requestSettings(); },
            { "aborting request settings call due to channel is nullptr",
                "aborting request settings call due to token is empty",
                "aborting request settings call due to room id is empty" } },
        { "active", [this] { service->setActive(true); },
            { "aborting set active call due to channel is nullptr", "aborting set active call due to token is empty",
                "aborting set active call due to room id is empty" } },
        { "available", [this] { service->setAvailable(true); },
            { "aborting setAvailable call due to channel is nullptr",
                "aborting setAvailable call due to token is empty",
                "aborting setAvailable call due to room id is empty" } },
        { "translations", [this] { service->addTranslationLanguage("fr-FR"); },
            { "aborting setTranslationLanguages call due to channel is nullptr",
                "aborting setTranslationLanguages call due to token is empty",
                "aborting setTranslationLanguages call due to room id is empty" } },
        { "override", [this] { service->setUserSpokenLanguageOverrideAllowed(true); },
            { "aborting user spoken language call due to channel is nullptr",
                "aborting set user spoken language override call due to token is empty",
                "aborting set user spoken language override call due to room id is empty",
                "aborting set user spoken language override call due to room spoken language is empty" } },
        { "room language", [this] { service->setRoomSpokenLanguage("de-DE"); },
            { "aborting room spoken call due to channel is nullptr",
                "aborting set room spoken language call due to token is empty",
                "aborting set room spoken language call due to room id is empty" } },
        { "own language", [this] { service->setUserSpokenLanguage("de-DE"); },
            { "aborting setUserSpokenLanguage call due to channel is nullptr",
                "aborting setUserSpokenLanguage call due to token is empty",
                "aborting setUserSpokenLanguage call due to room id is empty",
                "aborting setUserSpokenLanguage call due to user id is empty" } },
    };
    // inputs[step] supplies what records[step] complained about. The last one does nothing, as it
    // follows a fourth record, after which the case ends.
    const std::function<void()> inputs[] = {
        [this] { service->setChannel(channel); },
        [this] { service->setToken(kJoinToken); },
        [this] { service->setRoomId(kRoom); },
        [] {},
    };
    // requestSettings also refuses while the service is disabled, with a record of its own, so the
    // service is enabled before the inputs are examined.
    onService([this] { service->setEnabled(true); });
    for (const Case& c : cases) {
        // Takes back the inputs of the case before, so that each case starts with nothing set.
        onService([this] {
            service->setChannel(nullptr);
            service->setToken({});
            service->setRoomId({});
        });
        // For "override" the rounds run: no channel, no token, no room id, and then no room
        // language. The last is still empty because no settings are ever fetched here; in the same
        // way "own language" ends at the user id, which is never set.
        for (int step = 0; step < c.records.size(); ++step) {
            LogCapture::instance().clear();
            onService(c.change);
            const auto records = LogCapture::instance().withMessage(c.records[step].toStdString());
            ASSERT_EQ(records.size(), 1u) << c.name << " step " << step;
            EXPECT_EQ(records[0].level, flog::ERRO);
            EXPECT_NE(records[0].field("obj"), "");
            onService(inputs[std::min(step, 3)]);
        }
    }
    // After the room id is given the inputs are complete and the countdown starts, but the step
    // stops it, so not even a refresh may show up here.
    EXPECT_TRUE(server.calls().empty());
    // roomIdChanged is recorded without parentheses and is expected from the resets, so the filter
    // looks for "Changed(" to leave it out.
    EXPECT_EQ(emitted().filter("Changed(").size(), 0);
}

TEST_F(TranscriptionServiceTest, FailedCallsKeepTheLastGoodValuesAndPollingGoesOn)
{
    fake.setReply("GetSettings", settingsReply(true, true, "de-DE", true, { "fr-FR" }, { { "me", "it-IT" } }));
    fake.setReply("Languages", languagesReply({ "de-DE" }, { { "de-DE", { "fr-FR" } } }));
    makeReady();
    refresh();
    // From here on the replies differ from the values already held, so a failure path that applied
    // them would show up as signals.
    fake.setReply("GetSettings", settingsReply(false, false, "en-US", false));
    fake.setReply("Languages", languagesReply({}, {}));
    emitted();

    struct Case {
        const char* name;
        const char* method;
        CallScript script;
    };
    CallScript unavailable;
    unavailable.status = grpc::Status(grpc::StatusCode::UNAVAILABLE, "down");
    CallScript backendStatus;
    // The call itself ends with an OK gRPC status; only the trailing metadata reports the failure,
    // and the service must treat it like a failed call.
    backendStatus.trailingMetadata = { { "corvane.status", "1000" } };
    CallScript held;
    // One second longer than the deadline named in the case below, so the client gives up before
    // the reply comes.
    held.replyDelay = 3s;
    const Case cases[] = {
        { "settings unavailable", kGetSettings, unavailable },
        { "settings with a reply status of 1000", kGetSettings, backendStatus },
        { "settings past the 2 s deadline", kGetSettings, held },
    };
    for (const Case& c : cases) {
        server.setScript(c.method, c.script);
        LogCapture::instance().clear();
        server.clearCalls();
        // The interval is armed after a failure too; otherwise one failed call would end the
        // polling.
        EXPECT_EQ(refresh(), 5000) << c.name;
        const auto warning = LogCapture::instance().withMessage("exception on transcription settings");
        ASSERT_EQ(warning.size(), 1u) << c.name;
        EXPECT_EQ(warning[0].level, flog::WARN);
        EXPECT_EQ(warning[0].field("callName"), "GetSettings") << c.name;
        // A failed settings call skips the catalogue.
        EXPECT_TRUE(server.calls(kLanguages).empty()) << c.name;
        EXPECT_EQ(emitted(), QStringList()) << c.name;
        // The script would otherwise stay in force for the next case and for the catalogue checks
        // below.
        server.clearScripts();
    }

    // The catalogue failing keeps what the settings brought.
    server.setScript(kLanguages, unavailable);
    EXPECT_EQ(refresh(), 5000);
    // false comes from the new settings reply, so the settings were applied, while the two
    // catalogue sets below still hold the values of the first refresh.
    EXPECT_EQ(read(&TranscriptionService::available), false);
    EXPECT_EQ(read(&TranscriptionService::transcriptionLanguages), set({ "de-DE" }));
    EXPECT_EQ(read(&TranscriptionService::allTranslationLanguages), set({ "fr-FR" }));
    server.clearScripts();

    // A partial error and an unreadable reply status count as answers.
    for (const char* status : { "5", "abc" }) {
        CallScript odd;
        odd.trailingMetadata = { { "corvane.status", status } };
        server.setScript(kLanguages, odd);
        // The status text doubles as the language, so each round expects a value that the round
        // before cannot have left behind.
        fake.setReply("Languages", languagesReply({ status }, {}));
        refresh();
        EXPECT_EQ(read(&TranscriptionService::transcriptionLanguages), set({ status })) << status;
    }
}

TEST_F(TranscriptionServiceTest, AChangeTheBackendRefusesChangesNothing)
{
    // Available, not active, de-DE, no override: each change below asks for something different
    // from this.
    fake.setReply("GetSettings", settingsReply(true, false, "de-DE", false));
    makeReady();
    refresh();
    emitted();
    CallScript refused;
    refused.status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "no");
    server.setScript(kUpdateSettings, refused);
    server.setScript(kUpdateUserSettings, refused);
    const std::pair<std::function<void()>, const char*> cases[] = {
        { [this] { service->setActive(true); }, "exception on transcription set active call" },
        { [this] { service->setAvailable(false); }, "exception on transcription setAvailable call" },
        { [this] { service->setUserSpokenLanguageOverrideAllowed(true); },
            "exception on transcription set user spoken language override call" },
        { [this] { service->setRoomSpokenLanguage("en-US"); },
            "exception on transcription set room spoken language call" },
        { [this] { service->setUserSpokenLanguage("en-US"); },
            "exception on transcription setUserSpokenLanguage call" },
    };
    for (const auto& [change, message] : cases) {
        LogCapture::instance().clear();
        server.clearCalls();
        onService(change);
        // Counts calls of every method, so a refused setAvailable must not be followed by the
        // refresh that an accepted one brings.
        EXPECT_EQ(server.calls().size(), 1u) << message;
        EXPECT_EQ(LogCapture::instance().count(message), 1u) << message;
    }
    // Covers all five changes at once, since nothing was drained in the loop.
    EXPECT_EQ(emitted(), QStringList());
    EXPECT_EQ(read(&TranscriptionService::roomSpokenLanguage), "de-DE");
    EXPECT_FALSE(read(&TranscriptionService::active));
    EXPECT_TRUE(read(&TranscriptionService::available));
}
