// Calls of the authentication and company services. None of the
// authentication calls except the company switch carries a token.
#pragma once

#include "authServiceV2/authService.grpc.pb.h"
#include "companyService/companyService.grpc.pb.h"
#include "companyService/settingsService.grpc.pb.h"
#include "backend/grpc_helpers.h"
#include "backend/multi_factor_code.h"

#include <QList>
#include <QString>

namespace authenticationService::v2 {

class AuthenticateUsernamePasswordRPC : public RPCBase<authService::v2::AuthenticateUsernamePasswordRequest,
                                            authService::v2::AuthenticateUsernamePasswordReply> {
public:
    AuthenticateUsernamePasswordRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QString& userName, const QString& password);
};

class AuthenticateRefreshTokenRPC
    : public RPCBase<authService::v2::AuthenticateRefreshTokenRequest, authService::v2::AuthenticateRefreshTokenReply> {
public:
    AuthenticateRefreshTokenRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& refreshToken, const QString& companyId);
};

class AuthenticateMagicTokenRPC
    : public RPCBase<authService::v2::AuthenticateMagicTokenRequest, authService::v2::AuthenticateMagicTokenReply> {
public:
    AuthenticateMagicTokenRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& magicToken);
};

class FinishMultiFactorAuthenticationRPC : public RPCBase<authService::v2::FinishMultiFactorAuthenticationRequest,
                                               authService::v2::FinishMultiFactorAuthenticationReply> {
public:
    FinishMultiFactorAuthenticationRPC(const std::shared_ptr<grpc::Channel>& channel,
        const std::string& mfaLoginSessionToken, const QString& code, MultiFactorCode::Type codeType);
};

class SwitchCompanyRPC : public RPCBase<authService::v2::SwitchCompanyRequest, authService::v2::SwitchCompanyReply> {
public:
    SwitchCompanyRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QByteArray& refreshToken, const QString& companyId);
};

} // namespace authenticationService::v2

namespace companyService {

class CompanyListRPC : public RPCBase<CompanyListRequest, CompanyListReply> {
public:
    CompanyListRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QList<QString>& companyIds);
};

class GetVanityDomainRPC : public RPCBase<GetVanityDomainRequest, GetVanityDomainReply> {
public:
    GetVanityDomainRPC(const std::shared_ptr<grpc::Channel>& channel, const QString& companyId);
};

} // namespace companyService
