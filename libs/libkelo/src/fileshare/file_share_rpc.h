// The calls of the file service, one class per call: constructing an object
// performs the call with a 2 s deadline (GRPCException on failure); the reply
// is then read from the object.
#pragma once

#include "backend/grpc_helpers.h"
#include "file/v1/file.grpc.pb.h"
#include "fileshare/file_share_info.h"

#include <QString>
#include <QStringList>

// The wire level of |level| (the level plus one); throws flog::exception
// "invalid access level" for any other value.
file::v1::AccessLevel toGrpcAccessLevel(FileShareAccessLevel::Enum level);

namespace fileShareRPC {

inline constexpr char serviceName[] = "file.v1.FileService";
inline constexpr unsigned timeoutSeconds = 2;

class ListFiles : public RPCBase<file::v1::ListRequest, file::v1::ListResponse> {
public:
    ListFiles(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId);
};

class DeleteFiles : public RPCBase<file::v1::DeleteRequest, file::v1::DeleteResponse> {
public:
    DeleteFiles(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QStringList& fileIds);
};

class UpdateFileAccessLevel : public RPCBase<file::v1::UpdateRequest, file::v1::UpdateResponse> {
public:
    // The level is checked before anything is sent.
    UpdateFileAccessLevel(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QStringList& fileIds, FileShareAccessLevel::Enum level);
};

class ShowFilesInLobby : public RPCBase<file::v1::UpdateRequest, file::v1::UpdateResponse> {
public:
    ShowFilesInLobby(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QStringList& fileIds, bool display);
};

class GetRoomSettings : public RPCBase<file::v1::GetRoomInfoRequest, file::v1::GetRoomInfoResponse> {
public:
    GetRoomSettings(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId);
};

class GetCompanySettings : public RPCBase<file::v1::GetCompanySettingsRequest, file::v1::GetCompanySettingsResponse> {
public:
    GetCompanySettings(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token);
};

class ChangeParticipantsCanUpload
    : public RPCBase<file::v1::UpdateRoomSettingsRequest, file::v1::UpdateRoomSettingsResponse> {
public:
    ChangeParticipantsCanUpload(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool upload);
};

class ChangeEnabled : public RPCBase<file::v1::UpdateRoomSettingsRequest, file::v1::UpdateRoomSettingsResponse> {
public:
    ChangeEnabled(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled);
};

class GenerateDownloadURL
    : public RPCBase<file::v1::GenerateDownloadURLRequest, file::v1::GenerateDownloadURLResponse> {
public:
    GenerateDownloadURL(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& fileId);
};

} // namespace fileShareRPC
