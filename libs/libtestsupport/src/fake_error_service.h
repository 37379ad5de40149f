// Fake of the error-report service: Report answers with its scripted reply.
#pragma once

#include "errorService/errorService.grpc.pb.h"
#include "fake_service_base.h"

namespace testsupport {

class FakeErrorService final : public errorService::ErrorService::Service, public FakeServiceBase {
public:
    TESTSUPPORT_FAKE_UNARY(Report, errorService::ReportRequest, errorService::ReportReply)
};

} // namespace testsupport
