// Calls of the transcription service; each carries the room's join token.
#pragma once

#include "backend/grpc_helpers.h"
#include "transcriptionService/transcriptionService.grpc.pb.h"

#include <QSet>
#include <QString>

namespace transcriptionService {

// The settings of the room, found in reply after construction.
class GetSettingsRPC : public RPCBase<GetSettingsRequest, GetSettingsReply> {
public:
    GetSettingsRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId);
};

// The request names the room, so a reply should not be reused for another one.
class LanguagesRPC : public RPCBase<LanguagesRequest, LanguagesReply> {
public:
    LanguagesRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId);
};

// The four room-setting changes below each send exactly one present part.
class SetActiveRPC : public RPCBase<UpdateSettingsRequest, UpdateSettingsReply> {
public:
    SetActiveRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool active);
};

// Shares request type and remote method with SetActiveRPC but fills the status part, not the
// active part.
class SetStatusRPC : public RPCBase<UpdateSettingsRequest, UpdateSettingsReply> {
public:
    SetStatusRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled);
};

// Carries exactly the languages passed in, not a difference from an earlier call; an empty set is
// sent as an empty list.
class SetTranslationRPC : public RPCBase<UpdateSettingsRequest, UpdateSettingsReply> {
public:
    SetTranslationRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QSet<QString>& languages);
};

// Both values travel in one part, so a caller changing one has to supply the other as well.
class SetRoomSpokenLanguageRPC : public RPCBase<UpdateSettingsRequest, UpdateSettingsReply> {
public:
    SetRoomSpokenLanguageRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QString& roomId, bool allowUserOverride, const QString& defaultLanguage);
};

// Applies to one user in one room, through a request type of its own rather than the shared
// room-settings one.
class SetUserSpokenLanguageRPC : public RPCBase<UpdateUserSettingsRequest, UpdateUserSettingsReply> {
public:
    SetUserSpokenLanguageRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QString& roomId, const QString& userId, const QString& language);
};

} // namespace transcriptionService
