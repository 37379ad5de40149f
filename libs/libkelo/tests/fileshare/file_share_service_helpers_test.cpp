/*
 * Checks the helpers that turn a file message from the wire into a record: type classification,
 * enumeration mapping, conversion and record equality. Most tests run a table of cases, and bad
 * input is expected to throw a flog::exception whose message and fields name the offending value.
 * The conversion applies its checks in a fixed order, so a message with two bad fields reports the
 * earlier check. Optional parts that are absent get defaults instead of an exception.
 */
#include "file_fixtures.h"
#include "fileshare/file_share_service_helpers.h"
#include "log_capture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace fixtures;

// The extension counts only when the MIME type decides nothing: "video/mp4" with "a.log" stays
// Video, while "application/octet-stream" with "main.CPP" becomes SourceCode through its ending.
TEST(ClassifyFileType, MimeTypeFirstThenExtension)
{
    struct Case {
        const char* mime;
        const char* name;
        FileShareFileType::Enum expected;
    };
    // MIME types are compared case-sensitively, extensions are not, as "setup.EXE" shows. Just the
    // part after the last dot is looked up, so "archive.tar.gz" is searched as "gz" and ends as
    // Unknown. A name without a dot, or with nothing after it, is Unknown as well.
    const Case cases[] = {
        { "text/csv", "", FileShareFileType::Spreadsheet },
        { "text/html", "", FileShareFileType::SourceCode },
        { "text/x-log", "", FileShareFileType::LogFile },
        { "text/plain", "", FileShareFileType::Document },
        { "image/svg+xml", "", FileShareFileType::Image },
        { "video/mp4", "a.log", FileShareFileType::Video },
        { "audio/ogg", "", FileShareFileType::Audio },
        { "application/pdf", "", FileShareFileType::Pdf },
        { "application/x-7z-compressed", "", FileShareFileType::Archive },
        { "application/vnd.apple.keynote", "", FileShareFileType::Presentation },
        { "application/x-debian-package", "", FileShareFileType::Executable },
        { "application/json", "x.exe", FileShareFileType::SourceCode },
        // Case-sensitive MIME type: neither table nor prefix; "pdf" is no extension of the table.
        { "Application/PDF", "a.pdf", FileShareFileType::Unknown },
        { "", "Build.LOG", FileShareFileType::LogFile },
        { "", "archive.tar.gz", FileShareFileType::Unknown },
        { "", "Makefile", FileShareFileType::Unknown },
        { "", "notes.", FileShareFileType::Unknown },
        { "", "setup.EXE", FileShareFileType::Executable },
        { "application/octet-stream", "main.CPP", FileShareFileType::SourceCode },
        { "", "", FileShareFileType::Unknown },
        { "", "ÜBER.QML", FileShareFileType::SourceCode },
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyFileType(QString::fromUtf8(c.mime), QString::fromUtf8(c.name)), c.expected)
            << c.mime << " " << c.name;
}

TEST(FileShareRecords, WireEnumerationsMapBothWays)
{
    // Wire numbers start at 1 for real values; 0 is refused like any number past the end.
    EXPECT_EQ(fromGrpcCategory(1), FileShareCategory::ParticipantFiles);
    EXPECT_EQ(fromGrpcCategory(2), FileShareCategory::ModeratorFiles);
    // The two directions are not inverses: numbers come in, but the enumerator's name goes out as
    // text.
    EXPECT_EQ(toGrpcCategory(FileShareCategory::ParticipantFiles), "CATEGORY_PARTICIPANT");
    EXPECT_EQ(toGrpcCategory(FileShareCategory::ModeratorFiles), "CATEGORY_MODERATOR");
    EXPECT_EQ(fromGrpcAccessLevel(1), FileShareAccessLevel::HiddenForParticipants);
    EXPECT_EQ(fromGrpcAccessLevel(2), FileShareAccessLevel::VisibleForParticipants);
    EXPECT_EQ(fromGrpcAccessLevel(3), FileShareAccessLevel::VisibleDownloadableForParticipants);

    // One call that must throw, with the message and the single field that describes the rejected
    // input.
    struct Refusal {
        std::function<void()> call;
        const char* message;
        const char* field;
        const char* value;
    };
    // Tries the numbers just below and just above each valid wire range. Category 2 is valid
    // coming from the wire but refused going out, so the local enumeration is numbered differently
    // and must not be cast to a wire number.
    const Refusal refusals[] = {
        { [] { fromGrpcCategory(0); }, "invalid file category", "category", "0" },
        { [] { fromGrpcCategory(3); }, "invalid file category", "category", "3" },
        { [] { toGrpcCategory(static_cast<FileShareCategory::Enum>(2)); }, "invalid file category", "category", "2" },
        { [] { fromGrpcAccessLevel(0); }, "invalid file access level encountered", "accessLevel", "0" },
        { [] { fromGrpcAccessLevel(4); }, "invalid file access level encountered", "accessLevel", "4" },
        { [] { validateNotEmpty("", "id"); }, "input field is empty", "name", "id" },
    };
    for (const Refusal& r : refusals) {
        try {
            r.call();
            // Reached only when the call returns normally. It records a failure without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << r.message;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), r.message);
            // Asserted, not just expected, because the at() calls below need both fields.
            ASSERT_EQ(e.fields().size(), 2u);
            // The function name comes first, so the field about the input is at index 1.
            EXPECT_EQ(e.fields().at(0).key, "func");
            EXPECT_EQ(e.fields().at(1).key, r.field);
            EXPECT_EQ(e.fields().at(1).value, r.value);
        }
    }
    // Valid text is handed back converted from UTF-8, which lets callers check and convert in one
    // step.
    EXPECT_EQ(validateNotEmpty("ä", "id"), QString::fromUtf8("ä"));
}

TEST(FileShareRecords, AWireFileBecomesARecord)
{
    const FileShareInfo info = fileShareInfoFromGrpc(wireFile("f-1"));
    EXPECT_EQ(info.id, "f-1");
    EXPECT_EQ(info.filename, "report.pdf");
    EXPECT_EQ(info.description, "minutes");
    // The extension table has no "pdf", so classifyFileType can give this result only from the
    // MIME type.
    EXPECT_EQ(info.fileType, FileShareFileType::Pdf);
    EXPECT_EQ(info.createdByUserId, "u-1");
    EXPECT_EQ(info.createdByUserName, "Anna");
    EXPECT_EQ(info.createdAt, 1700000000);
    EXPECT_EQ(info.accessLevel, FileShareAccessLevel::VisibleForParticipants);
    EXPECT_EQ(info.fileSizeBytes, 1234);
    EXPECT_EQ(info.category, FileShareCategory::ParticipantFiles);
    EXPECT_EQ(info.sha256Checksum, "ab12");
    EXPECT_EQ(info.subroomId, "s-1");
    EXPECT_FALSE(info.displayedInLobby);
    EXPECT_TRUE(info.canDownload);
    EXPECT_FALSE(info.canDelete);
}

TEST(FileShareRecords, MissingPartsTakeTheirDefaults)
{
    // The name holds markup and a right-to-left override character, to show that conversion
    // neither escapes nor strips anything.
    file::v1::File file = wireFile("f-1", "<b>x</b>\u202e.txt");
    file.clear_created_by_user_displayname();
    file.clear_created_at();
    file.clear_subroom_id();
    file.clear_file_permissions();
    // The lobby flag comes from the display scope and not from the subroom id, which is cleared
    // separately above.
    file.mutable_display_scope()->set_lobby(true);
    file.set_filesize_bytes(-5);
    const FileShareInfo info = fileShareInfoFromGrpc(file);
    // Without a display name the uploader's id takes its place, so the name used for grouping is
    // not empty.
    EXPECT_EQ(info.createdByUserName, "u-1");
    EXPECT_EQ(info.createdAt, 0);
    EXPECT_EQ(info.subroomId, "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(info.displayedInLobby);
    // Absent permissions grant nothing; both flags must be false, not left at some permissive
    // default.
    EXPECT_FALSE(info.canDownload);
    EXPECT_FALSE(info.canDelete);
    // Kept as sent: markup and direction marks are data, a negative size is not corrected.
    EXPECT_EQ(info.filename, QString::fromUtf8("<b>x</b>\u202e.txt"));
    EXPECT_EQ(info.fileSizeBytes, -5);
}

// Cases with two bad fields fix the order of the checks: file name before id, uploader before
// access level, access level before category, category before checksum. Reordering the conversion
// steps changes which error is reported and breaks this test.
TEST(FileShareRecords, StepsRunInOrderAndTheFirstFailureWins)
{
    struct Case {
        const char* name;
        // Damages an otherwise valid message in place.
        std::function<void(file::v1::File&)> spoil;
        const char* message;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        { "no name and no id",
            [](file::v1::File& f) {
                // Both fields are empty, but the report must name "filename".
                f.clear_filename();
                f.clear_id();
            },
            "input field is empty", "name", "filename" },
        { "no id", [](file::v1::File& f) { f.clear_id(); }, "input field is empty", "name", "id" },
        { "no uploader and a bad level",
            [](file::v1::File& f) {
                f.clear_created_by_user_id();
                f.set_access_level(file::v1::ACCESS_LEVEL_UNSPECIFIED);
            },
            "input field is empty", "name", "created_by_user_id" },
        { "bad level and bad category",
            [](file::v1::File& f) {
                // The cast stores a number without a mapped level. The exception must carry this 4
                // and not mention the unspecified category.
                f.set_access_level(static_cast<file::v1::AccessLevel>(4));
                f.set_category(file::v1::CATEGORY_UNSPECIFIED);
            },
            "invalid file access level encountered", "accessLevel", "4" },
        { "category 3 and no checksum",
            [](file::v1::File& f) {
                f.set_category(static_cast<file::v1::Category>(3));
                // The empty checksum would be refused too, but the category is checked first.
                f.clear_sha256_checksum();
            },
            "invalid file category", "category", "3" },
        { "no checksum", [](file::v1::File& f) { f.clear_sha256_checksum(); }, "input field is empty", "name",
            "sha256_checksum" },
    };
    for (const Case& c : cases) {
        // A fresh message per case, so damage from one does not carry over to the next.
        file::v1::File file = wireFile("f-1");
        c.spoil(file);
        try {
            // The returned record is dropped because the call is expected to throw.
            fileShareInfoFromGrpc(file);
            ADD_FAILURE() << c.name;
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
            ASSERT_EQ(e.fields().size(), 2u) << c.name;
            EXPECT_EQ(e.fields().at(1).key, c.field) << c.name;
            EXPECT_EQ(e.fields().at(1).value, c.value) << c.name;
        }
    }
}

// Each change touches one field, so a field left out of the comparison fails exactly its own turn.
TEST(FileShareRecords, EqualityCoversEveryField)
{
    const FileShareInfo base = info("f-1");
    // A field added to the record needs a line here, since the table cannot notice it by itself.
    // The value set must differ from the one in base, or the comparison fails for the wrong
    // reason.
    const std::function<void(FileShareInfo&)> changes[] = {
        [](FileShareInfo& i) { i.id = "f-2"; },
        [](FileShareInfo& i) { i.filename = "Report.pdf"; },
        [](FileShareInfo& i) { i.description = "x"; },
        [](FileShareInfo& i) { i.fileType = FileShareFileType::Image; },
        [](FileShareInfo& i) { i.createdByUserId = "x"; },
        [](FileShareInfo& i) { i.createdByUserName = "x"; },
        [](FileShareInfo& i) { i.createdAt = 1; },
        [](FileShareInfo& i) { i.accessLevel = FileShareAccessLevel::HiddenForParticipants; },
        [](FileShareInfo& i) { i.fileSizeBytes = 1; },
        [](FileShareInfo& i) { i.category = FileShareCategory::ModeratorFiles; },
        [](FileShareInfo& i) { i.sha256Checksum = "AB12"; },
        [](FileShareInfo& i) { i.subroomId = "s-2"; },
        [](FileShareInfo& i) { i.displayedInLobby = true; },
        [](FileShareInfo& i) { i.canDownload = false; },
        [](FileShareInfo& i) { i.canDelete = true; },
    };
    for (const auto& change : changes) {
        // Starts again from base each time, so that one difference alone has to make the records
        // unequal.
        FileShareInfo other = base;
        change(other);
        EXPECT_NE(other, base);
    }
    // The counterpart to the loop: a comparison that called everything different would pass above
    // but fails on this copy.
    EXPECT_EQ(FileShareInfo(base), base);
}
