/*
 * Turns Qt values into requests of the file service and sends them. The constructors share one
 * pattern: they give the base class the service name, the method name and the token, then hand
 * perform a function that fills the request and calls the matching stub method with the reply to
 * fill. The method name given to the base and the stub method called in the function are written
 * separately and must be kept in step. Access levels pass through toGrpcAccessLevel on their way
 * into a request.
 */
#include "fileshare/file_share_rpc.h"

#include "flog.h"

using file::v1::FileService;

file::v1::AccessLevel toGrpcAccessLevel(FileShareAccessLevel::Enum level)
{
    // The unsigned cast lets one comparison catch both ends of the range: -1 becomes 4294967295
    // and is refused like a level that is too high. This relies on the named level being the
    // highest one.
    const auto value = static_cast<std::uint32_t>(level);
    if (value > FileShareAccessLevel::VisibleDownloadableForParticipants)
        throw FLOG_EXCEPTION("invalid access level") << flog::makeField("accessLevel", static_cast<int>(level));
    // Level 0 goes out as 1, level 1 as 2. The cast is by number, so the two enums must keep the
    // same order.
    return static_cast<file::v1::AccessLevel>(value + 1);
}

namespace fileShareRPC {

namespace {

    // Protobuf string fields carry UTF-8, which is what toStdString produces. A null QString
    // becomes an empty string.
    std::string utf8(const QString& text) { return text.toStdString(); }

} // namespace

ListFiles::ListFiles(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId)
    : RPCBase(fileShareRPC::serviceName, "List", token)
{
    // The function captures the constructor's arguments by reference, so it must run before the
    // constructor returns and must not be stored for later.
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            return grpc_helpers::stubFor<FileService>(channel).List(context, request, reply);
        },
        timeoutSeconds);
}

DeleteFiles::DeleteFiles(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
    const QStringList& fileIds)
    : RPCBase(fileShareRPC::serviceName, "Delete", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            // The ids travel in one request, in the order given and with duplicates kept. An empty
            // list still sends the call, with the room id alone.
            for (const QString& id : fileIds)
                request.add_file_ids(utf8(id));
            return grpc_helpers::stubFor<FileService>(channel).Delete(context, request, reply);
        },
        timeoutSeconds);
}

UpdateFileAccessLevel::UpdateFileAccessLevel(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QStringList& fileIds, FileShareAccessLevel::Enum level)
    : RPCBase(fileShareRPC::serviceName, "Update", token)
{
    // Converted ahead of perform, so a refused level leaves the constructor as an exception before
    // a request is filled. The one result then serves all the files.
    const file::v1::AccessLevel wire = toGrpcAccessLevel(level);
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            for (const QString& id : fileIds) {
                // One update entry per file, carrying the id and the access level. The display
                // scope stays unset, since ShowFilesInLobby uses the same call for that.
                file::v1::UpdateFile* update = request.add_update();
                update->set_file_id(utf8(id));
                update->set_access_level(wire);
            }
            return grpc_helpers::stubFor<FileService>(channel).Update(context, request, reply);
        },
        timeoutSeconds);
}

ShowFilesInLobby::ShowFilesInLobby(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QStringList& fileIds, bool display)
    : RPCBase(fileShareRPC::serviceName, "Update", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            for (const QString& id : fileIds) {
                file::v1::UpdateFile* update = request.add_update();
                update->set_file_id(utf8(id));
                // The mutable accessor creates the display scope, so it is present in the request
                // even when display is false; the access level stays unset here.
                update->mutable_display_scope()->set_lobby(display);
            }
            return grpc_helpers::stubFor<FileService>(channel).Update(context, request, reply);
        },
        timeoutSeconds);
}

GetRoomSettings::GetRoomSettings(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId)
    : RPCBase(fileShareRPC::serviceName, "GetRoomInfo", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            return grpc_helpers::stubFor<FileService>(channel).GetRoomInfo(context, request, reply);
        },
        timeoutSeconds);
}

GetCompanySettings::GetCompanySettings(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token)
    : RPCBase(fileShareRPC::serviceName, "GetCompanySettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            // The request stays empty: these settings do not belong to a room, so there is no room
            // id to set.
            return grpc_helpers::stubFor<FileService>(channel).GetCompanySettings(context, request, reply);
        },
        timeoutSeconds);
}

ChangeParticipantsCanUpload::ChangeParticipantsCanUpload(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool upload)
    : RPCBase(fileShareRPC::serviceName, "UpdateRoomSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            // Sets this one field and leaves enabled alone, which ChangeEnabled sends through the
            // same call. The mutable accessor makes the update part present even when the value is
            // false.
            request.mutable_update()->set_participants_can_upload(upload);
            return grpc_helpers::stubFor<FileService>(channel).UpdateRoomSettings(context, request, reply);
        },
        timeoutSeconds);
}

ChangeEnabled::ChangeEnabled(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled)
    : RPCBase(fileShareRPC::serviceName, "UpdateRoomSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            request.mutable_update()->set_enabled(enabled);
            return grpc_helpers::stubFor<FileService>(channel).UpdateRoomSettings(context, request, reply);
        },
        timeoutSeconds);
}

GenerateDownloadURL::GenerateDownloadURL(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QString& fileId)
    : RPCBase(fileShareRPC::serviceName, "GenerateDownloadURL", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_room_id(utf8(roomId));
            // One file per call, so several downloads need several objects.
            request.set_file_id(utf8(fileId));
            return grpc_helpers::stubFor<FileService>(channel).GenerateDownloadURL(context, request, reply);
        },
        timeoutSeconds);
}

} // namespace fileShareRPC
