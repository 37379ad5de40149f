/*
 * Pins the binary form of the file-sharing messages, along with the parts of their schema that the
 * binary form does not reveal. Golden cases build a message and compare its bytes; the read-back
 * cases start from hex text and check presence, defaults and tolerant decoding. The byte
 * comparisons rely on protobuf writing known fields in number order, so a renumbered field or a
 * changed presence rule shows up as different bytes. The last test asks the descriptors for
 * optional marks and validation text, and settles at compile time that two messages have no
 * fields. The tests share no state.
 */
#include "constraints/constraints.pb.h"
#include "file/v1/file.pb.h"
#include "wire_cases.h"

#include <type_traits>

using namespace wirecases;
namespace fv = file::v1;

TEST(FileSchema, PresenceGoldenBytes)
{
    // Many rows come in contrasting pairs. A field with explicit presence is written even when it
    // holds its zero value, so enabled set to false gives 08 00, while an untouched update gives
    // no bytes at all. A receiver can therefore tell "turn it off" from "leave it alone".
    schemachecks::checkGolden({
        { "switch file sharing off", make<fv::UpdateRoomSettings>([](auto& m) { m.set_enabled(false); }), "08 00" },
        { "forbid uploads by participants",
            make<fv::UpdateRoomSettings>([](auto& m) { m.set_participants_can_upload(false); }), "10 00" },
        { "room settings update with nothing present", make<fv::UpdateRoomSettings>([](auto&) {}), "" },
        { "room settings request", make<fv::UpdateRoomSettingsRequest>([](auto& m) {
             m.set_room_id("r");
             // The nested update costs a tag and a length of its own: 12 02 is field 2 with two
             // bytes, and 08 00 inside it is the false flag.
             m.mutable_update()->set_enabled(false);
         }),
            "0A 01 72 12 02 08 00" },
        { "allowed levels present but empty",
            make<fv::UpdateRoomSettings>([](auto& m) { m.mutable_participants_allowed_access_levels(); }), "1A 00" },
        { "access level present as unspecified", make<fv::UpdateFile>([](auto& m) {
             m.set_file_id("f");
             // The same zero enum value vanishes from a File record further down, because the
             // field there has no explicit presence; in an update it is sent as 18 00.
             m.set_access_level(fv::ACCESS_LEVEL_UNSPECIFIED);
         }),
            "0A 01 66 18 00" },
        { "access level change", make<fv::UpdateFile>([](auto& m) {
             m.set_file_id("f");
             m.set_access_level(fv::ACCESS_LEVEL_DOWNLOADABLE);
         }),
            "0A 01 66 18 03" },
        { "hide from the lobby", make<fv::UpdateFile>([](auto& m) {
             m.set_file_id("f");
             // Touching the scope makes field 7 present (3A 02), and the false lobby flag inside
             // is written too, as 08 00.
             m.mutable_display_scope()->set_lobby(false);
         }),
            "0A 01 66 3A 02 08 00" },
        { "file record level unspecified",
            make<fv::File>([](auto& m) { m.set_access_level(fv::ACCESS_LEVEL_UNSPECIFIED); }), "" },
        { "company setting read as unspecified",
            make<fv::GetCompanySettingsResponse>([](auto& m) { m.set_active(fv::ACTIVE_UNSPECIFIED); }), "" },
        { "company setting update present as unspecified",
            make<fv::UpdateCompanySettings>([](auto& m) { m.set_active(fv::ACTIVE_UNSPECIFIED); }), "08 00" },
        { "company settings request", make<fv::GetCompanySettingsRequest>([](auto&) {}), "" },
        { "packed allowed levels", make<fv::RoomSettings>([](auto& m) {
             // Repeated enums are packed: one tag 3A, a length of 2, then the values 01 and 03.
             m.add_participants_allowed_access_levels(fv::ACCESS_LEVEL_HIDDEN);
             m.add_participants_allowed_access_levels(fv::ACCESS_LEVEL_DOWNLOADABLE);
         }),
            "3A 02 01 03" },
        { "delete with no file ids", make<fv::DeleteRequest>([](auto& m) { m.set_room_id("r"); }), "0A 01 72" },
        { "delete with an empty file id", make<fv::DeleteRequest>([](auto& m) {
             m.set_room_id("r");
             // An empty string is still an element of a repeated field and is written as 12 00;
             // dropping it would change the number of ids.
             m.add_file_ids("");
             m.add_file_ids("x");
         }),
            "0A 01 72 12 00 12 01 78" },
        { "file fields in number order", make<fv::File>([](auto& m) {
             // Set in reverse order to show that the output is sorted by field number: 12 for the
             // type, 18 for the size, 22 for the checksum.
             m.set_sha256_checksum("s");
             m.set_filesize_bytes(5);
             m.set_mimetype("m");
         }),
            "12 01 6D 18 05 22 01 73" },
        { "upload request with neither member", make<fv::UploadRequest>([](auto&) {}), "" },
        { "upload request with an empty chunk", make<fv::UploadRequest>([](auto& m) { m.mutable_chunk(); }), "12 00" },
    });
}

TEST(FileSchema, PresenceReadsBack)
{
    // A zero-length submessage is present and has an empty list, which differs from the absent
    // submessage checked below.
    const auto levels = parsed<fv::UpdateRoomSettings>("1A 00");
    EXPECT_TRUE(levels.has_participants_allowed_access_levels());
    EXPECT_EQ(levels.participants_allowed_access_levels().access_levels_size(), 0);
    EXPECT_FALSE(parsed<fv::UpdateRoomSettings>("").has_participants_allowed_access_levels());

    const auto update = parsed<fv::UpdateFile>("0A 01 66 18 00");
    EXPECT_TRUE(update.has_access_level());
    EXPECT_FALSE(update.has_display_scope());
    EXPECT_FALSE(update.has_filename());

    // Reading through an unset submessage yields its default instance, so these chained getters
    // need no presence check first and do not make the submessage present.
    const auto file = parsed<fv::File>("");
    EXPECT_EQ(file.created_at().seconds(), 0);
    EXPECT_FALSE(file.file_permissions().allow_download());
    EXPECT_FALSE(file.display_scope().has_lobby());
    EXPECT_FALSE(file.display_scope().has_subroom());

    const auto info = parsed<fv::GetRoomInfoResponse>("");
    EXPECT_FALSE(info.settings().active());
    EXPECT_FALSE(info.settings().participants_can_upload());
    EXPECT_EQ(info.settings().http_upload_url(), "");
    EXPECT_EQ(info.limits().remaining_total_bytes(), 0);
    EXPECT_EQ(info.limits().remaining_files(), 0);
}

TEST(FileSchema, RepeatedLevelsAcceptEveryEncoding)
{
    // Tag 38 carries a single value of field 7 and tag 3A a packed run of them. A parser must take
    // either form, even mixed in one message, and append the values in the order they arrive.
    for (const char* encoding : { "38 01 38 03", "38 01 3A 01 03", "3A 01 01 38 03" }) {
        SCOPED_TRACE(encoding);
        const auto settings = parsed<fv::RoomSettings>(encoding);
        ASSERT_EQ(settings.participants_allowed_access_levels_size(), 2);
        EXPECT_EQ(settings.participants_allowed_access_levels(0), fv::ACCESS_LEVEL_HIDDEN);
        EXPECT_EQ(settings.participants_allowed_access_levels(1), fv::ACCESS_LEVEL_DOWNLOADABLE);
        // Whatever form came in, the list is written back as one packed run.
        EXPECT_EQ(hex(settings.SerializeAsString()), wire("3A 02 01 03"));
    }
}

TEST(FileSchema, UploadOneofKeepsOneMember)
{
    fv::UploadRequest request;
    request.mutable_start()->set_filename("a.txt");
    // Setting the chunk clears the start member, since a oneof holds one member at a time; the
    // file name is gone from the output as well.
    request.mutable_chunk()->set_data("x");
    EXPECT_EQ(request.of_case(), fv::UploadRequest::kChunk);
    EXPECT_FALSE(request.has_start());
    EXPECT_EQ(hex(request.SerializeAsString()), wire("12 03 0A 01 78"));

    EXPECT_EQ(parsed<fv::UploadRequest>("").of_case(), fv::UploadRequest::OF_NOT_SET);
    // With both members on the wire, the later one wins, so the two orders give opposite results.
    EXPECT_EQ(parsed<fv::UploadRequest>("0A 00 12 00").of_case(), fv::UploadRequest::kChunk);
    EXPECT_EQ(parsed<fv::UploadRequest>("12 00 0A 00").of_case(), fv::UploadRequest::kStart);
}

TEST(FileSchema, StringsAreCheckedAndBytesAreNot)
{
    // C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte. In a string field
    // this makes the whole parse fail, even when the string sits in a nested record.
    const std::string badName = "52 02 C3 28"; // filename holding invalid UTF-8
    fv::ListResponse list;
    EXPECT_FALSE(list.ParseFromString(bytes(record("0A", badName))));
    fv::Chunk chunk;
    // The same two bytes pass here because the chunk's data is a bytes field, which carries file
    // content without a text check.
    EXPECT_TRUE(chunk.ParseFromString(bytes("0A 02 C3 28")));
    EXPECT_EQ(chunk.data(), "\xC3\x28");

    // Neither 7 nor 9 needs a name in its enumeration: proto3 enums are open, so the numbers are
    // kept in fields 13 and 14 and written back unchanged.
    const auto odd = parsed<fv::File>("68 07 70 09");
    EXPECT_EQ(odd.access_level(), 7);
    EXPECT_EQ(odd.category(), 9);
    EXPECT_EQ(hex(odd.SerializeAsString()), wire("68 07 70 09"));

    // Rules are annotations only: an oversized name and a non-UUID id round-trip untouched.
    fv::UploadStart start;
    start.set_room_id("not-a-uuid");
    // 300 characters exceed the max=250 in the rule text for this field, yet neither serializing
    // nor parsing objects. Limits have to be enforced by code that reads the rules.
    start.set_filename(std::string(300, 'n'));
    fv::UploadStart back;
    ASSERT_TRUE(back.ParseFromString(start.SerializeAsString()));
    EXPECT_EQ(back.filename().size(), 300u);
}

TEST(FileSchema, CategoryNamesAreTheUploadText)
{
    // Enum names never appear in the binary form, so a rename would pass the golden cases; these
    // lines pin the text itself.
    EXPECT_EQ(fv::Category_Name(fv::CATEGORY_PARTICIPANT), "CATEGORY_PARTICIPANT");
    EXPECT_EQ(fv::Category_Name(fv::CATEGORY_MODERATOR), "CATEGORY_MODERATOR");
    EXPECT_EQ(fv::Category_descriptor()->FindValueByNumber(2)->name(), "CATEGORY_MODERATOR");
}

TEST(FileSchema, ShapeTheWireDoesNotShow)
{
    // Submessage fields track presence with or without the optional keyword, so the mark on
    // display_scope leaves no trace in the bytes and has to be read from the descriptor.
    struct Row {
        const google::protobuf::Descriptor* message;
        const char* field;
        bool optionalMark;
    };
    const Row rows[] = {
        { fv::UploadStart::descriptor(), "display_scope", true },
        { fv::UpdateFile::descriptor(), "display_scope", true },
        { fv::UpdateRoomSettings::descriptor(), "participants_allowed_access_levels", true },
        { fv::File::descriptor(), "display_scope", false },
        { fv::Permissions::descriptor(), "allow_update_display_scope", false },
        { fv::UploadStart::descriptor(), "description", true },
        { fv::UploadStart::descriptor(), "filesize_bytes", false },
        { fv::DisplayScope::descriptor(), "lobby", true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.message->name()) + "." + row.field);
        const auto* field = row.message->FindFieldByName(row.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->has_optional_keyword(), row.optionalMark);
        if (row.optionalMark) {
            // Protobuf models a proto3 optional field as the sole member of a synthetic oneof
            // named after the field with a leading underscore. A plain field has no such oneof,
            // hence the guard.
            EXPECT_EQ(field->containing_oneof()->name(), std::string("_") + row.field);
        }
    }

    // Returns the rule text attached to a field as a custom option. The field must exist, because
    // the lookup result is used at once.
    const auto rules = [](const google::protobuf::Descriptor* message, const char* field) {
        return message->FindFieldByName(field)->options().GetExtension(constraints::validation).rules();
    };
    EXPECT_EQ(rules(fv::Chunk::descriptor(), "data"), "max=1048576");
    EXPECT_EQ(rules(fv::UploadStart::descriptor(), "filename"), "min=1,max=250,utf8_printable");
    EXPECT_EQ(rules(fv::UpdateFile::descriptor(), "subroom_id"), "optional,uuid");
    // Asks for the extension itself, since reading the text would give an empty string both for a
    // missing option and for an empty one.
    EXPECT_FALSE(fv::File::descriptor()->FindFieldByName("id")->options().HasExtension(constraints::validation));

    // Generated messages without fields derive from this protobuf base class, so adding a field to
    // either message stops the build here.
    static_assert(std::is_base_of_v<google::protobuf::internal::ZeroFieldsBase, fv::DeleteResponse>);
    static_assert(std::is_base_of_v<google::protobuf::internal::ZeroFieldsBase, fv::GetCompanySettingsRequest>);
}
