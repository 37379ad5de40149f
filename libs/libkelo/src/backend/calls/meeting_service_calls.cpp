/*
 * Makes the calls of the meeting service, one class per remote method. Each constructor names its
 * call for logs and errors, then hands perform() a lambda that fills the request and runs the
 * blocking stub method. When the constructor returns, the reply is stored in the object; a failed
 * call leaves by GRPCException instead.
 */
#include "backend/calls/meeting_service_calls.h"

namespace meetingService {

namespace {
    constexpr char kMeetingService[] = "meetingService.meeting";
} // namespace

ListRPC::ListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token)
    : RPCBase(kMeetingService, "List", token)
{
    // No request field is set. The list may take 10 seconds, the other calls here 2; past the
    // deadline gRPC reports DEADLINE_EXCEEDED and perform() throws.
    perform([&](grpc::ClientContext* context, Request& request,
                Reply* reply) { return grpc_helpers::stubFor<meeting>(channel).List(context, request, reply); },
        10);
}

CanCreateRPC::CanCreateRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token)
    : RPCBase(kMeetingService, "CanCreate", token)
{
    perform([&](grpc::ClientContext* context, Request& request,
                Reply* reply) { return grpc_helpers::stubFor<meeting>(channel).CanCreate(context, request, reply); },
        2);
}

GetCreateLinkRPC::GetCreateLinkRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token)
    : RPCBase(kMeetingService, "GetCreateLink", token)
{
    perform([&](grpc::ClientContext* context, Request& request,
                Reply* reply) { return grpc_helpers::stubFor<meeting>(channel).GetCreateLink(context, request, reply); },
        2);
}

CancelRPC::CancelRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& meetingId)
    : RPCBase(kMeetingService, "Cancel", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            // toStdString() yields UTF-8, the encoding protobuf strings require; an empty id is
            // sent as it is.
            request.set_id(meetingId.toStdString());
            return grpc_helpers::stubFor<meeting>(channel).Cancel(context, request, reply);
        },
        2);
}

GetEditLinkRPC::GetEditLinkRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& meetingId)
    : RPCBase(kMeetingService, "GetEditLink", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_id(meetingId.toStdString());
            return grpc_helpers::stubFor<meeting>(channel).GetEditLink(context, request, reply);
        },
        2);
}

} // namespace meetingService
