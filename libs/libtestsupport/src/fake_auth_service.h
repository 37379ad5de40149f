// Fake of the authentication service (v2): every RPC answers with its scripted reply.
#pragma once

#include "authServiceV2/authService.grpc.pb.h"
#include "fake_service_base.h"

namespace testsupport {

// Stands in for the v2 authentication service by supplying methods for the generated synchronous
// gRPC service, one macro line per RPC. The generated base brings the dispatch from the wire to
// these methods; FakeServiceBase is the base this fake shares with those of the client and company
// services. An RPC of the proto without a line here falls back to the generated method, which
// answers UNIMPLEMENTED, so a new RPC needs its line before a test can use it. A gRPC server keeps
// only a pointer to a registered service, so the object must outlive the server, whose threads may
// run several methods at once.
class FakeAuthService final : public authService::v2::AuthService::Service, public FakeServiceBase {
public:
    // A line gives the RPC's name, then its request type, then its reply type. The name has to be
    // spelled as in the proto, since the generated base declares a virtual method under that name,
    // and the types are written in full because testsupport lies outside authService::v2. RPCs
    // ending in AsAdmin are methods of their own with their own messages: AuthenticateRefreshToken
    // and AuthenticateRefreshTokenAsAdmin share no type, so a line copied from one to the other
    // needs all three arguments changed.
    TESTSUPPORT_FAKE_UNARY(AuthenticateUsernamePassword, authService::v2::AuthenticateUsernamePasswordRequest,
        authService::v2::AuthenticateUsernamePasswordReply)
    TESTSUPPORT_FAKE_UNARY(FinishMultiFactorAuthentication, authService::v2::FinishMultiFactorAuthenticationRequest,
        authService::v2::FinishMultiFactorAuthenticationReply)
    TESTSUPPORT_FAKE_UNARY(AuthenticateRefreshToken, authService::v2::AuthenticateRefreshTokenRequest,
        authService::v2::AuthenticateRefreshTokenReply)
    TESTSUPPORT_FAKE_UNARY(SwitchCompany, authService::v2::SwitchCompanyRequest, authService::v2::SwitchCompanyReply)
    TESTSUPPORT_FAKE_UNARY(AuthenticateMagicToken, authService::v2::AuthenticateMagicTokenRequest,
        authService::v2::AuthenticateMagicTokenReply)
    TESTSUPPORT_FAKE_UNARY(
        MFAEnrollmentStatus, authService::v2::MFAEnrollmentStatusRequest, authService::v2::MFAEnrollmentStatusReply)
    TESTSUPPORT_FAKE_UNARY(EnrollTOTP, authService::v2::EnrollTOTPRequest, authService::v2::EnrollTOTPReply)
    TESTSUPPORT_FAKE_UNARY(
        VerifyTOTPEnrollment, authService::v2::VerifyTOTPEnrollmentRequest, authService::v2::VerifyTOTPEnrollmentReply)
    TESTSUPPORT_FAKE_UNARY(UnenrollMFA, authService::v2::UnenrollMFARequest, authService::v2::UnenrollMFAReply)
    TESTSUPPORT_FAKE_UNARY(RegenerateRecoveryCodes, authService::v2::RegenerateRecoveryCodesRequest,
        authService::v2::RegenerateRecoveryCodesReply)
    TESTSUPPORT_FAKE_UNARY(ResendInvitationEmail, authService::v2::ResendInvitationEmailRequest,
        authService::v2::ResendInvitationEmailReply)
    TESTSUPPORT_FAKE_UNARY(ListUnverifiedAccounts, authService::v2::ListUnverifiedAccountsRequest,
        authService::v2::ListUnverifiedAccountsReply)
    TESTSUPPORT_FAKE_UNARY(ListUnverifiedAccountsAsAdmin, authService::v2::ListUnverifiedAccountsAsAdminRequest,
        authService::v2::ListUnverifiedAccountsAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(GetFinishSignupLinkAsAdmin, authService::v2::GetFinishSignupLinkAsAdminRequest,
        authService::v2::GetFinishSignupLinkAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(
        FinishPasswordReset, authService::v2::FinishPasswordResetRequest, authService::v2::FinishPasswordResetReply)
    TESTSUPPORT_FAKE_UNARY(FinishSignup, authService::v2::FinishSignupRequest, authService::v2::FinishSignupReply)
    TESTSUPPORT_FAKE_UNARY(
        SwitchCompanyAsAdmin, authService::v2::SwitchCompanyAsAdminRequest, authService::v2::SwitchCompanyAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(AuthenticateRefreshTokenAsAdmin, authService::v2::AuthenticateRefreshTokenAsAdminRequest,
        authService::v2::AuthenticateRefreshTokenAsAdminReply)
    TESTSUPPORT_FAKE_UNARY(AssignCompanyAdminPermission, authService::v2::AssignCompanyAdminPermissionRequest,
        authService::v2::AssignCompanyAdminPermissionReply)
    TESTSUPPORT_FAKE_UNARY(UnassignCompanyAdminPermission, authService::v2::UnassignCompanyAdminPermissionRequest,
        authService::v2::UnassignCompanyAdminPermissionReply)
    TESTSUPPORT_FAKE_UNARY(AssignGrantCompanyAdminPermission, authService::v2::AssignGrantCompanyAdminPermissionRequest,
        authService::v2::AssignGrantCompanyAdminPermissionReply)
    TESTSUPPORT_FAKE_UNARY(UnassignGrantCompanyAdminPermission,
        authService::v2::UnassignGrantCompanyAdminPermissionRequest,
        authService::v2::UnassignGrantCompanyAdminPermissionReply)
    TESTSUPPORT_FAKE_UNARY(
        UpdatePermissions, authService::v2::UpdatePermissionsRequest, authService::v2::UpdatePermissionsReply)
    TESTSUPPORT_FAKE_UNARY(DeleteAuthorizationCode, authService::v2::DeleteAuthorizationCodeRequest,
        authService::v2::DeleteAuthorizationCodeReply)
    TESTSUPPORT_FAKE_UNARY(
        ForceUnenrollMFA, authService::v2::ForceUnenrollMFARequest, authService::v2::ForceUnenrollMFAReply)
};

} // namespace testsupport
