/*
 * Carries out a room's file operations as blocking remote calls, each made by building one call
 * object from the channel, token and room id that the base class keeps. The request is finished
 * once that object is constructed, so its reply can be read on the next line and a failure leaves
 * the method as an exception. Nothing is cached between calls.
 */
#include "fileshare/file_share_backends.h"

#include "fileshare/file_share_rpc.h"
#include "fileshare/file_share_service_helpers.h"
#include "flog.h"

FileShareBaseBackend::FileShareBaseBackend(
    GrpcSharedChannel channel, QByteArray token, QString roomId, bool backendRoomAdmin)
    : channel(std::move(channel))
    , token(std::move(token))
    , roomId(std::move(roomId))
    , backendRoomAdmin(backendRoomAdmin)
{
}

FileShareBaseBackend::~FileShareBaseBackend() = default;

FileShareGRPCBackend::FileShareGRPCBackend(
    GrpcSharedChannel channel, QByteArray token, QString roomId, bool backendRoomAdmin)
    : FileShareBaseBackend(std::move(channel), std::move(token), std::move(roomId), backendRoomAdmin)
{
}

QList<FileShareInfo> FileShareGRPCBackend::listFiles()
{
    const fileShareRPC::ListFiles call(channel, token, roomId);
    QList<FileShareInfo> files;
    files.reserve(call.reply.files_size());
    // One unreadable record must not cost the user the whole list, so the try block sits inside
    // the loop: with three files and a bad second one, the first and third are returned. A failed
    // request is thrown above, outside this block, and reaches the caller instead of looking like
    // an empty room.
    for (const file::v1::File& file : call.reply.files()) {
        try {
            files.append(fileShareInfoFromGrpc(file));
        } catch (flog::exception& e) {
            FLOG_ERROR << "failed to parse file from backend: " << flog::makeField("id", file.id()) << e;
        }
    }
    return files;
}

void FileShareGRPCBackend::setFileAccessLevel(const QStringList& fileIds, FileShareAccessLevel::Enum level)
{
    // Construction does all the work and the reply carries nothing the caller needs, so the object
    // is left unread here and in the other setters.
    const fileShareRPC::UpdateFileAccessLevel call(channel, token, roomId, fileIds, level);
}

void FileShareGRPCBackend::removeFiles(const QStringList& fileIds)
{
    const fileShareRPC::DeleteFiles call(channel, token, roomId, fileIds);
}

void FileShareGRPCBackend::displayFilesInLobby(const QStringList& fileIds, bool display)
{
    const fileShareRPC::ShowFilesInLobby call(channel, token, roomId, fileIds, display);
}

void FileShareGRPCBackend::setParticipantsCanUpload(bool upload)
{
    const fileShareRPC::ChangeParticipantsCanUpload call(channel, token, roomId, upload);
}

void FileShareGRPCBackend::setEnabled(bool enabled)
{
    const fileShareRPC::ChangeEnabled call(channel, token, roomId, enabled);
}

FileShareRoomSettings FileShareGRPCBackend::fetchRoomSettings()
{
    FileShareRoomSettings settings;
    // Without the admin flag the company request is skipped and canChangeEnabled keeps its
    // default, false. For an admin, a forced state in either direction gives false and every other
    // value true. If this request throws, the room is not asked and no half-filled settings are
    // returned.
    if (backendRoomAdmin) {
        const fileShareRPC::GetCompanySettings company(channel, token);
        const file::v1::Active active = company.reply.active();
        settings.canChangeEnabled = active != file::v1::ACTIVE_FORCE_ON && active != file::v1::ACTIVE_FORCE_OFF;
    }
    const fileShareRPC::GetRoomSettings room(channel, token, roomId);
    const file::v1::RoomSettings& roomSettings = room.reply.settings();
    settings.enabled = roomSettings.active();
    settings.uploadUrl = QString::fromStdString(roomSettings.http_upload_url());
    settings.participantsCanUpload = roomSettings.participants_can_upload();
    // Protobuf hands out a default instance for an unset message, so a reply without limits reads
    // as 0 bytes and 0 files remaining.
    settings.remainingTotalBytes = room.reply.limits().remaining_total_bytes();
    settings.remainingFiles = room.reply.limits().remaining_files();
    return settings;
}

QString FileShareGRPCBackend::generateDownloadUrl(const QString& fileId)
{
    const fileShareRPC::GenerateDownloadURL call(channel, token, roomId, fileId);
    return QString::fromStdString(call.reply.http_download_url());
}
