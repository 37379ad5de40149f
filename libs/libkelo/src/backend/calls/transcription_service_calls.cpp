/*
 * Reads and changes the transcription settings of a room, and the spoken language of one user in
 * it. Each constructor performs one blocking call with a 2-second deadline through perform(),
 * leaving the answer in reply or throwing GRPCException. Four classes share the UpdateSettings
 * method and differ only in the part of the request they fill, so each change leaves the other
 * parts absent.
 */
#include "backend/calls/transcription_service_calls.h"

namespace transcriptionService {

namespace {
    constexpr char kTranscriptionService[] = "transcriptionService.TranscriptionService";
    using Stub = TranscriptionService;
} // namespace

GetSettingsRPC::GetSettingsRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId)
    : RPCBase(kTranscriptionService, "GetSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).GetSettings(context, request, reply);
        },
        2);
}

LanguagesRPC::LanguagesRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId)
    : RPCBase(kTranscriptionService, "Languages", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).Languages(context, request, reply);
        },
        2);
}

// The label is the remote method's name, which the four setting changes share, so log lines and
// errors do not tell them apart by callName.
SetActiveRPC::SetActiveRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool active)
    : RPCBase(kTranscriptionService, "UpdateSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            // Calling mutable_active() makes the part present, so switching off is still sent as a
            // change: active=false gives a present part, not a missing one.
            request.mutable_active()->set_active(active);
            return grpc_helpers::stubFor<Stub>(channel).UpdateSettings(context, request, reply);
        },
        2);
}

SetStatusRPC::SetStatusRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled)
    : RPCBase(kTranscriptionService, "UpdateSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            // Only the status part is created; the active part is another field and stays absent.
            request.mutable_status()->set_enabled(enabled);
            return grpc_helpers::stubFor<Stub>(channel).UpdateSettings(context, request, reply);
        },
        2);
}

SetTranslationRPC::SetTranslationRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QSet<QString>& languages)
    : RPCBase(kTranscriptionService, "UpdateSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            auto* translations = request.mutable_translations();
            // A new request has no languages yet, so clearing changes nothing in it;
            // mutable_translations() has already made the part present. An empty set thus sends a
            // present part with zero languages, while a request without the part would leave
            // translations unmentioned.
            translations->clear_languages();
            // QSet iteration order is unspecified, so the language order can vary.
            for (const QString& language : languages)
                translations->add_languages(language.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).UpdateSettings(context, request, reply);
        },
        2);
}

SetRoomSpokenLanguageRPC::SetRoomSpokenLanguageRPC(const std::shared_ptr<grpc::Channel>& channel,
    const QByteArray& token, const QString& roomId, bool allowUserOverride, const QString& defaultLanguage)
    : RPCBase(kTranscriptionService, "UpdateSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            auto* spoken = request.mutable_spokenlanguage();
            // The trailing underscore comes from protobuf, which appends it to a field named
            // default because that is a C++ keyword.
            spoken->set_default_(defaultLanguage.toStdString());
            spoken->set_allowuseroverride(allowUserOverride);
            return grpc_helpers::stubFor<Stub>(channel).UpdateSettings(context, request, reply);
        },
        2);
}

SetUserSpokenLanguageRPC::SetUserSpokenLanguageRPC(const std::shared_ptr<grpc::Channel>& channel,
    const QByteArray& token, const QString& roomId, const QString& userId, const QString& language)
    : RPCBase(kTranscriptionService, "UpdateUserSettings", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            request.set_userid(userId.toStdString());
            // The spoken language is the only user setting filled in.
            request.mutable_settings()->set_spokenlanguage(language.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).UpdateUserSettings(context, request, reply);
        },
        2);
}

} // namespace transcriptionService
