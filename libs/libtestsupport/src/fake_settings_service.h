// Fake of the company settings service: every RPC answers with its scripted reply.
#pragma once

#include "companyService/settingsService.grpc.pb.h"
#include "fake_service_base.h"

namespace testsupport {

// Does not connect its setters with its getters: after a setPrivacyPolicy call, getPrivacyPolicy
// still returns whatever was scripted for it. A test that needs a written value to be read back
// must install handlers for both names and keep the value itself.
class FakeSettingsService final : public companyService::SettingsService::Service, public FakeServiceBase {
public:
    // These RPC names begin with a lower-case letter, and so do their script keys. Lookup is
    // case-sensitive: a reply stored under "GetPrivacyPolicy" is never found by a getPrivacyPolicy
    // call, which then answers OK with an empty reply and reports itself to the unscripted
    // callback, if one is set. The same spelling rule holds for the capitals inside a name, as in
    // getSAMLServiceProviderConfiguration.
    TESTSUPPORT_FAKE_UNARY(listEmailTemplateCustomizations, companyService::ListEmailTemplateCustomizationsRequest,
        companyService::ListEmailTemplateCustomizationsReply)
    TESTSUPPORT_FAKE_UNARY(setEmailTemplateCustomization, companyService::SetEmailTemplateCustomizationRequest,
        companyService::SetEmailTemplateCustomizationReply)
    TESTSUPPORT_FAKE_UNARY(setIdentityProviderInfo, companyService::SetIdentityProviderInfoRequest,
        companyService::SetIdentityProviderInfoReply)
    TESTSUPPORT_FAKE_UNARY(getIdentityProviderInfo, companyService::GetIdentityProviderInfoRequest,
        companyService::GetIdentityProviderInfoReply)
    TESTSUPPORT_FAKE_UNARY(deleteIdentityProviderInfo, companyService::DeleteIdentityProviderInfoRequest,
        companyService::DeleteIdentityProviderInfoReply)
    TESTSUPPORT_FAKE_UNARY(listIdentityProviderInfo, companyService::ListIdentityProviderInfoRequest,
        companyService::ListIdentityProviderInfoReply)
    TESTSUPPORT_FAKE_UNARY(
        getPrivacyPolicy, companyService::GetPrivacyPolicyRequest, companyService::GetPrivacyPolicyReply)
    TESTSUPPORT_FAKE_UNARY(
        setPrivacyPolicy, companyService::SetPrivacyPolicyRequest, companyService::SetPrivacyPolicyReply)
    TESTSUPPORT_FAKE_UNARY(
        getVanityDomain, companyService::GetVanityDomainRequest, companyService::GetVanityDomainReply)
    TESTSUPPORT_FAKE_UNARY(setSAMLServiceProviderConfiguration,
        companyService::SetSAMLServiceProviderConfigurationRequest,
        companyService::SetSAMLServiceProviderConfigurationReply)
    TESTSUPPORT_FAKE_UNARY(getSAMLServiceProviderConfiguration,
        companyService::GetSAMLServiceProviderConfigurationRequest,
        companyService::GetSAMLServiceProviderConfigurationReply)
    TESTSUPPORT_FAKE_UNARY(deleteSAMLServiceProviderConfiguration,
        companyService::DeleteSAMLServiceProviderConfigurationRequest,
        companyService::DeleteSAMLServiceProviderConfigurationReply)
};

} // namespace testsupport
