/*
 * Turns one file message of the service into a file record and decides which type a file is shown
 * as. fileShareInfoFromGrpc drives the conversion: required strings go through validateNotEmpty,
 * enum numbers through the fromGrpc functions, and the MIME type with the name through
 * classifyFileType. One bad required field throws, so the caller gets a complete record or none;
 * optional fields get a substitute instead. The two lookup tables are the only state, filled on
 * first use and only read afterwards.
 */
#include "fileshare/file_share_service_helpers.h"

#include "backend/subroom.h"
#include "file/v1/file.pb.h"
#include "flog.h"

#include <QHash>

namespace {

using Type = FileShareFileType::Enum;

// Keys are lower case and carry no dot, and the lookup is exact, so the caller has to bring an
// extension into that form first. The static is filled by the lambda on the first call; C++
// guarantees that this happens once even when several threads arrive together.
const QHash<QString, Type>& extensionTable()
{
    static const QHash<QString, Type> table = [] {
        QHash<QString, Type> t;
        t.insert(QStringLiteral("log"), FileShareFileType::LogFile);
        for (const char* e : { "c", "cpp", "h", "hpp", "java", "js", "ts", "py", "rb", "go", "rs", "swift", "kt", "cs",
                 "php", "sh", "bash", "zsh", "lua", "sql", "json", "xml", "yaml", "yml", "toml", "ini", "cmake", "qml",
                 "css", "scss", "sass", "less", "html", "htm" })
            t.insert(QString::fromLatin1(e), FileShareFileType::SourceCode);
        for (const char* e : { "exe", "msi", "dmg", "app", "deb", "rpm", "apk", "jar" })
            t.insert(QString::fromLatin1(e), FileShareFileType::Executable);
        return t;
    }();
    return table;
}

// Holds the exact MIME types whose class the general "image/", "video/", "audio/" and "text/"
// rules would miss or get wrong. "text/csv", for instance, is a spreadsheet here, while the
// "text/" rule would make it a document. Matching is case-sensitive and takes no parameters, so
// "text/csv; charset=utf-8" does not hit its entry.
const QHash<QString, Type>& mimeTable()
{
    static const QHash<QString, Type> table = [] {
        QHash<QString, Type> t;
        // insert() replaces an existing key, so a name listed under two types would end up with
        // the type added last.
        const auto add = [&t](Type type, std::initializer_list<const char*> names) {
            for (const char* name : names)
                t.insert(QString::fromLatin1(name), type);
        };
        add(FileShareFileType::Pdf, { "application/pdf" });
        add(FileShareFileType::Document,
            { "application/msword", "application/rtf", "application/vnd.oasis.opendocument.text",
                "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "application/epub+zip" });
        add(FileShareFileType::Presentation,
            { "application/vnd.ms-powerpoint",
                "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                "application/vnd.oasis.opendocument.presentation", "application/vnd.apple.keynote" });
        add(FileShareFileType::Spreadsheet,
            { "application/vnd.ms-excel", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                "application/vnd.oasis.opendocument.spreadsheet", "text/csv" });
        add(FileShareFileType::Archive,
            { "application/zip", "application/vnd.rar", "application/x-rar-compressed", "application/x-7z-compressed",
                "application/x-tar", "application/gzip", "application/x-bzip2", "application/x-xz" });
        add(FileShareFileType::SourceCode,
            { "text/x-c", "text/x-c++src", "text/x-chdr", "text/x-c++hdr", "text/x-java", "text/x-java-source",
                "text/javascript", "application/javascript", "text/x-python", "text/x-script.python",
                "application/x-python-code", "text/x-ruby", "text/x-go", "text/x-rustsrc", "text/x-swift",
                "text/x-kotlin", "text/x-scala", "text/x-csharp", "text/x-php", "application/x-php", "text/x-perl",
                "text/x-shellscript", "application/x-shellscript", "text/x-sh", "application/x-sh", "text/typescript",
                "application/typescript", "text/x-lua", "text/x-sql", "application/sql", "application/json",
                "application/xml", "text/xml", "application/x-yaml", "text/yaml", "text/x-cmake", "text/x-makefile",
                "text/x-dockerfile", "text/css", "text/x-scss", "text/x-sass", "text/x-less", "text/html" });
        add(FileShareFileType::LogFile, { "text/x-log", "application/x-log" });
        add(FileShareFileType::Executable,
            { "application/x-executable", "application/x-mach-binary", "application/x-elf", "application/x-dosexec",
                "application/x-msdownload", "application/vnd.microsoft.portable-executable",
                "application/x-msdos-program", "application/x-sharedlib", "application/x-pie-executable",
                "application/vnd.apple.installer+xml", "application/x-apple-diskimage", "application/x-debian-package",
                "application/x-rpm", "application/java-archive", "application/x-java-applet" });
        return t;
    }();
    return table;
}

// Passes the length along, so the text does not end at an embedded zero byte.
QString fromUtf8(const std::string& value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

} // namespace

QString validateNotEmpty(const std::string& value, const char* name)
{
    // Only zero length counts as empty; a single space passes.
    if (value.empty())
        throw FLOG_EXCEPTION("input field is empty") << flog::makeField("name", name);
    return fromUtf8(value);
}

// Takes a plain int, so a number this build has no name for can still arrive here. It ends in the
// exception rather than in a guessed category.
FileShareCategory::Enum fromGrpcCategory(int category)
{
    switch (category) {
    case file::v1::CATEGORY_PARTICIPANT:
        return FileShareCategory::ParticipantFiles;
    case file::v1::CATEGORY_MODERATOR:
        return FileShareCategory::ModeratorFiles;
    default:
        throw FLOG_EXCEPTION("invalid file category") << flog::makeField("category", category);
    }
}

// Access decides what participants may see, so an unknown number throws and is not mapped to any
// of the three levels.
FileShareAccessLevel::Enum fromGrpcAccessLevel(int accessLevel)
{
    switch (accessLevel) {
    case file::v1::ACCESS_LEVEL_HIDDEN:
        return FileShareAccessLevel::HiddenForParticipants;
    case file::v1::ACCESS_LEVEL_VISIBLE:
        return FileShareAccessLevel::VisibleForParticipants;
    case file::v1::ACCESS_LEVEL_DOWNLOADABLE:
        return FileShareAccessLevel::VisibleDownloadableForParticipants;
    default:
        throw FLOG_EXCEPTION("invalid file access level encountered") << flog::makeField("accessLevel", accessLevel);
    }
}

QString toGrpcCategory(FileShareCategory::Enum category)
{
    // Has no value until the switch sets it; the default branch must therefore leave the function.
    file::v1::Category wire;
    switch (category) {
    case FileShareCategory::ParticipantFiles:
        wire = file::v1::CATEGORY_PARTICIPANT;
        break;
    case FileShareCategory::ModeratorFiles:
        wire = file::v1::CATEGORY_MODERATOR;
        break;
    default:
        throw FLOG_EXCEPTION("invalid file category") << flog::makeField("category", static_cast<int>(category));
    }
    // FindValueByNumber returns null for a number the schema lacks. Only the two constants
    // assigned above reach it, which is why the result is used without a check.
    return QString::fromStdString(file::v1::Category_descriptor()->FindValueByNumber(wire)->name());
}

// The first rule that matches wins: exact MIME type, MIME prefix, extension.
// "application/octet-stream" with "build.LOG" matches neither MIME rule and becomes a log file
// through "log"; "text/plain" with "build.log" stops at the "text/" rule and is a document.
FileShareFileType::Enum classifyFileType(const QString& mimeType, const QString& fileName)
{
    // Extension table first, then the MIME table, both once for the process.
    const auto& extensions = extensionTable();
    const auto& mimeTypes = mimeTable();

    // Must precede the prefix rules, or "text/html" would come out as a document instead of source
    // code.
    if (const auto it = mimeTypes.constFind(mimeType); it != mimeTypes.cend())
        return *it;
    if (mimeType.startsWith(QLatin1String("image/")))
        return FileShareFileType::Image;
    if (mimeType.startsWith(QLatin1String("video/")))
        return FileShareFileType::Video;
    if (mimeType.startsWith(QLatin1String("audio/")))
        return FileShareFileType::Audio;
    if (mimeType.startsWith(QLatin1String("text/")))
        return FileShareFileType::Document;

    // The last dot counts: "a.tar.gz" gives "gz", which the table lacks, so the result is Unknown.
    // A leading dot counts too, so ".log" is a log file, and a trailing dot leaves an empty
    // extension that matches nothing.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return FileShareFileType::Unknown;
    const QString extension = fileName.mid(dot + 1).toLower();
    if (const auto it = extensions.constFind(extension); it != extensions.cend())
        return *it;
    return FileShareFileType::Unknown;
}

FileShareInfo fileShareInfoFromGrpc(const file::v1::File& file)
{
    FileShareInfo info;
    info.filename = validateNotEmpty(file.filename(), "filename");
    info.id = validateNotEmpty(file.id(), "id");
    info.description = fromUtf8(file.description());
    // Needs info.filename, so the name is converted before this line. An empty MIME type is
    // allowed and leaves the decision to the extension.
    info.fileType = classifyFileType(fromUtf8(file.mimetype()), info.filename);
    info.createdByUserId = validateNotEmpty(file.created_by_user_id(), "created_by_user_id");
    // The display name is optional; the user id, already checked, stands in so that the creator is
    // never blank.
    info.createdByUserName = file.created_by_user_displayname().empty() ? info.createdByUserId
                                                                        : fromUtf8(file.created_by_user_displayname());
    // Whole seconds since the epoch, with 0 meaning that the service sent no time. Transfer rows
    // keep their start date in milliseconds, so the two can't be compared directly.
    info.createdAt = file.has_created_at() ? file.created_at().seconds() : 0;
    info.accessLevel = fromGrpcAccessLevel(file.access_level());
    info.fileSizeBytes = file.filesize_bytes();
    info.category = fromGrpcCategory(file.category());
    info.sha256Checksum = validateNotEmpty(file.sha256_checksum(), "sha256_checksum");
    // A file without a subroom belongs to the lobby.
    info.subroomId = file.subroom_id().empty() ? Subroom::lobbyId() : fromUtf8(file.subroom_id());
    // A missing scope or permission message counts as "no" for the display flag and for both
    // rights below.
    info.displayedInLobby = file.has_display_scope() && file.display_scope().lobby();
    info.canDownload = file.has_file_permissions() && file.file_permissions().allow_download();
    info.canDelete = file.has_file_permissions() && file.file_permissions().allow_delete();
    return info;
}
