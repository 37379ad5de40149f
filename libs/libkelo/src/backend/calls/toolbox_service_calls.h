// The call of the toolbox service.
#pragma once

#include "backend/grpc_helpers.h"
#include "toolboxService/internal.grpc.pb.h"

#include <QString>

namespace toolboxService {

class ListToolsRPC : public RPCBase<ListToolsRequest, ListToolsReply> {
public:
    ListToolsRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& locale);
};

} // namespace toolboxService
