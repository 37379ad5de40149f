// The records of one shared file and of a room's file settings, and the
// enumerations they carry. Both records travel by copy between the file
// service's worker thread and the main thread.
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <ostream>

namespace FileShareCategory {
Q_NAMESPACE

enum Enum : std::int32_t { ParticipantFiles = 0, ModeratorFiles = 1 };
Q_ENUM_NS(Enum)

} // namespace FileShareCategory

// The wire value of a level is always the level plus one.
namespace FileShareAccessLevel {
Q_NAMESPACE

enum Enum : std::int32_t {
    HiddenForParticipants = 0,
    VisibleForParticipants = 1,
    VisibleDownloadableForParticipants = 2,
};
Q_ENUM_NS(Enum)

} // namespace FileShareAccessLevel

// Grouping by file type orders the sections by these numbers.
namespace FileShareFileType {
Q_NAMESPACE

enum Enum : std::int32_t {
    Document = 0,
    Pdf = 1,
    Presentation = 2,
    Video = 3,
    Audio = 4,
    Image = 5,
    Archive = 6,
    Spreadsheet = 7,
    SourceCode = 8,
    LogFile = 9,
    Executable = 10,
    Unknown = 11,
};
Q_ENUM_NS(Enum)

} // namespace FileShareFileType

struct FileShareInfo {
    QString id;
    QString filename;
    QString description;
    FileShareFileType::Enum fileType = FileShareFileType::Document;
    QString createdByUserId;
    // The user id when the service sends no display name.
    QString createdByUserName;
    // Whole seconds since the epoch (UTC); 0 when the service sends no time.
    std::int64_t createdAt = 0;
    FileShareAccessLevel::Enum accessLevel = FileShareAccessLevel::HiddenForParticipants;
    std::int64_t fileSizeBytes = 0;
    FileShareCategory::Enum category = FileShareCategory::ParticipantFiles;
    // Hexadecimal, as the service sends it.
    QString sha256Checksum;
    // The lobby's id for files without a subroom.
    QString subroomId;
    bool displayedInLobby = false;
    bool canDownload = false;
    bool canDelete = false;

    bool operator==(const FileShareInfo&) const = default;
};

struct FileShareRoomSettings {
    // Known only when asked as room admin; false otherwise.
    bool canChangeEnabled = false;
    bool enabled = false;
    QString uploadUrl;
    bool participantsCanUpload = false;
    std::int64_t remainingTotalBytes = 0;
    std::int32_t remainingFiles = 0;

    bool operator==(const FileShareRoomSettings&) const = default;
};

Q_DECLARE_METATYPE(FileShareInfo)
Q_DECLARE_METATYPE(FileShareRoomSettings)

// FileShareInfo{id=..,filename=..,...} for log fields and test output.
std::ostream& operator<<(std::ostream& os, const FileShareInfo& info);
std::ostream& operator<<(std::ostream& os, const FileShareRoomSettings& settings);
