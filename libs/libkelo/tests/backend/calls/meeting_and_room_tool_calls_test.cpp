// The meeting, transcription and toolbox calls on the wire.
#include "backend/call_fixture.h"
#include "fake_meeting_service.h"
#include "fake_toolbox_service.h"
#include "fake_transcription_service.h"
#include "backend/calls/meeting_service_calls.h"
#include "backend/calls/toolbox_service_calls.h"
#include "backend/calls/transcription_service_calls.h"

using namespace testsupport;

namespace {

class RoomToolCalls : public CallFixture {
protected:
    void SetUp() override { start({ &meetings, &transcription, &toolbox }); }

    FakeMeetingService meetings;
    FakeTranscriptionService transcription;
    FakeToolboxService toolbox;
};

constexpr char kUpdateSettings[] = "/transcriptionService.TranscriptionService/UpdateSettings";

} // namespace

TEST_F(RoomToolCalls, MeetingCallsCarryTheLoginToken)
{
    const QByteArray login("login");
    auto call = run<meetingService::ListRPC>("/meetingService.meeting/List", 10, login);
    EXPECT_EQ(lastCallName, "List");
    EXPECT_EQ(token(call), login);
    EXPECT_EQ(call.requests.at(0), "");

    call = run<meetingService::CanCreateRPC>("/meetingService.meeting/CanCreate", 2, login);
    EXPECT_EQ(lastCallName, "CanCreate");
    EXPECT_EQ(token(call), login);

    call = run<meetingService::GetCreateLinkRPC>("/meetingService.meeting/GetCreateLink", 2, login);
    EXPECT_EQ(lastCallName, "GetCreateLink");

    call = run<meetingService::CancelRPC>("/meetingService.meeting/Cancel", 2, login, QString("m-1"));
    EXPECT_EQ(lastCallName, "Cancel");
    EXPECT_EQ(token(call), login);
    const auto cancel = call.request<meetingService::CancelRequest>();
    EXPECT_EQ(cancel.id(), "m-1");
    EXPECT_TRUE(cancel.reason().empty());
    EXPECT_FALSE(cancel.skipnotification());

    call = run<meetingService::GetEditLinkRPC>("/meetingService.meeting/GetEditLink", 2, login, QString("m-1"));
    EXPECT_EQ(lastCallName, "GetEditLink");
    EXPECT_EQ(call.request<meetingService::GetEditLinkRequest>().id(), "m-1");

    meetingService::GetCreateLinkReply link;
    link.set_createlink("https://example.invalid/new");
    meetings.setReply("GetCreateLink", link);
    EXPECT_EQ(meetingService::GetCreateLinkRPC(channel, login).reply.createlink(), "https://example.invalid/new");
}

TEST_F(RoomToolCalls, TranscriptionSettersSendOnePresentPart)
{
    namespace ts = transcriptionService;
    const QByteArray join("join");
    const QString room("room-1");

    auto call = run<ts::GetSettingsRPC>("/transcriptionService.TranscriptionService/GetSettings", 2, join, room);
    EXPECT_EQ(lastCallName, "GetSettings");
    EXPECT_EQ(token(call), join);
    EXPECT_EQ(call.request<ts::GetSettingsRequest>().roomid(), "room-1");

    call = run<ts::LanguagesRPC>("/transcriptionService.TranscriptionService/Languages", 2, join, room);
    EXPECT_EQ(lastCallName, "Languages");
    EXPECT_EQ(call.request<ts::LanguagesRequest>().roomid(), "room-1");
    EXPECT_EQ(call.request<ts::LanguagesRequest>().provider(), 0);

    // Which part each setter sends, by field number: status 3, translations 4, spokenLanguage 5, active 6.
    const auto presentParts = [](const ts::UpdateSettingsRequest& request) {
        std::vector<int> parts;
        if (request.has_status())
            parts.push_back(3);
        if (request.has_translations())
            parts.push_back(4);
        if (request.has_spokenlanguage())
            parts.push_back(5);
        if (request.has_active())
            parts.push_back(6);
        return parts;
    };

    call = run<ts::SetStatusRPC>(kUpdateSettings, 2, join, room, false);
    EXPECT_EQ(lastCallName, "UpdateSettings");
    EXPECT_EQ(token(call), join);
    auto update = call.request<ts::UpdateSettingsRequest>();
    EXPECT_EQ(update.roomid(), "room-1");
    EXPECT_EQ(presentParts(update), std::vector<int> { 3 });
    EXPECT_FALSE(update.status().enabled());

    call = run<ts::SetActiveRPC>(kUpdateSettings, 2, join, room, true);
    update = call.request<ts::UpdateSettingsRequest>();
    EXPECT_EQ(presentParts(update), std::vector<int> { 6 });
    EXPECT_TRUE(update.active().active());

    call = run<ts::SetTranslationRPC>(kUpdateSettings, 2, join, room, QSet<QString>());
    update = call.request<ts::UpdateSettingsRequest>();
    EXPECT_EQ(presentParts(update), std::vector<int> { 4 });
    EXPECT_EQ(update.translations().languages_size(), 0);

    call = run<ts::SetTranslationRPC>(kUpdateSettings, 2, join, room, QSet<QString> { "de", "fr" });
    update = call.request<ts::UpdateSettingsRequest>();
    std::vector<std::string> languages(
        update.translations().languages().begin(), update.translations().languages().end());
    std::sort(languages.begin(), languages.end());
    EXPECT_EQ(languages, (std::vector<std::string> { "de", "fr" }));

    call = run<ts::SetRoomSpokenLanguageRPC>(kUpdateSettings, 2, join, room, true, QString("en"));
    update = call.request<ts::UpdateSettingsRequest>();
    EXPECT_EQ(presentParts(update), std::vector<int> { 5 });
    EXPECT_EQ(update.spokenlanguage().default_(), "en");
    EXPECT_TRUE(update.spokenlanguage().allowuseroverride());

    call = run<ts::SetUserSpokenLanguageRPC>("/transcriptionService.TranscriptionService/UpdateUserSettings", 2, join,
        room, QString("user-1"), QString("es"));
    EXPECT_EQ(lastCallName, "UpdateUserSettings");
    const auto user = call.request<ts::UpdateUserSettingsRequest>();
    EXPECT_EQ(user.roomid(), "room-1");
    EXPECT_EQ(user.userid(), "user-1");
    ASSERT_TRUE(user.has_settings());
    EXPECT_EQ(user.settings().spokenlanguage(), "es");
}

TEST_F(RoomToolCalls, ToolboxList)
{
    const auto call = run<toolboxService::ListToolsRPC>(
        "/toolboxService.internal/ListTools", 2, QByteArray("join"), QString("room-1"), QString("de_DE"));
    EXPECT_EQ(lastCallName, "ListTools");
    EXPECT_EQ(token(call), "join");
    const auto request = call.request<toolboxService::ListToolsRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.locale(), "de_DE");
}
