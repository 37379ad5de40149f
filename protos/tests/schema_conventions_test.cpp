// Conventions over all schema files of the common, authentication, company and
// error-report services: file shapes and imports, validation rules, deprecation marks.
#include "authService/accountStatus.pb.h"
#include "authService/authenticationService.pb.h"
#include "authServiceV2/authService.pb.h"
#include "common/accessInfo.pb.h"
#include "common/accessToken.pb.h"
#include "common/chat.pb.h"
#include "common/company.pb.h"
#include "common/feature_state.pb.h"
#include "common/media_stream_content.pb.h"
#include "common/permissions.pb.h"
#include "common/plans.pb.h"
#include "common/replyInfo.pb.h"
#include "common/room.pb.h"
#include "common/tovrik.pb.h"
#include "common/user.pb.h"
#include "common/userSource.pb.h"
#include "common/userState.pb.h"
#include "companyService/companyService.pb.h"
#include "companyService/settingsService.pb.h"
#include "constraints/constraints.pb.h"
#include "errorService/errorService.pb.h"
#include "schema_checks.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using google::protobuf::FileDescriptor;
using schemachecks::FileShape;

namespace {

// The table the tests below walk through, built on the first call and returned by reference
// afterwards. Reaching a file through generated code pairs a real descriptor with the shape
// written here by hand; files that declare only enums are reached through the enum's descriptor
// function.
const std::vector<std::pair<const FileDescriptor*, FileShape>>& files()
{
    // These names must be initialised before the table, which copies them into its entries.
    static const std::string timestamp = "google/protobuf/timestamp.proto";
    static const std::string annotations = "google/api/annotations.proto";
    static const std::string constraints = "constraints/constraints.proto";
    // A shape reads as name, package, imports in their declared order, then the numbers of
    // top-level messages, enums and services. The entry for common/room.proto therefore expects
    // four imports, 4 messages, 3 enums and no service. Adding a message or an import to a schema
    // file means changing its entry here.
    static const std::vector<std::pair<const FileDescriptor*, FileShape>> all = {
        { common::AccessInfo::descriptor()->file(), { "common/accessInfo.proto", "common", {}, 1, 0, 0 } },
        { common::AccessToken::descriptor()->file(), { "common/accessToken.proto", "common", {}, 1, 1, 0 } },
        { common::ReplyInfo::descriptor()->file(), { "common/replyInfo.proto", "common", {}, 2, 1, 0 } },
        { common::Permissions::descriptor()->file(), { "common/permissions.proto", "common", {}, 1, 3, 0 } },
        { common::FeatureState_descriptor()->file(), { "common/feature_state.proto", "common", {}, 0, 1, 0 } },
        { common::Room::descriptor()->file(),
            { "common/room.proto", "common",
                { "common/permissions.proto", "common/feature_state.proto", constraints, timestamp }, 4, 3, 0 } },
        { common::User::descriptor()->file(), { "common/user.proto", "common", { constraints }, 3, 0, 0 } },
        { common::Company::descriptor()->file(),
            { "common/company.proto", "common", { "common/plans.proto", "google/protobuf/wrappers.proto", constraints },
                2, 0, 0 } },
        { common::ChatMessage::descriptor()->file(),
            { "common/chat.proto", "common", { "common/accessInfo.proto", "common/replyInfo.proto" }, 6, 1, 0 } },
        { common::Plan_descriptor()->file(), { "common/plans.proto", "common", {}, 0, 1, 0 } },
        { common::UserSource_descriptor()->file(), { "common/userSource.proto", "common", {}, 0, 1, 0 } },
        { common::UserState_descriptor()->file(), { "common/userState.proto", "common", {}, 0, 1, 0 } },
        { common::StreamContentType_descriptor()->file(),
            { "common/media_stream_content.proto", "common", {}, 0, 1, 0 } },
        { common::TrackingInfo::descriptor()->file(), { "common/tovrik.proto", "common", {}, 1, 0, 0 } },
        { constraints::Validation::descriptor()->file(),
            { constraints, "constraints", { "google/protobuf/descriptor.proto" }, 1, 0, 0 } },
        { authentication::AccountStatus_descriptor()->file(),
            { "authService/accountStatus.proto", "authentication", {}, 0, 1, 0 } },
        { authentication::AuthenticationRequest::descriptor()->file(),
            { "authService/authenticationService.proto", "authentication",
                { "common/replyInfo.proto", "common/accessInfo.proto", "common/accessToken.proto",
                    "common/tovrik.proto", "authService/accountStatus.proto", annotations },
                32, 0, 1 } },
        { authService::v2::AuthenticationResult::descriptor()->file(),
            { "authServiceV2/authService.proto", "authService.v2",
                { "common/permissions.proto", constraints, annotations, timestamp }, 53, 1, 1 } },
        { companyService::CompanyListRequest::descriptor()->file(),
            { "companyService/companyService.proto", "companyService",
                { "common/accessInfo.proto", "common/replyInfo.proto", "common/company.proto", "common/tovrik.proto",
                    "common/plans.proto", constraints, annotations },
                16, 0, 1 } },
        { companyService::GetVanityDomainRequest::descriptor()->file(),
            { "companyService/settingsService.proto", "companyService",
                { "common/accessInfo.proto", "common/replyInfo.proto", constraints, annotations,
                    "google/protobuf/wrappers.proto" },
                30, 1, 1 } },
        { errorService::Report::descriptor()->file(),
            { "errorService/errorService.proto", "errorService",
                { "common/accessInfo.proto", "common/replyInfo.proto", annotations }, 3, 0, 1 } },
    };
    return all;
}

// Calls visit with the descriptor of each field of the top-level messages, in table order and then
// declaration order. Fields of nested messages are not reached, so a rule or mark placed on one
// would go unnoticed by the tests that use this.
template <typename Visit> void forEachField(Visit visit)
{
    for (const auto& [file, shape] : files()) {
        for (int m = 0; m < file->message_type_count(); ++m) {
            const auto* message = file->message_type(m);
            for (int f = 0; f < message->field_count(); ++f)
                visit(message->field(f));
        }
    }
}

} // namespace

TEST(SchemaConventions, FilesHaveTheirPackagesImportsAndContents)
{
    // A failed ASSERT inside checkFileShape returns from that function alone, so the remaining
    // files are still checked.
    for (const auto& [file, shape] : files())
        schemachecks::checkFileShape(file, shape);
    // Guards the table itself: an entry that is dropped would otherwise silently take its file out
    // of every test here that loops over files(). A new schema file needs both an entry and a
    // higher number.
    EXPECT_EQ(files().size(), 21u);
}

TEST(SchemaConventions, ValidationOptionIsRegisteredOnFieldOptions)
{
    // The number is checked in two places, on the generated C++ identifier and on the descriptor
    // found by name. It is what the wire form of the field options carries, so options written
    // under another number would not be recognised as this extension.
    EXPECT_EQ(constraints::validation.number(), 50000);
    // This lookup finds extensions declared at the top level of the file, not ones nested inside a
    // message.
    const auto* extension = constraints::Validation::descriptor()->file()->FindExtensionByName("validation");
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->number(), 50000);
    EXPECT_EQ(extension->containing_type()->full_name(), "google.protobuf.FieldOptions");
    // Comparing pointers is enough because a descriptor pool holds a single descriptor for each
    // type.
    EXPECT_EQ(extension->message_type(), constraints::Validation::descriptor());
    EXPECT_FALSE(extension->is_repeated());
}

// Gathers the rules from the schema files and compares the whole map, so a missing rule, an
// additional one and a changed one all fail.
TEST(SchemaConventions, ValidationRulesAreExactlyTheBackendsRules)
{
    std::map<std::string, std::string> rules;
    forEachField([&](const google::protobuf::FieldDescriptor* field) {
        // Fields without the option are skipped, while one that carries the option with no rule
        // text would be entered with an empty string and fail the comparison.
        if (field->options().HasExtension(constraints::validation))
            rules[field->full_name()] = field->options().GetExtension(constraints::validation).rules();
    });
    // The rule text is compared character by character and not interpreted. Writing
    // "max=256,min=3" in place of "min=3,max=256" would fail here even though it lists the same
    // parts. Keys are full names, so renaming a field or moving it to another message needs a
    // change here too.
    const std::map<std::string, std::string> expected = {
        { "common.Room.displayName", "max=256,utf8_printable" },
        { "common.SubRoom.displayName", "max=32,utf8_printable" },
        { "common.UserProfile.firstname", "max=118,utf8_printable" },
        { "common.UserProfile.lastname", "max=118,utf8_printable" },
        { "common.UserProfile.title", "max=20,utf8_printable" },
        { "common.Company.displayName", "min=3,max=256,utf8_printable" },
        { "authService.v2.ListUnverifiedAccountsAsAdminRequest.username", "notblank" },
        { "companyService.UpdateDisplayNameRequest.displayName", "min=3,max=256,utf8_printable" },
        { "companyService.UpdateBrandingRequest.logoURL", "optional,corvane_url" },
        { "companyService.UpdateBrandingRequest.logoSquare48URL", "optional,corvane_url" },
        { "companyService.UpdateBrandingRequest.logoSquare96URL", "optional,corvane_url" },
        { "companyService.UpdateBrandingRequest.logoSquare256URL", "optional,corvane_url" },
        { "companyService.UpdateOwnerIDAsAdminRequest.newOwnerID", "uuid" },
        { "companyService.GetVanityDomainRequest.companyId", "notblank,utf8_printable" },
    };
    EXPECT_EQ(rules, expected);
}

// Sorts the fields into two groups that are only counted and a remainder that is listed by name,
// then collects the marks on messages, enum values and methods. The lists are compared as whole
// sets, so a new mark and a removed one both fail.
TEST(SchemaConventions, DeprecationMarks)
{
    int accessInfoFields = 0;
    int replyInfoFields = 0;
    std::set<std::string> otherDeprecatedFields;
    forEachField([&](const google::protobuf::FieldDescriptor* field) {
        // Name, number and type must all match. For a field that is not a message, message_type()
        // is null and the comparison is simply false. A field that misses one condition falls
        // through to the named list, as authentication.AuthenticationUpdateReply.replyInfo does.
        const bool accessBlock = field->name() == "accessInfo" && field->number() == 1
            && field->message_type() == common::AccessInfo::descriptor();
        const bool replyBlock = field->name() == "replyInfo" && field->number() == 1
            && field->message_type() == common::ReplyInfo::descriptor();
        // A matching block is counted whether or not it carries the mark, so a missing mark is
        // reported by field name and does not disturb the totals. The conditional picks one of the
        // two counters, and the increment applies to that one.
        if (accessBlock || replyBlock) {
            EXPECT_TRUE(field->options().deprecated()) << field->full_name();
            (accessBlock ? accessInfoFields : replyInfoFields)++;
        } else if (field->options().deprecated()) {
            otherDeprecatedFields.insert(field->full_name());
        }
    });
    // The totals notice a block that is added or removed, which the check on single marks cannot.
    // A new request with an accessInfo block in field 1 raises the first number to 28.
    EXPECT_EQ(accessInfoFields, 27);
    EXPECT_EQ(replyInfoFields, 26);
    EXPECT_EQ(otherDeprecatedFields,
        (std::set<std::string> { "common.AccessInfo.includeMetadata", "common.AccessInfo.returnObjectIdsOnly",
            "common.AccessToken.isGuest", "common.ReplyInfo.requestId", "common.Room.allowSpectators",
            "common.RoomQuotas.passiveParticipants", "common.Company.planId",
            "authentication.AuthenticationRequest.requestId", "authentication.AuthenticationUpdateReply.replyInfo" }));

    std::set<std::string> deprecatedMessages;
    std::set<std::string> deprecatedValues;
    std::set<std::string> deprecatedMethods;
    // Looks at the marks on the values; a mark on the enum itself is not examined.
    auto collectEnum = [&](const google::protobuf::EnumDescriptor* type) {
        for (int v = 0; v < type->value_count(); ++v) {
            if (type->value(v)->options().deprecated())
                deprecatedValues.insert(type->value(v)->full_name());
        }
    };
    // Walks the files directly because forEachField hands out fields only. Messages and enums are
    // again the top-level ones.
    for (const auto& [file, shape] : files()) {
        for (int m = 0; m < file->message_type_count(); ++m) {
            if (file->message_type(m)->options().deprecated())
                deprecatedMessages.insert(file->message_type(m)->full_name());
        }
        for (int e = 0; e < file->enum_type_count(); ++e)
            collectEnum(file->enum_type(e));
        for (int s = 0; s < file->service_count(); ++s) {
            // No service may be marked as a whole; methods are retired one at a time and listed
            // below.
            EXPECT_FALSE(file->service(s)->options().deprecated());
            for (int r = 0; r < file->service(s)->method_count(); ++r) {
                if (file->service(s)->method(r)->options().deprecated())
                    deprecatedMethods.insert(file->service(s)->method(r)->full_name());
            }
        }
    }
    // Only a mark on the message itself counts here. A message whose fields are all deprecated
    // does not appear unless it is marked too.
    EXPECT_EQ(deprecatedMessages,
        (std::set<std::string> { "authentication.SignAccessTokenRequest", "companyService.CompanyDestroyRequest",
            "companyService.CompanyDestroyReply" }));
    // Enum values are scoped by the package, not by the enumeration.
    EXPECT_EQ(deprecatedValues,
        (std::set<std::string> { "common.ACTIVATION_TOKEN", "common.PASSWORD_RESET", "common.USER_CREATE",
            "common.GRANT_PERMISSIONS", "common.COMPANY_CREATE", "common.COMPANY_LIST", "common.ROOM_MODE_EXAM" }));
    // Method names are full names made of package, service and method, so equal method names in
    // two services stay apart.
    EXPECT_EQ(deprecatedMethods,
        (std::set<std::string> { "authentication.AuthenticationService.signAccessToken",
            "authentication.AuthenticationService.isAuthenticated", "companyService.CompanyService.companyDestroy" }));
}

// field(i) follows the order of declaration in the schema file, not the field numbers. Swapping
// two declarations without touching their numbers leaves the wire bytes as they were but fails
// this test, and so does a rename.
TEST(SchemaConventions, FieldsKeepTheirDeclarationOrder)
{
    // Six messages are covered, each with its complete list of fields. A field added to one of
    // them has to be entered at the position where the schema declares it; other messages can
    // change order without notice here.
    const std::vector<std::pair<const google::protobuf::Descriptor*, std::vector<std::string>>> messages = {
        { common::Permissions::descriptor(),
            { "role", "admin", "voice", "video", "promote", "join", "screen", "vip", "chat", "chatBroadcast", "action",
                "upload", "remove" } },
        { common::Room::descriptor(),
            { "displayName", "mode", "quotas", "type", "metadata", "permissions", "defaultPermissions", "subRooms",
                "features", "parentId", "allowSpectators", "sort", "myPermissions", "createdAt", "createdBy", "managed",
                "requiresPasscode" } },
        { common::ChatMessage::descriptor(),
            { "senderDisplayName", "sender", "receiver", "time", "text", "type", "id", "language", "sourceLanguage" } },
        { authentication::AuthenticationRequest::descriptor(),
            { "accessInfo", "requestId", "usernamePasswordCredentials", "authorizationCodeCredentials",
                "refreshTokenCredentials", "ldapCredentials", "activationTokenCredentials", "companySwitchCredentials",
                "magicTokenCredentials", "permissions", "accountStatus", "metadata" } },
        { authentication::PasswordResetReply::descriptor(),
            { "replyInfo", "userId", "passwordResetToken", "trackingInfo" } },
        { errorService::ReportRequest::descriptor(),
            { "accessInfo", "clientVersion", "clientSemanticVersion", "clientBuildEnv", "reports" } },
    };
    // The names are gathered in full before they are compared, so a failure shows both lists side
    // by side with the type's name, and the loop goes on to the next message.
    for (const auto& [type, expected] : messages) {
        std::vector<std::string> names;
        for (int i = 0; i < type->field_count(); ++i)
            names.push_back(type->field(i)->name());
        EXPECT_EQ(names, expected) << type->full_name();
    }
}
