// Fake of the toolbox service: ListTools answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "toolboxService/internal.grpc.pb.h"

namespace testsupport {

class FakeToolboxService final : public toolboxService::internal::Service, public FakeServiceBase {
public:
    TESTSUPPORT_FAKE_UNARY(ListTools, toolboxService::ListToolsRequest, toolboxService::ListToolsReply)
};

} // namespace testsupport
