// Records and wire files of the file-sharing tests.
#pragma once

#include "file/v1/file.pb.h"
#include "fileshare/file_share_info.h"

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <string>

namespace fixtures {

// The records whose message starts with |text| (an exception's message may follow it).
template <class Capture> auto startingWith(const Capture& log, const std::string& text)
{
    auto records = log.records();
    std::erase_if(records, [&](const auto& r) { return r.message.rfind(text, 0) != 0; });
    return records;
}

// The types that travel through queued signals and signal spies.
inline void registerFileShareMetaTypes()
{
    qRegisterMetaType<FileShareInfo>("FileShareInfo");
    qRegisterMetaType<QList<FileShareInfo>>("QList<FileShareInfo>");
    qRegisterMetaType<FileShareRoomSettings>("FileShareRoomSettings");
}

// A valid file of the service: participant file, visible, downloadable, in subroom "s-1".
inline file::v1::File wireFile(const std::string& id, const std::string& name = "report.pdf")
{
    file::v1::File file;
    file.set_id(id);
    file.set_filename(name);
    file.set_mimetype("application/pdf");
    file.set_filesize_bytes(1234);
    file.set_sha256_checksum("ab12");
    file.set_created_by_user_id("u-1");
    file.set_created_by_user_displayname("Anna");
    file.mutable_created_at()->set_seconds(1700000000);
    file.mutable_created_at()->set_nanos(999);
    file.mutable_file_permissions()->set_allow_download(true);
    file.set_description("minutes");
    file.set_subroom_id("s-1");
    file.set_access_level(file::v1::ACCESS_LEVEL_VISIBLE);
    file.set_category(file::v1::CATEGORY_PARTICIPANT);
    return file;
}

inline FileShareInfo info(const QString& id, const QString& name = QStringLiteral("report.pdf"),
    const QString& uploader = QStringLiteral("Anna"), qint64 createdAt = 1000)
{
    FileShareInfo i;
    i.id = id;
    i.filename = name;
    i.fileType = FileShareFileType::Pdf;
    i.createdByUserId = QStringLiteral("user-") + uploader;
    i.createdByUserName = uploader;
    i.createdAt = createdAt;
    i.accessLevel = FileShareAccessLevel::VisibleForParticipants;
    i.fileSizeBytes = 100;
    i.category = FileShareCategory::ParticipantFiles;
    i.sha256Checksum = QStringLiteral("ab12");
    i.subroomId = QStringLiteral("s-1");
    i.canDownload = true;
    return i;
}

inline QStringList idsOf(const QList<FileShareInfo>& infos)
{
    QStringList ids;
    for (const FileShareInfo& i : infos)
        ids << i.id;
    return ids;
}

} // namespace fixtures
