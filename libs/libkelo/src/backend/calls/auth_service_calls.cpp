#include "backend/calls/auth_service_calls.h"

namespace authenticationService::v2 {

namespace {
    constexpr char kAuthService[] = "authService.v2.AuthService";
    constexpr unsigned kTimeout = 10;
    using Stub = authService::v2::AuthService;
} // namespace

AuthenticateUsernamePasswordRPC::AuthenticateUsernamePasswordRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QString& userName, const QString& password)
    : RPCBase(kAuthService, "AuthenticateUsernamePassword")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_username(userName.toStdString());
            request.set_password(password.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).AuthenticateUsernamePassword(context, request, reply);
        },
        kTimeout);
}

AuthenticateRefreshTokenRPC::AuthenticateRefreshTokenRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& refreshToken, const QString& companyId)
    : RPCBase(kAuthService, "AuthenticateRefreshToken")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_refreshtoken(refreshToken.toStdString());
            request.set_companyid(companyId.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).AuthenticateRefreshToken(context, request, reply);
        },
        kTimeout);
}

AuthenticateMagicTokenRPC::AuthenticateMagicTokenRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& magicToken)
    : RPCBase(kAuthService, "AuthenticateMagicToken")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_magictoken(magicToken.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).AuthenticateMagicToken(context, request, reply);
        },
        kTimeout);
}

FinishMultiFactorAuthenticationRPC::FinishMultiFactorAuthenticationRPC(const std::shared_ptr<grpc::Channel>& channel,
    const std::string& mfaLoginSessionToken, const QString& code, MultiFactorCode::Type codeType)
    : RPCBase(kAuthService, "FinishMultiFactorAuthentication")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_mfaloginsessiontoken(mfaLoginSessionToken);
            if (codeType == MultiFactorCode::Totp)
                request.set_totpcode(code.toStdString());
            else if (codeType == MultiFactorCode::Recovery)
                request.set_recoverycode(code.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).FinishMultiFactorAuthentication(context, request, reply);
        },
        kTimeout);
}

SwitchCompanyRPC::SwitchCompanyRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QByteArray& refreshToken, const QString& companyId)
    : RPCBase(kAuthService, "SwitchCompany", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_refreshtoken(refreshToken.toStdString());
            request.set_companyid(companyId.toStdString());
            return grpc_helpers::stubFor<Stub>(channel).SwitchCompany(context, request, reply);
        },
        kTimeout);
}

} // namespace authenticationService::v2

namespace companyService {

CompanyListRPC::CompanyListRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QList<QString>& companyIds)
    : RPCBase("companyService.CompanyService", "CompanyList", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            for (const QString& id : companyIds)
                request.add_companyidlist(id.toStdString());
            return grpc_helpers::stubFor<CompanyService>(channel).companyList(context, request, reply);
        },
        2);
}

GetVanityDomainRPC::GetVanityDomainRPC(const std::shared_ptr<grpc::Channel>& channel, const QString& companyId)
    : RPCBase("companyService.SettingsService", "GetVanityDomain")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_companyid(companyId.toStdString());
            return grpc_helpers::stubFor<SettingsService>(channel).getVanityDomain(context, request, reply);
        },
        2);
}

} // namespace companyService
