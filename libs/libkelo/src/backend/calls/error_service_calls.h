// The call of the error-report service.
#pragma once

#include "errorService/errorService.grpc.pb.h"
#include "backend/grpc_helpers.h"

#include <QList>

namespace errorService {

// Sends |records| in list order with the build's version and number.
class ReportRPC : public RPCBase<ReportRequest, ReportReply> {
public:
    ReportRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const std::string& buildEnvironment, const QList<ErrorInfo>& records);
};

} // namespace errorService
