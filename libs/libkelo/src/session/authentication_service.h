// The signed-in state of the client against the platform: access token,
// refresh token, company, user id and token expiry. Signs in with a user name
// and password (with a second factor when the backend asks for one), a stored
// refresh token or a magic token from a launch link; keeps the access token
// fresh; switches the company; lists the user's companies; reads the vanity
// subdomain and checks the client version. Lives on its own thread; every
// backend call blocks that thread up to its deadline. It reports through
// signals only and never touches the credential store or the interface.
#pragma once

#include "backend/backend_permissions_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/multi_factor_code.h"
#include "backend/service_error.h"
#include "directory/company_info.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

namespace authService::v2 {
class AccessTokenAttributes;
}

class AuthenticationService : public QObject {
    Q_OBJECT

public:
    enum AuthenticationCode : int {
        NoError = 0,
        Busy = 1,
        TokenOutdated = 2,
        Timeout = 3,
        WrongCredentials = 4,
        RefreshTokenExpired = 5,
        AuthenticationUnknownError = 6,
        MultiFactorCodeRequired = 7,
    };
    Q_ENUM(AuthenticationCode)

    static constexpr std::chrono::milliseconds defaultRefreshInterval { 600000 };
    static constexpr std::chrono::milliseconds defaultCompanyDetailsRetryDelay { 2000 };
    // After a wake, a token this close to its expiry (or past it) is stale.
    static constexpr std::chrono::milliseconds staleTokenMargin { 600000 };

    explicit AuthenticationService(std::chrono::milliseconds refreshInterval = defaultRefreshInterval,
        std::chrono::milliseconds companyDetailsRetryDelay = defaultCompanyDetailsRetryDelay,
        QObject* parent = nullptr);
    ~AuthenticationService() override;

    // Runs after the computer woke up: refreshes, and signs out when the
    // access token is about to expire or has expired.
    void checkLoginTokenAge();

    // Read on the service's thread.
    bool isRefreshTimerActive() const { return m_refreshTimer.isActive(); }
    std::chrono::milliseconds refreshTimerRemaining() const { return m_refreshTimer.remainingTimeAsDuration(); }
    std::chrono::milliseconds refreshInterval() const { return m_refreshTimer.intervalAsDuration(); }
    std::chrono::milliseconds companyDetailsRetryDelay() const { return m_companyDetailsRetryDelay; }
    QDateTime tokenExpirationDate() const { return m_tokenExpirationDate; }

signals:
    void versionCheckFailure(ServiceError::Code code);
    void authenticationCodeChanged(AuthenticationService::AuthenticationCode code);
    void saveCredentialsRequested(QByteArray refreshToken, QString companyId);
    void saveLastUsernameRequested(QString username);
    void clearCredentialsRequested(bool clearLastUsername);
    void logoutCompleted();
    void authenticateWithRefreshTokenFailed();
    void channelChanged();
    void magicTokenChanged();
    void tokenChanged(QByteArray token);
    void companyIdChanged(QString companyId);
    void loggedInUserIdChanged(QString userId);
    void loginTokenStale();
    void newVanitySubdomain(QString vanitySubdomain);
    void newCompanyInfos(QList<CompanyInfo> companyInfos);
    void fetchCompanyDetailsFailed(QStringList companyIds);
    void switchCompanyFailed(QString failedCompanyId);
    void backendPermissionsInfoUpdated(BackendPermissionsInfo backendPermissionsInfo);

public slots:
    void authenticate(QString username, QString password);
    void authenticateWithRefreshToken(QByteArray refreshToken, QString companyId);
    void finishMultiFactorAuthentication(QString code, MultiFactorCode::Type type);
    void setChannel(GrpcSharedChannel channel);
    void setMagicToken(QByteArray magicToken);
    void logout(bool clearLastUsername);
    void onTokenError(ServiceError::Code code);
    void resetMultiFactorAuthState();
    void switchCompany(QString companyId);
    void invalidate(AuthenticationService::AuthenticationCode code, QString reason = QString());
    void refreshAuthentication();
    void authenticateWithMagicToken(QByteArray magicToken);
    void fetchCompanyDetails(QStringList companyIds);
    void onFetchCompanyDetailsFailed(QStringList companyIds);
    void checkForMagicTokenAuth();

private:
    // The reply of a sign-in: the access token with its attributes, the
    // refresh token (empty keeps the current one) and the companies.
    struct SignInResult {
        QByteArray accessToken;
        const authService::v2::AccessTokenAttributes* attributes = nullptr;
        QByteArray refreshToken;
        QStringList companyIds;
    };
    template <class Reply> static SignInResult signInResultOf(const Reply& reply);

    void processAuthenticationResult(const SignInResult& result);
    // Replaces refresh token and company id; asks for storage when either
    // changed and both are non-empty.
    void updateStoredCredentials(const QByteArray& refreshToken, const QString& companyId);
    void setToken(const QByteArray& token);
    void setTokenExpiration(const authService::v2::AccessTokenAttributes* attributes);
    // The refresh timer runs exactly while there is a channel and a refresh
    // token; a running timer keeps its phase.
    void applyRefreshTimerRule();
    void fetchVanityDomain(const QString& companyId);
    void checkVersion();

    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QString m_companyId;
    QString m_loggedInUserId;
    QTimer m_refreshTimer;
    QDateTime m_tokenExpirationDate;
    QByteArray m_refreshToken;
    QByteArray m_magicToken;
    QByteArray m_mfaLoginSessionToken;
    int m_companyDetailsRetriesLeft = 2;
    std::chrono::milliseconds m_companyDetailsRetryDelay;
};

Q_DECLARE_METATYPE(AuthenticationService::AuthenticationCode)
