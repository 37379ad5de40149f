// Fake of the company service: every RPC answers with its scripted reply.
#pragma once

#include "companyService/companyService.grpc.pb.h"
#include "fake_service_base.h"

namespace testsupport {

// Stands in for the company service: one macro line per RPC supplies the method that the generated
// synchronous gRPC base dispatches to. An RPC without a line answers UNIMPLEMENTED from that base.
// The object must outlive the server it is registered with, which keeps only a pointer to it.
class FakeCompanyService final : public companyService::CompanyService::Service, public FakeServiceBase {
public:
    // The names start in lower case because the proto spells them so; a capitalised name would not
    // match the generated virtual method.
    TESTSUPPORT_FAKE_UNARY(companyList, companyService::CompanyListRequest, companyService::CompanyListReply)
    TESTSUPPORT_FAKE_UNARY(companyDestroy, companyService::CompanyDestroyRequest, companyService::CompanyDestroyReply)
    TESTSUPPORT_FAKE_UNARY(
        updateDisplayName, companyService::UpdateDisplayNameRequest, companyService::UpdateDisplayNameReply)
    TESTSUPPORT_FAKE_UNARY(updateBranding, companyService::UpdateBrandingRequest, companyService::UpdateBrandingReply)
    TESTSUPPORT_FAKE_UNARY(updateBrandingVisibility, companyService::UpdateBrandingVisibilityRequest,
        companyService::UpdateBrandingVisibilityReply)
    TESTSUPPORT_FAKE_UNARY(
        updateOwnerIDAsAdmin, companyService::UpdateOwnerIDAsAdminRequest, companyService::UpdateOwnerIDAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(
        updateBrandingAsAdmin, companyService::UpdateBrandingAsAdminRequest, companyService::UpdateBrandingAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(updateBillingInformationAsAdmin, companyService::UpdateBillingInformationAsAdminRequest,
        companyService::UpdateBillingInformationAsAdminReply)
};

} // namespace testsupport
