// Conventions over the schema files of the room-state, room, user, meeting,
// toolbox, transcription and file services: file shapes and imports, the
// access and reply blocks, and the proto3 rules checked over every message.
#include "file/v1/file.pb.h"
#include "meetingService/meeting.pb.h"
#include "roomService/roomService.pb.h"
#include "roomStateService/roomStateService.pb.h"
#include "schema_checks.h"
#include "toolboxService/internal.pb.h"
#include "transcriptionService/transcriptionService.pb.h"
#include "userService/userService.pb.h"

#include <gtest/gtest.h>

using google::protobuf::FileDescriptor;

namespace {

struct Shape {
    const FileDescriptor* file;
    std::string name;
    std::string package;
    std::vector<std::string> imports;
    int messages;
    int enums;
};

std::vector<Shape> shapes()
{
    const std::string accessInfo = "common/accessInfo.proto";
    const std::string replyInfo = "common/replyInfo.proto";
    const std::string annotations = "google/api/annotations.proto";
    const std::string constraints = "constraints/constraints.proto";
    const std::string timestamp = "google/protobuf/timestamp.proto";
    return {
        { roomStateService::RoomInfo::descriptor()->file(), "roomStateService/roomStateService.proto",
            "roomStateService",
            { accessInfo, replyInfo, "common/permissions.proto", "common/userState.proto", "common/userSource.proto",
                annotations },
            15, 0 },
        { roomService::RoomInfo::descriptor()->file(), "roomService/roomService.proto", "roomService",
            { accessInfo, replyInfo, "common/room.proto", "common/permissions.proto", "common/userState.proto",
                annotations },
            29, 1 },
        { user::UserListRequest::descriptor()->file(), "userService/userService.proto", "user",
            { accessInfo, "common/user.proto", replyInfo, "authService/authenticationService.proto", annotations }, 12,
            0 },
        { meetingService::Meeting::descriptor()->file(), "meetingService/meeting.proto", "meetingService",
            { accessInfo, replyInfo, "roomStateService/roomStateService.proto", constraints, annotations, timestamp,
                "google/protobuf/wrappers.proto", "google/protobuf/duration.proto" },
            21, 2 },
        { toolboxService::Card::descriptor()->file(), "toolboxService/internal.proto", "toolboxService",
            { accessInfo, replyInfo }, 4, 3 },
        { transcriptionService::Status::descriptor()->file(), "transcriptionService/transcriptionService.proto",
            "transcriptionService", { accessInfo, replyInfo, annotations }, 15, 1 },
        { file::v1::File::descriptor()->file(), "file/v1/file.proto", "file.v1", { timestamp, constraints }, 31, 3 },
    };
}

std::vector<const FileDescriptor*> files()
{
    std::vector<const FileDescriptor*> out;
    for (const auto& shape : shapes())
        out.push_back(shape.file);
    return out;
}

} // namespace

TEST(RoomFileSchemaConventions, FilesHaveTheirPackagesImportsAndContents)
{
    for (const auto& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const auto* file = shape.file;
        EXPECT_EQ(file->name(), shape.name);
        EXPECT_EQ(file->package(), shape.package);
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
        std::vector<std::string> imports;
        for (int i = 0; i < file->dependency_count(); ++i)
            imports.push_back(file->dependency(i)->name());
        EXPECT_EQ(imports, shape.imports);
        EXPECT_EQ(file->message_type_count(), shape.messages);
        EXPECT_EQ(file->enum_type_count(), shape.enums);
        EXPECT_EQ(file->service_count(), 1);
        EXPECT_EQ(file->options().ByteSizeLong(), 0u) << "no file option is set";
    }
}

TEST(RoomFileSchemaConventions, AccessAndReplyBlocksAreDeprecatedFieldOne)
{
    int accessBlocks = 0;
    int replyBlocks = 0;
    for (const auto* file : files()) {
        for (int m = 0; m < file->message_type_count(); ++m) {
            const auto* message = file->message_type(m);
            SCOPED_TRACE(message->full_name());
            for (int f = 0; f < message->field_count(); ++f) {
                const auto* field = message->field(f);
                if (field->type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE)
                    continue;
                const auto& type = field->message_type()->full_name();
                if (type != "common.AccessInfo" && type != "common.ReplyInfo")
                    continue;
                EXPECT_EQ(field->number(), 1);
                EXPECT_EQ(field->name(), type == "common.AccessInfo" ? "accessInfo" : "replyInfo");
                EXPECT_TRUE(field->options().deprecated());
                ++(type == "common.AccessInfo" ? accessBlocks : replyBlocks);
            }
        }
    }
    // room-state 5 + 5, room 9 + 9, user 3 + 3, meeting 9 + 9, toolbox 1 + 1, transcription 5 + 5
    EXPECT_EQ(accessBlocks, 32);
    EXPECT_EQ(replyBlocks, 32);
}

TEST(RoomFileSchemaConventions, EveryMessageFollowsTheProto3Rules) { schemachecks::checkAllMessages(files()); }
