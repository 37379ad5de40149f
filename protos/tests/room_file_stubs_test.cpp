// The client stubs of the room-state, room, user, meeting, toolbox, transcription
// and file services: which method paths a new stub registers with its channel,
// and the calls that reach a fake backend over TLS.
#include "fake_file_service.h"
#include "fake_meeting_service.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_toolbox_service.h"
#include "fake_transcription_service.h"
#include "fake_user_service.h"
#include "google/api/annotations.pb.h"
#include "grpc_test_server.h"
#include "schema_checks.h"

#include <grpcpp/impl/channel_interface.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using schemachecks::rpc;
using schemachecks::RpcCase;

namespace {

// A channel that only notes the method paths that stubs register with it.
class RegistrationRecorder final : public grpc::ChannelInterface {
public:
    std::vector<std::string> paths;

    grpc_connectivity_state GetState(bool) override { return GRPC_CHANNEL_IDLE; }

private:
    void* RegisterMethod(const char* method) override
    {
        paths.emplace_back(method);
        return nullptr;
    }
    grpc::internal::Call CreateCall(
        const grpc::internal::RpcMethod&, grpc::ClientContext*, grpc::CompletionQueue*) override
    {
        return {};
    }
    void PerformOpsOnCall(grpc::internal::CallOpSetInterface*, grpc::internal::Call*) override { }
    void NotifyOnStateChangeImpl(grpc_connectivity_state, gpr_timespec, grpc::CompletionQueue*, void*) override { }
    bool WaitForStateChangeImpl(grpc_connectivity_state, gpr_timespec) override { return false; }
};

template <typename Service> std::vector<std::string> registeredPaths()
{
    const auto recorder = std::make_shared<RegistrationRecorder>();
    const auto stub = Service::NewStub(recorder);
    return recorder->paths;
}

std::vector<std::string> pathsOf(const std::vector<RpcCase>& cases)
{
    std::vector<std::string> paths;
    for (const auto& rpcCase : cases)
        paths.push_back(rpcCase.path);
    return paths;
}

class RoomFileStubs : public testing::Test {
protected:
    void SetUp() override
    {
        for (grpc::Service* service : std::initializer_list<grpc::Service*> {
                 &roomState, &room, &users, &meetings, &toolbox, &transcription, &files })
            server.addService(service);
        server.start();
    }

    testsupport::FakeRoomStateService roomState;
    testsupport::FakeRoomService room;
    testsupport::FakeUserService users;
    testsupport::FakeMeetingService meetings;
    testsupport::FakeToolboxService toolbox;
    testsupport::FakeTranscriptionService transcription;
    testsupport::FakeFileService files;
    testsupport::GrpcTestServer server;
};

} // namespace

TEST_F(RoomFileStubs, RoomStateService)
{
    namespace rs = roomStateService;
    using S = rs::roomStateService;
    const std::vector<RpcCase> cases {
        rpc<S>("/roomStateService.roomStateService/Status", "/status", &S::Stub::Status),
        rpc<S>("/roomStateService.roomStateService/Permissions", "/permissions", &S::Stub::Permissions),
        rpc<S>("/roomStateService.roomStateService/UserState", "/userState", &S::Stub::UserState),
        rpc<S>("/roomStateService.roomStateService/UpdateOption", "/updateOption", &S::Stub::UpdateOption),
        rpc<S>("/roomStateService.roomStateService/GetOptions", "/getOptions", &S::Stub::GetOptions),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("roomStateService.roomStateService", cases, server);
    schemachecks::checkTrailersAndDeadline(cases[0], server);
}

TEST_F(RoomFileStubs, RoomService)
{
    namespace rm = roomService;
    using S = rm::roomService;
    const std::vector<RpcCase> cases {
        rpc<S>("/roomService.roomService/Create", "/create", &S::Stub::Create),
        rpc<S>("/roomService.roomService/Update", "/update", &S::Stub::Update),
        rpc<S>("/roomService.roomService/List", "/list", &S::Stub::List),
        rpc<S>("/roomService.roomService/Destroy", "/destroy", &S::Stub::Destroy),
        rpc<S>("/roomService.roomService/Status", "/status", &S::Stub::Status),
        rpc<S>("/roomService.roomService/Permissions", "/permissions", &S::Stub::Permissions),
        rpc<S>("/roomService.roomService/CreateJoinLink", "/createJoinLink", &S::Stub::CreateJoinLink),
        rpc<S>("/roomService.roomService/Sort", "/sort", &S::Stub::Sort),
        rpc<S>("/roomService.roomService/AvailableTypes", "/availableTypes", &S::Stub::AvailableTypes),
        rpc<S>("/roomService.roomService/CheckPasscode", "", &S::Stub::CheckPasscode),
        rpc<S>("/roomService.roomService/GetPasscode", "", &S::Stub::GetPasscode),
        rpc<S>("/roomService.roomService/RegeneratePasscode", "", &S::Stub::RegeneratePasscode),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("roomService.roomService", cases, server);

    // The single-room fetch as the client makes it, answered by the fake.
    rm::RoomListReply scripted;
    (*scripted.mutable_rooms())["a"].set_displayname("Lobby");
    room.setReply("List", scripted);
    rm::RoomListRequest request;
    request.set_limit(1);
    request.add_skipflags(rm::SKIP_METADATA);
    request.add_skipflags(rm::SKIP_OTHER_PERMISSIONS);
    request.add_skipflags(rm::SKIP_UNJOINABLE);
    request.add_filterroomids("a");
    rm::RoomListReply reply;
    auto context = schemachecks::clientContext();
    ASSERT_TRUE(S::NewStub(server.createChannel())->List(context.get(), request, &reply).ok());
    EXPECT_EQ(reply.rooms().at("a").displayname(), "Lobby");
    const auto call = server.lastCall("/roomService.roomService/List");
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(schemachecks::hex(call->requests.at(0)),
        schemachecks::hex(schemachecks::bytes("68 01 7A 03 01 00 03 92 03 01 61")));
}

TEST_F(RoomFileStubs, UserService)
{
    using S = user::UserService;
    const std::vector<RpcCase> cases {
        rpc<S>("/user.UserService/userList", "/list", &S::Stub::userList),
        rpc<S>("/user.UserService/userUpdate", "/update", &S::Stub::userUpdate),
        rpc<S>("/user.UserService/userDestroy", "/destroy", &S::Stub::userDestroy),
        rpc<S>("/user.UserService/userProfileUpdate", "/updateProfile", &S::Stub::userProfileUpdate),
        rpc<S>("/user.UserService/userGetLocale", "/getLocale", &S::Stub::userGetLocale),
        rpc<S>("/user.UserService/userInvite", "/invite", &S::Stub::userInvite),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("user.UserService", cases, server);
    EXPECT_TRUE(user::UserListRequest::descriptor()
                    ->file()
                    ->service(0)
                    ->FindMethodByName("userInvite")
                    ->options()
                    .deprecated());
}

TEST_F(RoomFileStubs, MeetingService)
{
    using S = meetingService::meeting;
    const std::vector<RpcCase> cases {
        rpc<S>("/meetingService.meeting/CanCreate", "/canCreate", &S::Stub::CanCreate),
        rpc<S>("/meetingService.meeting/GetCreateLink", "/getCreateLink", &S::Stub::GetCreateLink),
        rpc<S>("/meetingService.meeting/GetEditLink", "/getEditLink", &S::Stub::GetEditLink),
        rpc<S>("/meetingService.meeting/Get", "/get", &S::Stub::Get),
        rpc<S>("/meetingService.meeting/List", "/list", &S::Stub::List),
        rpc<S>("/meetingService.meeting/Create", "/create", &S::Stub::Create),
        rpc<S>("/meetingService.meeting/Update", "/update", &S::Stub::Update),
        rpc<S>("/meetingService.meeting/Cancel", "/cancel", &S::Stub::Cancel),
        rpc<S>("/meetingService.meeting/CanJoin", "/canJoin", &S::Stub::CanJoin),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("meetingService.meeting", cases, server);
}

TEST_F(RoomFileStubs, ToolboxService)
{
    using S = toolboxService::internal;
    const std::vector<RpcCase> cases {
        rpc<S>("/toolboxService.internal/ListTools", "", &S::Stub::ListTools),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("toolboxService.internal", cases, server);
}

TEST_F(RoomFileStubs, TranscriptionService)
{
    using S = transcriptionService::TranscriptionService;
    const std::string base = "/transcriptionService.TranscriptionService/";
    const std::vector<RpcCase> cases {
        rpc<S>(base + "UpdateSettings", "/updateSettings", &S::Stub::UpdateSettings),
        rpc<S>(base + "GetSettings", "/getSettings", &S::Stub::GetSettings),
        rpc<S>(base + "UpdateUserSettings", "/updateUserSettings", &S::Stub::UpdateUserSettings),
        rpc<S>(base + "Languages", "/languages", &S::Stub::Languages),
        rpc<S>(base + "SetProvider", "/setProvider", &S::Stub::SetProvider),
    };
    EXPECT_EQ(registeredPaths<S>(), pathsOf(cases));
    schemachecks::checkStubs("transcriptionService.TranscriptionService", cases, server);
}

TEST_F(RoomFileStubs, FileServiceUnaryCalls)
{
    using S = file::v1::FileService;
    const std::string base = "/file.v1.FileService/";
    const std::vector<RpcCase> unary {
        rpc<S>(base + "GenerateDownloadURL", "", &S::Stub::GenerateDownloadURL),
        rpc<S>(base + "List", "", &S::Stub::List),
        rpc<S>(base + "Delete", "", &S::Stub::Delete),
        rpc<S>(base + "Update", "", &S::Stub::Update),
        rpc<S>(base + "GetRoomInfo", "", &S::Stub::GetRoomInfo),
        rpc<S>(base + "UpdateRoomSettings", "", &S::Stub::UpdateRoomSettings),
        rpc<S>(base + "GetCompanySettings", "", &S::Stub::GetCompanySettings),
        rpc<S>(base + "UpdateCompanySettings", "", &S::Stub::UpdateCompanySettings),
    };
    auto expected = pathsOf(unary);
    expected.insert(expected.begin(), { base + "Upload", base + "Download" });
    EXPECT_EQ(registeredPaths<S>(), expected);

    const auto* service = file::v1::Chunk::descriptor()->file()->service(0);
    ASSERT_EQ(service->method_count(), 10);
    const auto channel = server.createChannel();
    for (size_t i = 0; i < unary.size(); ++i) {
        const auto* method = service->method(static_cast<int>(i) + 2);
        SCOPED_TRACE(method->full_name());
        EXPECT_EQ(base + method->name(), unary[i].path);
        EXPECT_FALSE(method->client_streaming() || method->server_streaming());
        EXPECT_FALSE(method->options().HasExtension(google::api::http));
        auto context = schemachecks::clientContext();
        EXPECT_TRUE(unary[i].call(channel, context.get()).ok());
    }
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), unary.size());
    for (size_t i = 0; i < unary.size(); ++i)
        EXPECT_EQ(calls[i].method, unary[i].path);
    // The company settings request has no fields: nothing but the empty message goes out.
    EXPECT_EQ(calls[6].requests, std::vector<std::string> { std::string() });
}

TEST_F(RoomFileStubs, FileServiceStreams)
{
    namespace fv = file::v1;
    const auto* service = fv::Chunk::descriptor()->file()->service(0);
    EXPECT_TRUE(service->FindMethodByName("Upload")->client_streaming());
    EXPECT_FALSE(service->FindMethodByName("Upload")->server_streaming());
    EXPECT_FALSE(service->FindMethodByName("Download")->client_streaming());
    EXPECT_TRUE(service->FindMethodByName("Download")->server_streaming());

    const auto stub = fv::FileService::NewStub(server.createChannel());

    // Upload: many requests, one reply.
    fv::UploadResponse scripted;
    scripted.set_file_id("new-file");
    files.setReply("Upload", scripted);
    fv::UploadResponse uploaded;
    auto uploadContext = schemachecks::clientContext();
    auto writer = stub->Upload(uploadContext.get(), &uploaded);
    fv::UploadRequest start;
    start.mutable_start()->set_filename("a.txt");
    start.mutable_start()->set_filesize_bytes(4);
    ASSERT_TRUE(writer->Write(start));
    for (const char* piece : { "ab", "cd" }) {
        fv::UploadRequest chunk;
        chunk.mutable_chunk()->set_data(piece);
        ASSERT_TRUE(writer->Write(chunk));
    }
    ASSERT_TRUE(writer->WritesDone());
    ASSERT_TRUE(writer->Finish().ok());
    EXPECT_EQ(uploaded.file_id(), "new-file");
    const auto upload = server.lastCall("/file.v1.FileService/Upload");
    ASSERT_TRUE(upload.has_value());
    ASSERT_EQ(upload->requests.size(), 3u);
    EXPECT_EQ(upload->request<fv::UploadRequest>(0).start().filename(), "a.txt");
    EXPECT_EQ(upload->request<fv::UploadRequest>(2).chunk().data(), "cd");

    // Download: one request, many replies.
    files.setDownloadChunks({ "12", "34", "5" });
    fv::DownloadRequest request;
    request.set_file_id("f");
    auto downloadContext = schemachecks::clientContext();
    auto reader = stub->Download(downloadContext.get(), request);
    std::string content;
    fv::DownloadResponse response;
    int messages = 0;
    while (reader->Read(&response)) {
        content += response.chunk().data();
        ++messages;
    }
    ASSERT_TRUE(reader->Finish().ok());
    EXPECT_EQ(messages, 3);
    EXPECT_EQ(content, "12345");
    const auto download = server.lastCall("/file.v1.FileService/Download");
    ASSERT_TRUE(download.has_value());
    ASSERT_EQ(download->requests.size(), 1u);
    EXPECT_EQ(download->request<fv::DownloadRequest>().file_id(), "f");
}
