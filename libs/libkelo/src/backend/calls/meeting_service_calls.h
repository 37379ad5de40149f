// Calls of the meeting service; each carries the login token.
#pragma once

#include "backend/grpc_helpers.h"
#include "meetingService/meeting.grpc.pb.h"

#include <QString>

namespace meetingService {

// Fetches the meetings during construction; the result is in the inherited reply.
class ListRPC : public RPCBase<ListRequest, ListReply> {
public:
    ListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token);
};

// Returning from the constructor means only that the call succeeded; the backend's answer is in
// reply.
class CanCreateRPC : public RPCBase<CanCreateRequest, CanCreateReply> {
public:
    CanCreateRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token);
};

class GetCreateLinkRPC : public RPCBase<GetCreateLinkRequest, GetCreateLinkReply> {
public:
    GetCreateLinkRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token);
};

// Constructing the object sends the cancellation, so even an unnamed temporary has the effect.
class CancelRPC : public RPCBase<CancelRequest, CancelReply> {
public:
    CancelRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& meetingId);
};

// Needs the meeting's id, which GetCreateLinkRPC does without.
class GetEditLinkRPC : public RPCBase<GetEditLinkRequest, GetEditLinkReply> {
public:
    GetEditLinkRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& meetingId);
};

} // namespace meetingService
