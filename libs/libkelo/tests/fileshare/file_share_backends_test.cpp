// The gRPC backend against the fake file service on a loopback TLS server.
#include "backend/call_fixture.h"
#include "backend/grpc_exception.h"
#include "fake_file_service.h"
#include "file_fixtures.h"
#include "fileshare/file_share_backends.h"
#include "fileshare/file_share_rpc.h"
#include "log_capture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace fixtures;

namespace {

// Full gRPC method paths, as the server records them and as scripts are keyed. The canned replies
// of the fake service take the bare method name instead.
constexpr char kList[] = "/file.v1.FileService/List";
constexpr char kDelete[] = "/file.v1.FileService/Delete";
constexpr char kUpdate[] = "/file.v1.FileService/Update";
constexpr char kRoomInfo[] = "/file.v1.FileService/GetRoomInfo";
constexpr char kCompany[] = "/file.v1.FileService/GetCompanySettings";
constexpr char kRoomSettings[] = "/file.v1.FileService/UpdateRoomSettings";
constexpr char kDownloadUrl[] = "/file.v1.FileService/GenerateDownloadURL";

const QString kRoom = QStringLiteral("2b0c3a4e-0000-4000-8000-000000000001");

// Runs the real backend over the fixture's channel. Canned replies go into files, scripted
// failures into server, and the recorded requests are read back from server.
class FileShareBackendTest : public CallFixture {
protected:
    void SetUp() override { start({ &files }); }

    // Returns a new backend on the shared channel. The admin flag decides whether
    // fetchRoomSettings() also asks for the company settings.
    FileShareGRPCBackend backend(bool admin = false, const QByteArray& token = "join-token")
    {
        return FileShareGRPCBackend(channel, token, kRoom, admin);
    }

    // The one call of |method| since the last clearCalls(), with its deadline checked.
    RecordedCall only(const std::string& method, const std::chrono::system_clock::time_point& before)
    {
        const auto calls = server.calls(method);
        EXPECT_EQ(calls.size(), 1u) << method;
        // The size check above does not stop the function, so this keeps back() off an empty list.
        if (calls.empty())
            return {};
        // Set when the call started, which was before now (the timeout sent is rounded up).
        const auto deadline = std::chrono::duration_cast<std::chrono::milliseconds>(calls.back().deadline - before);
        // The backend allows 2 seconds from the start of a call, but the deadline is measured from
        // before, slightly earlier. The call started at most took later, so the upper bound is
        // 2000 plus took, with 500 ms of slack for rounding. With took at 30 ms, anything above
        // 1500 and up to 2530 ms passes.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - before);
        EXPECT_GT(deadline.count(), 1500) << method;
        EXPECT_LE(deadline.count(), 2000 + took.count() + 500) << method;
        return calls.back();
    }

    LogCapture log;
    FakeFileService files;
};

} // namespace

TEST_F(FileShareBackendTest, EveryOperationSendsItsOneRequest)
{
    // One row per operation: run calls the backend, method is the path that must be hit, and check
    // inspects the request that arrived.
    struct Case {
        const char* name;
        std::function<void(FileShareGRPCBackend&)> run;
        const char* method;
        std::function<void(const RecordedCall&)> check;
    };
    // Captured by reference in the rows below, so it has to outlive the loop that runs them.
    const QStringList ids { "f-1", "f-2" };
    const Case cases[] = {
        { "list", [](FileShareGRPCBackend& b) { b.listFiles(); }, kList,
            [](const RecordedCall& c) {
                EXPECT_EQ(c.request<file::v1::ListRequest>().room_id(), kRoom.toStdString());
            } },
        { "remove", [&](FileShareGRPCBackend& b) { b.removeFiles(ids); }, kDelete,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::DeleteRequest>();
                EXPECT_EQ(r.room_id(), kRoom.toStdString());
                // Guards the indexed reads below. An ASSERT inside a check returns from that
                // lambda only, so the following rows still run.
                ASSERT_EQ(r.file_ids_size(), 2);
                EXPECT_EQ(r.file_ids(0), "f-1");
                EXPECT_EQ(r.file_ids(1), "f-2");
            } },
        { "remove nothing", [](FileShareGRPCBackend& b) { b.removeFiles({}); }, kDelete,
            [](const RecordedCall& c) { EXPECT_EQ(c.request<file::v1::DeleteRequest>().file_ids_size(), 0); } },
        { "access level 2 is wire 3",
            [&](FileShareGRPCBackend& b) {
                // The program's enum and the wire enum number their levels differently, so a plain
                // cast would send the wrong level: 2 here must arrive as 3.
                b.setFileAccessLevel(ids, FileShareAccessLevel::VisibleDownloadableForParticipants);
            },
            kUpdate,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::UpdateRequest>();
                EXPECT_EQ(r.room_id(), kRoom.toStdString());
                // Two ids travel as two updates within a single request, in the order given.
                ASSERT_EQ(r.update_size(), 2);
                for (int i = 0; i < 2; ++i) {
                    const auto& u = r.update(i);
                    EXPECT_EQ(u.file_id(), i == 0 ? "f-1" : "f-2");
                    ASSERT_TRUE(u.has_access_level());
                    EXPECT_EQ(u.access_level(), file::v1::ACCESS_LEVEL_DOWNLOADABLE);
                    // Presence is checked, not the value: the fields that were not meant to change
                    // have to be absent from the update.
                    EXPECT_FALSE(u.has_display_scope());
                    EXPECT_FALSE(u.has_filename());
                    EXPECT_FALSE(u.has_description());
                    EXPECT_FALSE(u.has_subroom_id());
                    EXPECT_FALSE(u.has_category());
                }
            } },
        { "hidden is wire 1",
            [&](FileShareGRPCBackend& b) {
                b.setFileAccessLevel({ "f-1" }, FileShareAccessLevel::HiddenForParticipants);
            },
            kUpdate,
            [](const RecordedCall& c) {
                EXPECT_EQ(c.request<file::v1::UpdateRequest>().update(0).access_level(), file::v1::ACCESS_LEVEL_HIDDEN);
            } },
        { "lobby off", [&](FileShareGRPCBackend& b) { b.displayFilesInLobby(ids, false); }, kUpdate,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::UpdateRequest>();
                ASSERT_EQ(r.update_size(), 2);
                for (const auto& u : r.update()) {
                    EXPECT_FALSE(u.has_access_level());
                    ASSERT_TRUE(u.has_display_scope());
                    // Switching off must send an explicit false. An absent lobby field would also
                    // read as false, so the value alone proves nothing.
                    ASSERT_TRUE(u.display_scope().has_lobby());
                    EXPECT_FALSE(u.display_scope().lobby());
                    EXPECT_FALSE(u.display_scope().has_subroom());
                }
            } },
        { "enable", [](FileShareGRPCBackend& b) { b.setEnabled(true); }, kRoomSettings,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::UpdateRoomSettingsRequest>();
                EXPECT_EQ(r.room_id(), kRoom.toStdString());
                // Each setter fills just its own setting; the other settings stay absent from the
                // request.
                ASSERT_TRUE(r.update().has_enabled());
                EXPECT_TRUE(r.update().enabled());
                EXPECT_FALSE(r.update().has_participants_can_upload());
                EXPECT_FALSE(r.update().has_participants_allowed_access_levels());
                EXPECT_FALSE(r.update().has_default_access_level());
            } },
        { "participants may not upload", [](FileShareGRPCBackend& b) { b.setParticipantsCanUpload(false); },
            kRoomSettings,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::UpdateRoomSettingsRequest>();
                EXPECT_FALSE(r.update().has_enabled());
                // As with the lobby, the false has to be present on the wire and not merely be the
                // default.
                ASSERT_TRUE(r.update().has_participants_can_upload());
                EXPECT_FALSE(r.update().participants_can_upload());
            } },
        { "download address", [](FileShareGRPCBackend& b) { b.generateDownloadUrl("f-ä"); }, kDownloadUrl,
            [](const RecordedCall& c) {
                const auto r = c.request<file::v1::GenerateDownloadURLRequest>();
                EXPECT_EQ(r.room_id(), kRoom.toStdString());
                // The id holds a non-ASCII letter, so this also shows that ids are sent as UTF-8.
                EXPECT_EQ(r.file_id(), "f-ä");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls of the previous row, so the counts below belong to this one.
        server.clearCalls();
        auto b = backend();
        // Taken right before the call, because only() derives its deadline bounds from this
        // moment.
        const auto before = std::chrono::system_clock::now();
        c.run(b);
        const RecordedCall call = only(c.method, before);
        // Counts calls of every method, so a second request to some other method would show up
        // here too.
        EXPECT_EQ(server.calls().size(), 1u);
        EXPECT_EQ(token(call), "join-token");
        // The trace header first, then the token.
        const auto metadata = call.applicationMetadata();
        EXPECT_EQ(metadata.size(), 2u);
        c.check(call);
    }
}

TEST_F(FileShareBackendTest, AnEmptyTokenSendsNoTokenEntry)
{
    auto b = backend(false, QByteArray());
    b.listFiles();
    const auto call = server.lastCall(kList);
    // Ends the test before the dereference below if no call was recorded.
    ASSERT_TRUE(call);
    const auto metadata = call->applicationMetadata();
    EXPECT_EQ(metadata.count("corvane.token"), 0u);
    EXPECT_EQ(metadata.count("traceparent"), 1u);
}

TEST_F(FileShareBackendTest, AnUnknownAccessLevelIsRefusedBeforeSending)
{
    auto b = backend();
    // The values just outside the valid range, one above the highest level and one below the
    // lowest.
    for (int level : { 3, -1 }) {
        try {
            b.setFileAccessLevel({ "f-1" }, static_cast<FileShareAccessLevel::Enum>(level));
            ADD_FAILURE() << level;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), "invalid access level");
            ASSERT_EQ(e.fields().size(), 2u);
            // The exception names the converting function first and the refused number second.
            EXPECT_EQ(e.fields().at(0).value, "toGrpcAccessLevel");
            EXPECT_EQ(e.fields().at(1).key, "accessLevel");
            EXPECT_EQ(e.fields().at(1).value, std::to_string(level));
        }
    }
    // The conversion throws while the request is still being built, so nothing reaches the server.
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(FileShareBackendTest, RoomSettingsAskTheCompanyOnlyForAnAdmin)
{
    file::v1::GetRoomInfoResponse room;
    // enabled and active differ on purpose: the result must come from active, as the check for
    // settings.enabled shows.
    room.mutable_settings()->set_enabled(false);
    room.mutable_settings()->set_active(true);
    room.mutable_settings()->set_http_upload_url("https://upload.example.invalid/ü");
    room.mutable_settings()->set_participants_can_upload(true);
    // Larger than 32 bits can hold, so a narrowing conversion on the way would be noticed.
    room.mutable_limits()->set_remaining_total_bytes(5'000'000'000);
    room.mutable_limits()->set_remaining_files(7);
    files.setReply("GetRoomInfo", room);

    // Without the admin flag there is a single call, and canChangeEnabled stays false.
    FileShareRoomSettings settings = backend(false).fetchRoomSettings();
    EXPECT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(server.calls(kRoomInfo).size(), 1u);
    EXPECT_EQ(server.calls(kRoomInfo).at(0).request<file::v1::GetRoomInfoRequest>().room_id(), kRoom.toStdString());
    EXPECT_FALSE(settings.canChangeEnabled);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.uploadUrl, QString::fromUtf8("https://upload.example.invalid/ü"));
    EXPECT_TRUE(settings.participantsCanUpload);
    EXPECT_EQ(settings.remainingTotalBytes, 5'000'000'000);
    EXPECT_EQ(settings.remainingFiles, 7);

    struct Company {
        file::v1::Active active;
        bool canChange;
    };
    // The two forced states take the choice away from the admin. The defaults and the unspecified
    // state leave it open.
    for (const Company& c : { Company { file::v1::ACTIVE_UNSPECIFIED, true },
             Company { file::v1::ACTIVE_FORCE_ON, false }, Company { file::v1::ACTIVE_DEFAULT_ON, true },
             Company { file::v1::ACTIVE_DEFAULT_OFF, true }, Company { file::v1::ACTIVE_FORCE_OFF, false } }) {
        file::v1::GetCompanySettingsResponse company;
        company.set_active(c.active);
        // Replaces the company reply for each state, while the room reply set above stays in
        // place.
        files.setReply("GetCompanySettings", company);
        server.clearCalls();
        settings = backend(true).fetchRoomSettings();
        EXPECT_EQ(settings.canChangeEnabled, c.canChange) << c.active;
        EXPECT_TRUE(settings.enabled);
        // Guards the at(1) below. The company is asked first and the room second.
        ASSERT_EQ(server.calls().size(), 2u);
        EXPECT_EQ(server.calls().at(0).method, kCompany);
        // A protobuf message with no field set serializes to zero bytes, so the company request
        // carries no room id.
        EXPECT_EQ(server.calls().at(0).requests.at(0), "");
        EXPECT_EQ(server.calls().at(1).method, kRoomInfo);
    }
}

TEST_F(FileShareBackendTest, AReplyWithoutSettingsOrLimitsReadsAsDefaults)
{
    files.setReply("GetRoomInfo", file::v1::GetRoomInfoResponse());
    // Protobuf returns a default instance for an absent submessage, so missing settings and limits
    // need no special case and give a default FileShareRoomSettings.
    EXPECT_EQ(backend().fetchRoomSettings(), FileShareRoomSettings());
}

TEST_F(FileShareBackendTest, AFailedCompanyCallMakesNoRoomCall)
{
    CallScript refused;
    refused.status = grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "no");
    server.setScript(kCompany, refused);
    auto b = backend(true);
    // The company call comes first, and its exception leaves fetchRoomSettings() before the room
    // is asked. No partly filled settings are returned.
    EXPECT_THROW(b.fetchRoomSettings(), GRPCException);
    EXPECT_EQ(server.calls(kRoomInfo).size(), 0u);
}

TEST_F(FileShareBackendTest, BadFilesAreDroppedOneByOne)
{
    file::v1::ListResponse list;
    *list.add_files() = wireFile("f-1", "a.txt");
    // Five files are sent. The second lacks an id and the fourth lacks a category; each is dropped
    // with a logged error, and the three others keep their order.
    file::v1::File bad = wireFile("", "b.txt");
    *list.add_files() = bad;
    *list.add_files() = wireFile("f-3", "c.txt");
    file::v1::File badCategory = wireFile("f-4", "d.txt");
    badCategory.set_category(file::v1::CATEGORY_UNSPECIFIED);
    *list.add_files() = badCategory;
    *list.add_files() = wireFile("f-1", "a2.txt");
    files.setReply("List", list);

    const QList<FileShareInfo> got = backend().listFiles();
    // A repeated id is passed on as sent; the polling service merges it.
    EXPECT_EQ(idsOf(got), (QStringList { "f-1", "f-3", "f-1" }));
    // Matched by prefix because the text of the parse exception follows it in the same message.
    const auto errors = startingWith(log, "failed to parse file from backend: ");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.at(0).level, flog::ERRO);
    EXPECT_EQ(errors.at(0).field("id"), "");
    // The field called name holds the name of the empty input field, not the file's name, which
    // was "b.txt".
    EXPECT_EQ(errors.at(0).field("name"), "id");
    EXPECT_EQ(errors.at(0).message, "failed to parse file from backend: input field is empty");
    EXPECT_EQ(errors.at(1).field("id"), "f-4");
    // The category is logged as its wire number.
    EXPECT_EQ(errors.at(1).field("category"), "0");
}

TEST_F(FileShareBackendTest, DownloadAddressIsReadAndMayBeEmpty)
{
    file::v1::GenerateDownloadURLResponse reply;
    reply.set_http_download_url("https://files.example.invalid/f-1?sig=1");
    files.setReply("GenerateDownloadURL", reply);
    EXPECT_EQ(backend().generateDownloadUrl("f-1"), "https://files.example.invalid/f-1?sig=1");

    // A reply without an address is no error: the caller gets an empty string and has to check for
    // it.
    files.setReply("GenerateDownloadURL", file::v1::GenerateDownloadURLResponse());
    EXPECT_EQ(backend().generateDownloadUrl("f-1"), QString());
}

TEST_F(FileShareBackendTest, FailuresLeaveAsGrpcExceptions)
{
    CallScript failing;
    failing.status = grpc::Status(grpc::StatusCode::UNAVAILABLE, "down");
    // The default script answers every method here, since no method has a script of its own.
    server.setDefaultScript(failing);
    auto b = backend();
    // Storing them as void() lets operations with and without a result share one list.
    const std::function<void()> operations[] = {
        [&] { b.listFiles(); },
        [&] { b.removeFiles({ "f-1" }); },
        [&] { b.setFileAccessLevel({ "f-1" }, FileShareAccessLevel::HiddenForParticipants); },
        [&] { b.displayFilesInLobby({ "f-1" }, true); },
        [&] { b.setParticipantsCanUpload(true); },
        [&] { b.setEnabled(false); },
        [&] { b.fetchRoomSettings(); },
        [&] { b.generateDownloadUrl("f-1"); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            // Does not leave the test, so the remaining operations are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const GRPCException& e) {
            EXPECT_STREQ(e.serviceName, "file.v1.FileService");
            EXPECT_EQ(e.grpcStatusCode, int(grpc::StatusCode::UNAVAILABLE));
            // In seconds, the same limit that only() checks from the server's side.
            EXPECT_EQ(e.timeout, 2u);
        }
    }
    // Eight operations make eight calls: a failed call is not repeated, and fetchRoomSettings()
    // makes just one because this backend is no admin's.
    EXPECT_EQ(server.calls().size(), 8u);
}
