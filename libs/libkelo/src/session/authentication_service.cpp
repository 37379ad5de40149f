#include "session/authentication_service.h"

#include "authServiceV2/authService.pb.h"
#include "backend/calls/auth_service_calls.h"
#include "backend/calls/client_service_calls.h"
#include "buildinfo.h"
#include "flog.h"
#include "shell/system_utilities.h"

#include <google/protobuf/timestamp.pb.h>

namespace {

flog::field objField() { return flog::makeField("obj", "AuthenticationService"); }

// 9999-12-31T23:59:59Z, the last second a date of four-digit years can hold.
constexpr std::int64_t kLastValidExpiry = 253402300799;

AuthenticationService::AuthenticationCode passwordFailureCode(const GRPCException& e)
{
    if (e.replyStatusCode)
        return *e.replyStatusCode == common::AUTHENTICATION_ERROR ? AuthenticationService::WrongCredentials
                                                                  : AuthenticationService::AuthenticationUnknownError;
    return e.grpcStatusCode == grpc::DEADLINE_EXCEEDED ? AuthenticationService::Timeout
                                                       : AuthenticationService::AuthenticationUnknownError;
}

AuthenticationService::AuthenticationCode multiFactorFailureCode(const GRPCException& e)
{
    if (e.replyStatusCode && *e.replyStatusCode == common::TOKEN_OUTDATED)
        return AuthenticationService::TokenOutdated;
    return passwordFailureCode(e);
}

AuthenticationService::AuthenticationCode refreshTokenFailureCode(const GRPCException& e)
{
    if (e.replyStatusCode)
        return *e.replyStatusCode == common::AUTHENTICATION_ERROR ? AuthenticationService::RefreshTokenExpired
                                                                  : AuthenticationService::AuthenticationUnknownError;
    return e.grpcStatusCode == grpc::DEADLINE_EXCEEDED ? AuthenticationService::Timeout
                                                       : AuthenticationService::AuthenticationUnknownError;
}

AuthenticationService::AuthenticationCode magicTokenFailureCode(const GRPCException& e)
{
    return !e.replyStatusCode && e.grpcStatusCode == grpc::DEADLINE_EXCEEDED
        ? AuthenticationService::Timeout
        : AuthenticationService::AuthenticationUnknownError;
}

QStringList toStringList(const google::protobuf::RepeatedPtrField<std::string>& ids)
{
    QStringList list;
    list.reserve(ids.size());
    for (const std::string& id : ids)
        list.append(QString::fromStdString(id));
    return list;
}

const authService::v2::AccessTokenAttributes& attributesOf(const authService::v2::AccessTokenAttributes* attributes)
{
    return attributes ? *attributes : authService::v2::AccessTokenAttributes::default_instance();
}

} // namespace

template <class Reply> AuthenticationService::SignInResult AuthenticationService::signInResultOf(const Reply& reply)
{
    SignInResult result;
    result.accessToken = QByteArray::fromStdString(reply.accesstoken());
    result.attributes = &reply.accesstokenattributes();
    result.refreshToken = QByteArray::fromStdString(reply.refreshtoken());
    result.companyIds = toStringList(reply.accessiblecompanyids());
    return result;
}

AuthenticationService::AuthenticationService(
    std::chrono::milliseconds refreshInterval, std::chrono::milliseconds companyDetailsRetryDelay, QObject* parent)
    : QObject(parent)
    , m_refreshTimer(this)
    , m_companyDetailsRetryDelay(companyDetailsRetryDelay)
{
    m_refreshTimer.setInterval(refreshInterval);
    connect(this, &AuthenticationService::fetchCompanyDetailsFailed, this,
        &AuthenticationService::onFetchCompanyDetailsFailed);
    connect(
        SystemUtilities::instance(), &SystemUtilities::unsuspended, this, &AuthenticationService::checkLoginTokenAge);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AuthenticationService::refreshAuthentication);
    connect(this, &AuthenticationService::channelChanged, this, &AuthenticationService::checkForMagicTokenAuth);
    connect(this, &AuthenticationService::magicTokenChanged, this, &AuthenticationService::checkForMagicTokenAuth);
}

AuthenticationService::~AuthenticationService() = default;

void AuthenticationService::authenticate(QString username, QString password)
{
    if (!m_channel) {
        FLOG_ERROR << "cannot authenticate because the channel is null" << objField();
        return;
    }
    if (!m_token.isEmpty()) {
        FLOG_ERROR << "won't authenticate because the token is not empty" << objField();
        return;
    }
    emit authenticationCodeChanged(Busy);
    try {
        authenticationService::v2::AuthenticateUsernamePasswordRPC call(m_channel, username, password);
        emit saveLastUsernameRequested(username);
        const auto& reply = call.reply;
        switch (reply.result_case()) {
        case authService::v2::AuthenticateUsernamePasswordReply::kAuthenticationResult:
            processAuthenticationResult(signInResultOf(reply.authenticationresult()));
            break;
        case authService::v2::AuthenticateUsernamePasswordReply::kMfaLoginSessionToken:
            m_mfaLoginSessionToken = QByteArray::fromStdString(reply.mfaloginsessiontoken());
            emit authenticationCodeChanged(MultiFactorCodeRequired);
            break;
        case authService::v2::AuthenticateUsernamePasswordReply::RESULT_NOT_SET:
            // Neither signed in nor asked for a second factor: nothing to go on with.
            FLOG_WARNING << "authentication reply holds neither a result nor a multi-factor session" << objField()
                         << flog::makeField("requestId", call.requestId);
            emit authenticationCodeChanged(AuthenticationUnknownError);
            break;
        }
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on authenticate" << objField());
        emit authenticationCodeChanged(passwordFailureCode(e));
    }
}

void AuthenticationService::finishMultiFactorAuthentication(QString code, MultiFactorCode::Type type)
{
    if (!m_channel) {
        FLOG_DEBUG << "cannot finish multi-factor authentication because the channel is null" << objField();
        return;
    }
    emit authenticationCodeChanged(Busy);
    try {
        authenticationService::v2::FinishMultiFactorAuthenticationRPC call(
            m_channel, m_mfaLoginSessionToken.toStdString(), code, type);
        processAuthenticationResult(signInResultOf(call.reply.authenticationresult()));
        m_mfaLoginSessionToken.clear();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on finish multi-factor authentication" << objField());
        emit authenticationCodeChanged(multiFactorFailureCode(e));
    }
}

void AuthenticationService::authenticateWithRefreshToken(QByteArray refreshToken, QString companyId)
{
    if (!m_channel) {
        FLOG_DEBUG << "cannot authenticate because the channel is null" << objField();
        return;
    }
    fetchVanityDomain(companyId);
    try {
        authenticationService::v2::AuthenticateRefreshTokenRPC call(m_channel, refreshToken, companyId);
        m_refreshToken = refreshToken;
        processAuthenticationResult(signInResultOf(call.reply));
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on authenticate" << objField());
        emit authenticateWithRefreshTokenFailed();
        emit authenticationCodeChanged(refreshTokenFailureCode(e));
    }
}

void AuthenticationService::setMagicToken(QByteArray magicToken)
{
    if (magicToken == m_magicToken)
        return;
    m_magicToken = magicToken;
    emit magicTokenChanged();
}

void AuthenticationService::checkForMagicTokenAuth()
{
    if (!m_channel || m_magicToken.isEmpty())
        return;
    // Used once, whatever the outcome.
    authenticateWithMagicToken(m_magicToken);
    m_magicToken.clear();
    emit magicTokenChanged();
}

void AuthenticationService::authenticateWithMagicToken(QByteArray magicToken)
{
    if (!m_channel) {
        FLOG_ERROR << "cannot authenticate because the channel is null" << objField();
        return;
    }
    invalidate(Busy, QStringLiteral("magic token login triggered"));
    try {
        authenticationService::v2::AuthenticateMagicTokenRPC call(m_channel, magicToken);
        processAuthenticationResult(signInResultOf(call.reply));
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on authenticate" << objField());
        emit authenticationCodeChanged(magicTokenFailureCode(e));
    }
}

void AuthenticationService::processAuthenticationResult(const SignInResult& result)
{
    const auto& attributes = attributesOf(result.attributes);
    updateStoredCredentials(result.refreshToken.isEmpty() ? m_refreshToken : result.refreshToken,
        QString::fromStdString(attributes.companyid()));
    setToken(result.accessToken);
    const QString userId = QString::fromStdString(attributes.userid());
    if (userId != m_loggedInUserId) {
        m_loggedInUserId = userId;
        emit loggedInUserIdChanged(m_loggedInUserId);
    }
    setTokenExpiration(result.attributes);
    FLOG_DEBUG << "authentication succeeded" << objField() << flog::makeField("expireDate", m_tokenExpirationDate)
               << flog::makeField("refreshTokenAvailable", !m_refreshToken.isEmpty());
    emit backendPermissionsInfoUpdated(BackendPermissionsInfo::fromPermissions(attributes.effectivepermissions()));

    // The companies are known at once by their ids; their details follow.
    QList<CompanyInfo> idOnly;
    idOnly.reserve(result.companyIds.size());
    for (const QString& id : result.companyIds) {
        CompanyInfo info;
        info.id = id;
        idOnly.append(info);
    }
    emit newCompanyInfos(idOnly);

    applyRefreshTimerRule();
    if (!result.companyIds.isEmpty()) {
        m_companyDetailsRetriesLeft = 2;
        fetchCompanyDetails(result.companyIds);
    }
    emit authenticationCodeChanged(NoError);
}

void AuthenticationService::updateStoredCredentials(const QByteArray& refreshToken, const QString& companyId)
{
    const bool refreshTokenChanged = refreshToken != m_refreshToken;
    const bool companyChanged = companyId != m_companyId;
    const bool store = (refreshTokenChanged || companyChanged) && !refreshToken.isEmpty() && !companyId.isEmpty();
    if (refreshTokenChanged)
        m_refreshToken = refreshToken;
    if (companyChanged) {
        m_companyId = companyId;
        emit companyIdChanged(m_companyId);
    }
    if (store)
        emit saveCredentialsRequested(refreshToken, companyId);
}

void AuthenticationService::setToken(const QByteArray& token)
{
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged(m_token);
}

void AuthenticationService::setTokenExpiration(const authService::v2::AccessTokenAttributes* attributes)
{
    const auto& expiresAt = attributesOf(attributes).expiresat();
    const std::int64_t seconds = expiresAt.seconds();
    // An absent, zero, negative or far-future expiry is no expiry at all.
    if (seconds <= 0 || seconds > kLastValidExpiry)
        m_tokenExpirationDate = QDateTime();
    else
        m_tokenExpirationDate = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

void AuthenticationService::applyRefreshTimerRule()
{
    const bool shouldRun = m_channel && !m_refreshToken.isEmpty();
    if (shouldRun && !m_refreshTimer.isActive())
        m_refreshTimer.start();
    else if (!shouldRun && m_refreshTimer.isActive())
        m_refreshTimer.stop();
}

void AuthenticationService::refreshAuthentication()
{
    if (!m_channel) {
        FLOG_DEBUG << "refreshAuthentication but no channel exists" << objField();
        return;
    }
    if (m_refreshToken.isEmpty()) {
        FLOG_DEBUG << "refreshAuthentication but no refresh token exists" << objField();
        return;
    }
    try {
        authenticationService::v2::AuthenticateRefreshTokenRPC call(m_channel, m_refreshToken, m_companyId);
        const SignInResult result = signInResultOf(call.reply);
        updateStoredCredentials(result.refreshToken.isEmpty() ? m_refreshToken : result.refreshToken, m_companyId);
        setToken(result.accessToken);
        setTokenExpiration(result.attributes);
        emit backendPermissionsInfoUpdated(
            BackendPermissionsInfo::fromPermissions(attributesOf(result.attributes).effectivepermissions()));
        fetchCompanyDetails(result.companyIds);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on authentication refresh" << objField());
    }
}

void AuthenticationService::checkLoginTokenAge()
{
    if (m_token.isEmpty())
        return;
    FLOG_DEBUG << "try to refresh the token" << objField()
               << flog::makeField("tokenExpirationDate", m_tokenExpirationDate);
    refreshAuthentication();
    if (!m_tokenExpirationDate.isValid()) {
        FLOG_ERROR << "token is valid but token expiration date is not" << objField();
        return;
    }
    if (QDateTime::currentDateTimeUtc() > m_tokenExpirationDate.addMSecs(-staleTokenMargin.count())) {
        invalidate(TokenOutdated, QStringLiteral("token is stale"));
        emit loginTokenStale();
    }
}

void AuthenticationService::invalidate(AuthenticationService::AuthenticationCode code, QString reason)
{
    FLOG_DEBUG << "clearing authentication service tokens" << objField() << flog::makeField("reason", reason)
               << flog::makeField("authCode", code);
    setToken({});
    updateStoredCredentials({}, {});
    if (!m_loggedInUserId.isEmpty()) {
        m_loggedInUserId.clear();
        emit loggedInUserIdChanged(m_loggedInUserId);
    }
    m_tokenExpirationDate = QDateTime();
    m_mfaLoginSessionToken.clear();
    emit backendPermissionsInfoUpdated(BackendPermissionsInfo {});
    applyRefreshTimerRule();
    emit authenticationCodeChanged(code);
}

void AuthenticationService::logout(bool clearLastUsername)
{
    emit clearCredentialsRequested(clearLastUsername);
    invalidate(NoError, QStringLiteral("logout"));
    emit logoutCompleted();
}

void AuthenticationService::onTokenError(ServiceError::Code code)
{
    invalidate(code == ServiceError::TokenOutdated ? TokenOutdated : AuthenticationUnknownError,
        QStringLiteral("token error occurred"));
}

void AuthenticationService::resetMultiFactorAuthState()
{
    m_mfaLoginSessionToken.clear();
    emit authenticationCodeChanged(NoError);
}

void AuthenticationService::switchCompany(QString companyId)
{
    if (!m_channel) {
        FLOG_ERROR << "no channel provided" << objField();
        return;
    }
    if (m_token.isEmpty()) {
        FLOG_ERROR << "no access token provided" << objField();
        emit switchCompanyFailed(companyId);
        return;
    }
    if (m_refreshToken.isEmpty()) {
        FLOG_ERROR << "no refresh token provided" << objField();
        emit switchCompanyFailed(companyId);
        return;
    }
    if (companyId.isEmpty()) {
        FLOG_ERROR << "no company id provided" << objField();
        emit switchCompanyFailed(companyId);
        return;
    }
    if (companyId == m_companyId) {
        FLOG_DEBUG << "company switch will do nothing because target companyId is the same as current companyId"
                   << objField();
        return;
    }
    FLOG_INFO << "attempting to switch companies" << objField() << flog::makeField("companyId", companyId);
    try {
        authenticationService::v2::SwitchCompanyRPC call(m_channel, m_token, m_refreshToken, companyId);
        const SignInResult result = signInResultOf(call.reply);
        setToken(result.accessToken);
        // A reply without a refresh token keeps the current one, as every
        // other sign-in path does.
        updateStoredCredentials(result.refreshToken.isEmpty() ? m_refreshToken : result.refreshToken,
            QString::fromStdString(attributesOf(result.attributes).companyid()));
        setTokenExpiration(result.attributes);
        emit backendPermissionsInfoUpdated(
            BackendPermissionsInfo::fromPermissions(attributesOf(result.attributes).effectivepermissions()));
        applyRefreshTimerRule();
        fetchCompanyDetails(result.companyIds);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on company switch" << objField());
        emit switchCompanyFailed(companyId);
    }
}

void AuthenticationService::fetchCompanyDetails(QStringList companyIds)
{
    if (!m_channel || m_token.isEmpty())
        return;
    try {
        companyService::CompanyListRPC call(m_channel, m_token, companyIds);
        QList<CompanyInfo> infos;
        infos.reserve(static_cast<qsizetype>(call.reply.companies().size()));
        for (const auto& [id, company] : call.reply.companies()) {
            const auto& branding = company.branding();
            CompanyInfo info;
            info.id = QString::fromStdString(id);
            info.displayName = QString::fromStdString(company.displayname());
            info.brandingEnabled = branding.enabled();
            info.logoUrlNormal = QString::fromStdString(branding.logosquare48url());
            info.logoUrlHdpi = QString::fromStdString(branding.logosquare96url());
            info.stockBrandingDisabled
                = branding.has_stockbrandingdisabled() && branding.stockbrandingdisabled().value();
            info.showCustomLogoInRoom
                = branding.has_logoinmeetingroomenabled() && branding.logoinmeetingroomenabled().value();
            FLOG_INFO << "fetched company details" << objField() << flog::makeField("company", info);
            infos.append(info);
        }
        emit newCompanyInfos(infos);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on company list" << objField());
        emit fetchCompanyDetailsFailed(companyIds);
    }
}

void AuthenticationService::onFetchCompanyDetailsFailed(QStringList companyIds)
{
    const int retriesLeft = m_companyDetailsRetriesLeft--;
    if (retriesLeft <= 0) {
        FLOG_ERROR << "fetching company details failed too many times in a row" << objField();
        return;
    }
    QTimer::singleShot(
        m_companyDetailsRetryDelay, Qt::CoarseTimer, this, [this, companyIds] { fetchCompanyDetails(companyIds); });
}

void AuthenticationService::fetchVanityDomain(const QString& companyId)
{
    try {
        companyService::GetVanityDomainRPC call(m_channel, companyId);
        const QString domain = QString::fromStdString(call.reply.domain());
        emit newVanitySubdomain(domain.section(QLatin1Char('.'), 0, 0));
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on requesting vanity domain" << objField());
    }
}

void AuthenticationService::checkVersion()
{
    if (!m_channel) {
        FLOG_ERROR << "aborting check version call due to channel is nullptr" << objField();
        return;
    }
    try {
        clientService::CheckVersionRPC call(m_channel, buildinfo::buildNumberInt());
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "error on checkVersion RPC call" << objField());
        emit versionCheckFailure(e.serviceErrorCode());
    }
}

void AuthenticationService::setChannel(GrpcSharedChannel channel)
{
    if (channel == m_channel)
        return;
    FLOG_INFO << "new grpc channel received" << objField()
              << flog::makeField("channelPtr", static_cast<const void*>(channel.get()));
    m_channel = std::move(channel);
    applyRefreshTimerRule();
    if (m_channel)
        checkVersion();
    emit channelChanged();
}
