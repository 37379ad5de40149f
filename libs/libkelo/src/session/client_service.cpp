/*
 * Turns service URLs into a room session: the host, port, room, subroom and token of a URL are
 * stored, compared with the previous ones and announced by signals, and refreshConnectionState
 * then works out which channels and which user stream service should exist. Joining, leaving,
 * changing the subroom and renewing the token go through that same URL path. The gRPC, sign-in and
 * error workers run on their own threads and are reached through signals, and their results come
 * back as signals too. The login token doubles as the join token for rooms entered by a signed-in
 * user, so the equality of the two decides how token changes and token errors are treated.
 */
#include "session/client_service.h"

#include "backend/grpc_service.h"
#include "certificates.h"
#include "flog.h"
#include "netcheck/proxy_manager.h"
#include "proxy_environment.h"
#include "room/user_model.h"
#include "session/error_service.h"
#include "session/user_stream_service.h"
#include "shell/sensitive_url_query_keys.h"
#include "shell/system_utilities.h"
#include "utils.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrlQuery>
#include <algorithm>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

namespace {

flog::field objField() { return flog::makeField("obj", "ClientService"); }

// A URL with this host is a launch command; one with another host is taken as the address of a
// room server.
const QString kCommandHost = QStringLiteral("cmd");
const QString kDefaultScheme = QStringLiteral("corvane");
// Stands in when a service URL names no port, and is the port of the platform channel.
constexpr int kDefaultPort = 443;

// Service URLs carry the join token in their query, so they go to the log in masked form.
flog::field urlField(const char* key, const QUrl& url) { return flog::makeField(key, maskedUrlForLog(url)); }

// A missing item and an empty one both come back as an empty string. When a key occurs more than
// once, the first item counts.
QString queryValue(
    const QUrlQuery& query, const char* key, QUrl::ComponentFormattingOptions format = QUrl::PrettyDecoded)
{
    return query.queryItemValue(QString::fromLatin1(key), format);
}

// Replaces every item named |key| with one item holding |value|.
void replaceQueryItem(QUrlQuery& query, const QString& key, const QString& value)
{
    // Adding without removing would leave the old item in front, and queryValue reads the first
    // one.
    query.removeAllQueryItems(key);
    query.addQueryItem(key, value);
}

// Counterpart of the fromBase64 call in processServiceUrl. The round trip must give the same bytes
// back, because m_joinToken is later compared with m_loginToken.
QString tokenText(const QByteArray& token) { return QString::fromLatin1(token.toBase64()); }

} // namespace

// The user model may be null, in which case the user signals stay unconnected. An empty channel
// factory falls back to createGrpcChannel. The order of the connects matters: slots on this thread
// run in the order in which they were connected.
ClientService::ClientService(ShutdownRegistry* registry, const PlatformEnv& platformEnv, UserModel* userModel,
    const CredentialsManager::PersistorFactory& credentialsPersistorFactory, QObject* parent,
    ChannelFactory channelFactory)
    : QObject(parent)
    , m_shutdownMonitor(registry, this)
    , m_platformEnv(platformEnv)
    , m_userModel(userModel)
    , m_channelFactory(channelFactory ? std::move(channelFactory) : ChannelFactory(&ClientService::createGrpcChannel))
    , m_userServiceHandler(
          registry, QStringLiteral("userService"), [this] { return createUserServiceObject(); },
          [this](QObject* service) { retireUserServiceObject(service); })
    , m_roomInfoFetcher({}, std::chrono::milliseconds(10))
{
    m_userServiceHandler.setObjectName(QStringLiteral("userService"));

    // These models must exist before createWorkerServices runs, since it connects them to the
    // workers.
    m_roomModel = new RoomModel(this);
    m_companyModel = new CompanyModel(this);
    m_backendPermissions = new BackendPermissions(this);

    // The single-shot timer marks the end of the wait after wrong passcodes; the tick timer only
    // reports how much of it is left.
    m_passcodeBackoffTimer.setSingleShot(true);
    m_passcodeBackoffTickTimer.setInterval(passcodeBackoffTick);

    if (m_userModel) {
        connect(m_userModel, &UserModel::modifyUserPermissionFlag, this, &ClientService::modifyUserPermissionFlag);
        connect(m_userModel, &UserModel::requestHandStateChange, this, &ClientService::changeHandState);
        connect(this, &ClientService::userUpdate, m_userModel, &UserModel::userUpdate);
        connect(this, &ClientService::userLeft, m_userModel, &UserModel::userLeft);
        connect(this, &ClientService::selfUserDowngraded, m_userModel, &UserModel::selfUserDowngraded);
    }
    // Runs inside setState when the Connected state is left, before connectedChanged(false) goes
    // out. The reconnection started here can therefore change the state again while the outer
    // setState call is still running.
    connect(this, &ClientService::serviceDisconnected, this, [this] {
        if (m_userModel)
            m_userModel->clearUsers();
        forceRefreshConnection();
    });
    // The room model learns the new room id first; after that the users are cleared and the
    // fetcher is told.
    connect(this, &ClientService::roomIdChanged, m_roomModel, &RoomModel::setCurrentRoomId);
    if (m_userModel)
        connect(this, &ClientService::roomIdChanged, m_userModel, &UserModel::clearUsers);
    connect(this, &ClientService::roomIdChanged, &m_roomInfoFetcher, &RoomInfoFetcher::setRoomId);
    connect(this, &ClientService::roomIdChanged, this, &ClientService::onRoomIdChangedForBackoff);
    // While connected, the rooms are kept, because isPasscodeEntryRequired still looks the current
    // room up in the model.
    connect(this, &ClientService::companyIdChanged, this, [this] {
        if (m_state != Connected)
            m_roomModel->clear();
    });
    // The company id and the company list arrive independently and in either order, so a change of
    // either one looks the company up again.
    connect(this, &ClientService::companyIdChanged, this, &ClientService::updateCompany);
    connect(m_companyModel, &CompanyModel::sizeChanged, this, &ClientService::updateCompany);
    connect(this, &ClientService::grpcChannelChanged, &m_roomInfoFetcher, &RoomInfoFetcher::setChannel);
    connect(this, &ClientService::joinTokenChanged, &m_roomInfoFetcher, &RoomInfoFetcher::setToken);
    // A pending join link waits for the sign-in, for the right company and for joinAllowed to be
    // false. Each of these can change last, so each change runs the check again.
    connect(this, &ClientService::joinAllowedChanged, this, &ClientService::checkDirectLinkJoin);
    connect(this, &ClientService::companyIdChanged, this, &ClientService::checkDirectLinkJoin);
    connect(this, &ClientService::loggedInChanged, this, &ClientService::checkDirectLinkJoin);
    // Without this, a join whose company switch failed would stay pending and could start at a
    // much later change of company.
    connect(this, &ClientService::switchCompanyFailed, this, &ClientService::abandonPendingDirectLinkJoin);
    // Without a SystemUtilities instance the suspended flag simply keeps its initial value.
    if (SystemUtilities* system = SystemUtilities::instance()) {
        connect(system, &SystemUtilities::aboutToBeSuspended, this, [this] { setSystemSuspended(true); });
        connect(system, &SystemUtilities::unsuspended, this, [this] { setSystemSuspended(false); });
    }
    // These four signals cover inputs that refreshConnectionState reads. A new input to it needs a
    // connection like these, or the channels and the stream will not follow its changes.
    connect(this, &ClientService::systemSuspendedChanged, this, &ClientService::refreshConnectionState);
    connect(this, &ClientService::enabledChanged, this, &ClientService::refreshConnectionState);
    connect(this, &ClientService::joinAllowedChanged, this, &ClientService::refreshConnectionState);
    connect(this, &ClientService::serviceUrlChanged, this, &ClientService::refreshConnectionState);
    connect(&m_roomInfoFetcher, &RoomInfoFetcher::roomInfoFetched, this,
        [this](const RoomInfo& info) { m_roomModel->updateRooms({ info }); });
    connect(&m_roomInfoFetcher, &RoomInfoFetcher::roomInfoError, this, &ClientService::setErrorCode);
    connect(&m_roomInfoFetcher, &RoomInfoFetcher::pendingChanged, this, &ClientService::refreshConnectionState);
    // Passcodes entered by one user must not be submitted for the next one, and the wait for wrong
    // entries starts afresh as well.
    connect(this, &ClientService::loggedInSelfUserIdChanged, this, [this] {
        m_roomPasscodeHashes.clear();
        resetPasscodeBackoff();
    });
    connect(&m_passcodeBackoffTimer, &QTimer::timeout, this, [this] { emit passcodeBackoffActiveChanged(false); });
    connect(&m_passcodeBackoffTickTimer, &QTimer::timeout, this,
        [this] { emit passcodeBackoffRemainingMsChanged(passcodeBackoffRemainingMs()); });

    createWorkerServices(credentialsPersistorFactory);
}

ClientService::~ClientService() = default;

GrpcService* ClientService::grpcService() const { return m_grpcService.data(); }

AuthenticationService* ClientService::authenticationService() const { return m_authenticationService.data(); }

ErrorService* ClientService::errorService() const { return m_errorService.data(); }

// The channel factory used when none is injected. gRPC connects lazily, so a returned channel does
// not mean that the host was reached. With empty root certificates gRPC falls back to its own
// default roots.
GrpcSharedChannel ClientService::createGrpcChannel(const QString& host, int port, const QByteArray& rootCertificatesPem)
{
    grpc::SslCredentialsOptions options;
    options.pem_root_certs = rootCertificatesPem.toStdString();
    grpc::ChannelArguments arguments;
    // Spreads the calls over the addresses the host name resolves to; gRPC's default policy would
    // stay with a single one.
    arguments.SetLoadBalancingPolicyName("round_robin");
    // The application proxy reaches gRPC per channel: the http_proxy variable
    // carries no credentials.
    for (const auto& [name, value] : grpcProxyChannelArguments())
        arguments.SetString(name, value);
    const std::string target = QStringLiteral("%1:%2").arg(host).arg(port).toStdString();
    return grpc::CreateCustomChannel(target, grpc::SslCredentials(options), arguments);
}

// |earlierFailures| counts the failures before the current one. Past the ones without delay, the
// wait doubles each time up to maxPasscodeBackoff: 3 gives exponent 1 and 2000 ms, 5 gives
// exponent 3 and 8000 ms. passcodeFailuresWithoutDelay has to be at least 2, or the exponent could
// become negative.
std::chrono::milliseconds ClientService::passcodeBackoffDelay(int earlierFailures)
{
    if (earlierFailures < passcodeFailuresWithoutDelay)
        return std::chrono::milliseconds(0);
    // The limit of 20 keeps the shift in range however high the count goes: 1000 << 20 is
    // 1048576000 ms, which also still fits the int that onPasscodeFailure emits.
    const int exponent = std::min(earlierFailures - 2, 20);
    return std::min(std::chrono::milliseconds(1000LL << exponent), maxPasscodeBackoff);
}

// The room id is hashed in front of the passcode, so the same passcode gives different hashes in
// different rooms and a stored hash is of use for its own room only.
QByteArray ClientService::passcodeHash(const QString& roomId, const QString& passcode)
{
    return QCryptographicHash::hash((roomId + passcode).toUtf8(), QCryptographicHash::Sha256);
}

// ---- worker services --------------------------------------------------------

void ClientService::createWorkerServices(const CredentialsManager::PersistorFactory& credentialsPersistorFactory)
{
    // The workers are created without a parent because Qt refuses to move an object that has one
    // to another thread. They are wired first and moved last; the connections choose their type at
    // each emission, so after the move they are queued.
    auto* grpc = new GrpcService();
    m_grpcService = grpc;
    connect(this, &ClientService::requestAddFakeUser, grpc, &GrpcService::addFakeUser);
    connect(this, &ClientService::requestRemoveFakeUser, grpc, &GrpcService::removeFakeUser);
    connect(this, &ClientService::sendChatMessageRequested, grpc, &GrpcService::sendChat);
    connect(this, &ClientService::sendDirectMsgToUserRequested, grpc, &GrpcService::sendDirectMsgToUser);
    connect(this, &ClientService::sendDirectMsgToSubroomRequested, grpc, &GrpcService::sendDirectMsgToSubroom);
    connect(this, &ClientService::sendDirectMsgToRoomRequested, grpc, &GrpcService::sendDirectMsgToRoom);
    connect(this, &ClientService::setUserPermissionFlag, grpc, &GrpcService::setUserPermissionFlag);
    connect(this, &ClientService::requestHandStateChange, grpc, &GrpcService::changeHandState);
    connect(
        this, &ClientService::requestWaitingRoomEnabledChanged, grpc, &GrpcService::requestWaitingRoomEnabledChange);
    connect(this, &ClientService::requestWaitingRoomWelcomeNoteChanged, grpc,
        &GrpcService::requestWaitingRoomWelcomeNoteChange);
    connect(this, &ClientService::requestMoveUsersToLobby, grpc, &GrpcService::moveUsersToLobby);
    connect(this, &ClientService::joinTokenChanged, grpc, &GrpcService::setToken);
    connect(this, &ClientService::grpcChannelChanged, grpc, &GrpcService::setChannel);
    connect(grpc, &GrpcService::sendChatStatus, this, &ClientService::sendChatStatus);
    connect(grpc, &GrpcService::serviceError, this, &ClientService::onServiceError);
    connect(m_roomModel, &RoomModel::requestRoomFeatureChange, grpc, &GrpcService::requestRoomFeatureChange);
    connect(this, &ClientService::requestUserRoleChange, grpc, &GrpcService::setUserRole);
    connect(grpc, &GrpcService::roomsUpdated, m_roomModel, &RoomModel::updateRooms);
    // Direct calls are fine while the worker still lives on this thread. The signals connected
    // above carry later changes only, so the current values have to be handed over here.
    grpc->setChannel(m_grpcChannel);
    grpc->setToken(m_joinToken);
    handOverToThread(grpc, QStringLiteral("GrpcServiceThread"));

    // This worker gets no channel at creation; the first platformChannelChanged brings it.
    auto* auth = new AuthenticationService();
    m_authenticationService = auth;
    connect(this, &ClientService::platformChannelChanged, auth, &AuthenticationService::setChannel);
    connect(this, &ClientService::requestSwitchCompany, auth, &AuthenticationService::switchCompany);
    connect(this, &ClientService::newMagicToken, auth, &AuthenticationService::setMagicToken);
    connect(this, &ClientService::requestAuthRefresh, auth, &AuthenticationService::refreshAuthentication);
    connect(this, &ClientService::requestResetMultiFactorAuthState, auth,
        &AuthenticationService::resetMultiFactorAuthState);
    connect(this, &ClientService::tokenError, auth, &AuthenticationService::onTokenError);
    connect(this, &ClientService::requestAuthentication, auth, &AuthenticationService::authenticate);
    connect(this, &ClientService::requestMultiFactorAuthentication, auth,
        &AuthenticationService::finishMultiFactorAuthentication);
    connect(this, &ClientService::requestLogout, auth, &AuthenticationService::logout);
    // Runs on the sign-in service's thread and touches only that service.
    connect(this, &ClientService::requestAuthInvalidation, auth,
        [auth] { auth->invalidate(AuthenticationService::NoError, QStringLiteral("changing platform environment")); });
    // If the flag outlived the sign-out, processServiceUrl would count a later join under an
    // ordinary sign-in as one made with a magic token.
    connect(auth, &AuthenticationService::logoutCompleted, this, [this] {
        setVanitySubdomain(QString());
        if (m_isMagicLoginToken) {
            m_isMagicLoginToken = false;
            emit isMagicLoginTokenChanged(false);
        }
    });
    // Automatic sign-in can fail in two ways, a refused refresh token here and empty stored
    // credentials further down, and both end in the same signal.
    connect(auth, &AuthenticationService::authenticateWithRefreshTokenFailed, this, &ClientService::autoLoginFailed);
    connect(auth, &AuthenticationService::tokenChanged, this, &ClientService::setLoginToken);
    connect(auth, &AuthenticationService::companyIdChanged, this, &ClientService::setCompanyId);
    connect(auth, &AuthenticationService::newVanitySubdomain, this, &ClientService::setVanitySubdomain);
    connect(auth, &AuthenticationService::versionCheckFailure, this, &ClientService::onVersionCheckError);
    connect(auth, &AuthenticationService::authenticationCodeChanged, this, &ClientService::setAuthenticationCode);
    connect(auth, &AuthenticationService::newCompanyInfos, m_companyModel, &CompanyModel::updateCompanyList);
    connect(auth, &AuthenticationService::switchCompanyFailed, this, &ClientService::switchCompanyFailed);
    connect(auth, &AuthenticationService::loggedInUserIdChanged, this, &ClientService::setLoggedInSelfUserId);
    connect(auth, &AuthenticationService::loginTokenStale, this, &ClientService::onLoginTokenStale);
    connect(
        auth, &AuthenticationService::backendPermissionsInfoUpdated, m_backendPermissions, &BackendPermissions::update);
    handOverToThread(auth, QStringLiteral("AuthenticationServiceThread"));

    // Has this object as its parent and stays on this thread, unlike the workers. Stored
    // credentials travel from it to the sign-in service, and new ones travel back to be stored.
    m_credentialsManager = new CredentialsManager(m_platformEnv, credentialsPersistorFactory, this);
    connect(m_credentialsManager, &CredentialsManager::refreshTokenCredentialsReady, auth,
        &AuthenticationService::authenticateWithRefreshToken);
    connect(m_credentialsManager, &CredentialsManager::usernameCredentialsReady, auth,
        &AuthenticationService::authenticate);
    connect(
        m_credentialsManager, &CredentialsManager::lastUsernameCredentialsReady, this, [this](const QString& username) {
            if (username == m_credentialsLastUsername)
                return;
            m_credentialsLastUsername = username;
            emit credentialsLastUsernameChanged();
        });
    connect(m_credentialsManager, &CredentialsManager::credentialsEmpty, this, &ClientService::autoLoginFailed);
    connect(auth, &AuthenticationService::saveCredentialsRequested, m_credentialsManager,
        &CredentialsManager::storeCredentials);
    connect(auth, &AuthenticationService::saveLastUsernameRequested, m_credentialsManager,
        &CredentialsManager::storeLastUsername);
    connect(auth, &AuthenticationService::clearCredentialsRequested, m_credentialsManager,
        qOverload<bool>(&CredentialsManager::clearCredentials));
    connect(this, &ClientService::requestAutoLogin, m_credentialsManager, &CredentialsManager::requestCredentials);

    // Here onServiceError is a signal in spite of its slot-like name: errors of the gRPC worker
    // and of the user stream service are relayed through it to this worker.
    auto* errors = new ErrorService();
    m_errorService = errors;
    connect(this, &ClientService::platformChannelChanged, errors, &ErrorService::setChannel);
    connect(this, &ClientService::joinTokenChanged, errors, &ErrorService::setToken);
    connect(this, &ClientService::onServiceError, errors, &ErrorService::onError);
    handOverToThread(errors, QStringLiteral("ErrorServiceThread"));
}

void ClientService::handOverToThread(QObject* service, const QString& threadName)
{
    // This object's signals to the service are cut in the emitting thread before
    // the deletion is posted, so that no emission here walks a connection while
    // the service's thread destroys it; what this object emits once the shutdown
    // is requested is not for a service that is going away.
    connect(
        &m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this,
        [this, service] { disconnect(this, nullptr, service, nullptr); }, Qt::DirectConnection);
    // Has to be connected after the cut above, since the two are served in the order of
    // connection.
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, service, &QObject::deleteLater);
    // The shutdown waits for the thread's end, not for the service's destroyed
    // signal: that comes while its destructor has yet to cut its connections
    // with this object, which may go as soon as the shutdown is complete.
    utils::moveToNewThread(service, threadName);
    // thread() is read after the move, so this registers the new thread and not the one this
    // object lives on.
    m_shutdownMonitor.addObject(service->thread());
}

// ---- service URLs and launch commands ---------------------------------------

void ClientService::setServiceUrl(const QUrl& newServiceUrl)
{
    // Setting the current URL again does nothing. Command URLs are not stored in m_serviceUrl, so
    // the same launch link can be handled repeatedly.
    if (newServiceUrl == m_serviceUrl)
        return;
    // An empty URL leaves the error code alone. setErrorCode itself leaves the room with an empty
    // URL on a fatal error, and clearing here would wipe out the very error that caused it.
    if (!newServiceUrl.isEmpty())
        setErrorCode(ServiceError::NoError);
    FLOG_DEBUG << "parsing url" << objField() << urlField("serviceUrl", newServiceUrl);
    if (!newServiceUrl.isEmpty() && !newServiceUrl.isValid()) {
        FLOG_ERROR << "service url is not valid - will not change anything" << objField()
                   << urlField("serviceUrl", newServiceUrl);
        return;
    }
    if (newServiceUrl.host(QUrl::FullyDecoded) == kCommandHost)
        processCommandUrl(newServiceUrl);
    else
        processServiceUrl(newServiceUrl);
}

// Works out what changed, stores the new values, then stops the old stream and emits. The empty
// URL used for leaving comes through here as well: host, room, subroom and token become empty and
// the port becomes 443, which stops the stream like any other change of endpoint or room.
void ClientService::processServiceUrl(const QUrl& url)
{
    const QUrlQuery query(url);
    // The token is bytes in base64 form. fromBase64 skips characters outside the alphabet, so a
    // malformed item gives other or no bytes and not an error.
    const QByteArray newJoinToken = QByteArray::fromBase64(queryValue(query, "token").toUtf8());
    const QString newSubroomId = queryValue(query, "subroomId");
    const QString newRoomId = queryValue(query, "roomId");
    const QString newHost = url.host(QUrl::FullyDecoded);
    const int newPort = url.port(kDefaultPort);
    // setLoginToken adds this item when it swaps the token of a running session.
    const bool refreshed = !queryValue(query, "refreshedToken").isEmpty();

    const bool tokenSame = newJoinToken == m_joinToken;
    const bool endpointChanged = newPort != m_roomPort || newHost != m_roomHost;
    const bool roomSame = newRoomId == m_roomId;
    const bool subroomSame = newSubroomId == m_subroomId;
    // A new token alone normally means a new session. With refreshedToken=1 and the same host,
    // port and room this is false, so the stream keeps running and receives the token through
    // joinTokenChanged. A changed subroom does not restart either; the stream is told by
    // subroomIdChanged.
    const bool restart = endpointChanged || !roomSame || (!tokenSame && !refreshed);

    // Passed on as text, without the base64 decoding the join token gets.
    const QByteArray magicToken = queryValue(query, "magicToken").toUtf8();
    if (!magicToken.isEmpty()) {
        const QString vanitySubdomain = queryValue(query, "vanitySubdomain");
        if (m_loggedIn) {
            // Signing the current user out for an account named by an outside
            // link waits for the user's confirmation; a newer link replaces it.
            FLOG_INFO << "magic token held until the user confirms" << objField();
            m_heldMagicToken = magicToken;
            m_heldMagicTokenVanitySubdomain = vanitySubdomain;
            emit magicTokenLoginConfirmationRequested();
        } else {
            applyMagicToken(magicToken, vanitySubdomain);
        }
    }

    // Stored together before the change signals below, so that a slot reading several of these
    // fields sees one URL's values and not a mixture of two.
    m_roomPort = newPort;
    m_roomHost = newHost;
    m_joinToken = newJoinToken;
    m_roomId = newRoomId;
    m_subroomId = newSubroomId;

    QUrl stored = url;
    // The marker holds for this one call. Kept in the stored URL, it would also end up in the URLs
    // that setSubroomId builds from it.
    if (query.hasQueryItem(QStringLiteral("refreshedToken"))) {
        QUrlQuery storedQuery(stored);
        storedQuery.removeAllQueryItems(QStringLiteral("refreshedToken"));
        stored.setQuery(storedQuery);
    }
    m_serviceUrl = stored;

    if (!m_joinToken.isEmpty()) {
        // Equal tokens mean that the room was entered with the sign-in, and the flag says that
        // this sign-in came from a magic token.
        const bool lastJoinWithMagicToken = m_isMagicLoginToken && m_joinToken == m_loginToken;
        if (lastJoinWithMagicToken != m_lastJoinWithMagicToken) {
            m_lastJoinWithMagicToken = lastJoinWithMagicToken;
            FLOG_DEBUG << "last join with magic token changed" << objField()
                       << flog::makeField("newValue", lastJoinWithMagicToken);
        }
        // Kept for the moment the room is left. When the item is missing or has a scheme other
        // than http and https, the field ends up empty and leaving emits no visitExitUrl.
        m_exitUrl = QUrl(queryValue(query, "exitUrl", QUrl::FullyDecoded));
        const QString scheme = m_exitUrl.scheme();
        if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
            m_exitUrl.clear();
    } else if (m_exitUrl.isValid()) {
        // A URL without a token means that the room is being left, so the exit URL stored at the
        // last join is due now.
        emit visitExitUrl(m_exitUrl);
    }

    // m_roomId already holds the new id here, but a stream of the old room has not been stopped
    // yet.
    if (!roomSame)
        emit roomIdAboutToChange();
    // The channel is bound to the old host and port, and enableGRPCChannel(true) would keep an
    // existing one. Dropping it lets refreshConnectionState make a channel to the new endpoint.
    if (endpointChanged)
        enableGRPCChannel(false);
    if (restart) {
        // Must come before the stream is disabled, because retireUserServiceObject reads the
        // reason and passes it to the service.
        setShutdownReason(ShutdownReason::ChangingRoom);
        m_userServiceHandler.setEnabled(false);
    }
    if (!roomSame) {
        // The time belongs to the old room; left in place, it would be handed to the next room's
        // stream.
        m_selfStageAppearanceTime = 0;
        emit roomIdChanged(m_roomId);
    }
    if (!tokenSame)
        emit joinTokenChanged(m_joinToken);
    if (!subroomSame)
        emit subroomIdChanged(m_subroomId);
    // Comes last because it runs refreshConnectionState, which may start the new stream. By then
    // the room, token and subroom changes have been announced.
    emit serviceUrlChanged(m_serviceUrl.toString());
}

// The subdomain and the flag are set before the token goes out, so they are in place when the
// results of the sign-in arrive. A malformed subdomain is emptied, but the token is still used.
void ClientService::applyMagicToken(const QByteArray& magicToken, const QString& vanitySubdomain)
{
    setVanitySubdomain(vanitySubdomain);
    if (!m_isMagicLoginToken) {
        m_isMagicLoginToken = true;
        emit isMagicLoginTokenChanged(true);
    }
    emit newMagicToken(magicToken);
}

void ClientService::confirmMagicTokenLogin()
{
    if (m_heldMagicToken.isEmpty()) {
        FLOG_WARNING << "no magic token awaits confirmation" << objField();
        return;
    }
    // Taken out before use: the emissions in applyMagicToken may call back into this object, and a
    // second confirmation then finds nothing to apply.
    const QByteArray magicToken = std::exchange(m_heldMagicToken, {});
    const QString vanitySubdomain = std::exchange(m_heldMagicTokenVanitySubdomain, {});
    FLOG_INFO << "magic token confirmed" << objField();
    applyMagicToken(magicToken, vanitySubdomain);
}

// Unlike a confirmation with nothing held, a cancellation with nothing held is silent.
void ClientService::cancelMagicTokenLogin()
{
    if (m_heldMagicToken.isEmpty())
        return;
    m_heldMagicToken.clear();
    m_heldMagicTokenVanitySubdomain.clear();
    FLOG_INFO << "magic token dropped" << objField();
}

// The command is the path without its leading slash, so "/joinRoom" becomes "joinRoom", and upper
// and lower case differ. commandUrlReceived goes out for unknown commands too. The user name
// follows the latest command link, and becomes empty when that link carries none.
void ClientService::processCommandUrl(const QUrl& url)
{
    const QUrlQuery query(url);
    const QString command = url.path(QUrl::FullyDecoded).mid(1);
    const QString username = queryValue(query, "username");
    if (username != m_urlUsername) {
        m_urlUsername = username;
        emit urlUsernameChanged();
    }
    emit commandUrlReceived(command);
    if (command == QLatin1String("joinRoom"))
        processJoinRoomCmd(url);
    else if (command == QLatin1String("login"))
        processLoginCmd(url);
}

// Checks the link and holds it; nothing is joined here. Company and room are required, and a link
// without a subroom leads to the lobby.
void ClientService::processJoinRoomCmd(const QUrl& url)
{
    const QUrlQuery query(url);
    const QString companyId = queryValue(query, "companyId");
    if (companyId.isEmpty()) {
        FLOG_ERROR << "required url parameter 'companyId' is empty" << objField();
        return;
    }
    const QString roomId = queryValue(query, "roomId");
    if (roomId.isEmpty()) {
        FLOG_ERROR << "required url parameter 'roomId' is empty" << objField();
        return;
    }
    QString subroomId = queryValue(query, "subroomId");
    if (subroomId.isEmpty())
        subroomId = Subroom::lobbyId();
    // Already there with the signed-in account. Being in the same room with some other join token
    // does not count, so the link is still offered.
    if (roomId == m_roomId && subroomId == m_subroomId && m_joinToken == m_loginToken)
        return;

    // An outside link must not make the user leave the room, switch the
    // company and join without the user's say: it waits for confirmation, and
    // a newer link replaces it.
    m_heldDirectLinkCompanyId = companyId;
    m_heldDirectLinkRoomId = roomId;
    m_heldDirectLinkSubroomId = subroomId;
    FLOG_INFO << "join link held until the user confirms" << objField() << flog::makeField("companyId", companyId)
              << flog::makeField("roomId", roomId) << flog::makeField("subroomId", subroomId);
    emit directLinkJoinConfirmationRequested(companyId, roomId, subroomId);
}

// Empties the held link and starts the join. The room id serves as the sign that a link is held,
// since processJoinRoomCmd holds no link without one.
void ClientService::confirmDirectLinkJoin()
{
    if (m_heldDirectLinkRoomId.isEmpty()) {
        FLOG_WARNING << "no join link awaits confirmation" << objField();
        return;
    }
    const QString companyId = std::exchange(m_heldDirectLinkCompanyId, {});
    const QString roomId = std::exchange(m_heldDirectLinkRoomId, {});
    const QString subroomId = std::exchange(m_heldDirectLinkSubroomId, {});
    FLOG_INFO << "join link confirmed" << objField() << flog::makeField("roomId", roomId);
    // The user may have reached that room while the question was open, so the test made when the
    // link arrived is repeated.
    if (roomId == m_roomId && subroomId == m_subroomId && m_joinToken == m_loginToken)
        return;
    startDirectLinkJoin(companyId, roomId, subroomId);
}

void ClientService::cancelDirectLinkJoin()
{
    if (m_heldDirectLinkRoomId.isEmpty())
        return;
    FLOG_INFO << "join link dropped" << objField() << flog::makeField("roomId", m_heldDirectLinkRoomId);
    m_heldDirectLinkCompanyId.clear();
    m_heldDirectLinkRoomId.clear();
    m_heldDirectLinkSubroomId.clear();
}

// Leaves the current room and records the target, which then waits until checkDirectLinkJoin finds
// the conditions met. A link to company c2 opened in company c1 first requests the switch; the
// companyIdChanged that follows runs the check again and the join goes on.
void ClientService::startDirectLinkJoin(const QString& companyId, const QString& roomId, const QString& subroomId)
{
    setErrorCode(ServiceError::NoError);
    // The room is left before the new target is recorded, so that signals emitted while leaving
    // cannot start the new join halfway through.
    joinRoom(QString(), QString());
    const bool wasPending = !m_pendingDirectLinkRoomId.isEmpty();
    m_pendingDirectLinkCompanyId = companyId;
    m_pendingDirectLinkRoomId = roomId;
    m_pendingDirectLinkSubroomId = subroomId;
    if (wasPending != !m_pendingDirectLinkRoomId.isEmpty())
        emit pendingDirectLinkJoinChanged();
    checkDirectLinkJoin();
}

// Moves a pending join on by one step if it can, and otherwise returns and waits for the next
// trigger. It needs a signed-in user, a known company and no shutdown; then the right company;
// then joinAllowed to be false.
void ClientService::checkDirectLinkJoin()
{
    if (m_pendingDirectLinkRoomId.isEmpty() || m_companyId.isEmpty() || m_shutdownMonitor.isShutdownRequested()
        || !m_loggedIn)
        return;
    if (m_pendingDirectLinkCompanyId != m_companyId) {
        // The pending ids stay set, since companyIdChanged leads back here after the switch. Until
        // then another trigger repeats the request.
        emit requestSwitchCompany(m_pendingDirectLinkCompanyId);
        return;
    }
    if (m_joinAllowed)
        return;
    // The pending ids are cleared before joinRoom, whose signals may lead back into this function;
    // a target that was still set would be joined a second time.
    const QString roomId = std::exchange(m_pendingDirectLinkRoomId, {});
    const QString subroomId = std::exchange(m_pendingDirectLinkSubroomId, {});
    m_pendingDirectLinkCompanyId.clear();
    joinRoom(roomId, subroomId);
    emit pendingDirectLinkJoinChanged();
}

void ClientService::abandonPendingDirectLinkJoin()
{
    const bool wasPending = !m_pendingDirectLinkRoomId.isEmpty();
    m_pendingDirectLinkCompanyId.clear();
    m_pendingDirectLinkRoomId.clear();
    m_pendingDirectLinkSubroomId.clear();
    if (wasPending)
        emit pendingDirectLinkJoinChanged();
}

// processCommandUrl has stored the user name before this is called, so logging is all that
// remains. The log tells that a password was present, not what it was.
void ClientService::processLoginCmd(const QUrl& url)
{
    // A link never signs the client in: any page could sign it into an
    // account of its choosing, and the password would sit in the browser's
    // history. The user name it carries only fills the sign-in view.
    if (m_loggedIn)
        FLOG_WARNING << "the login command is only supported when not logged in, please log out first" << objField();
    if (QUrlQuery(url).hasQueryItem(QStringLiteral("password")))
        FLOG_WARNING << "ignoring the password of a login link" << objField();
}

// An empty room id means leaving. Without a login token the call is logged and dropped, and the
// current room stays as it is.
void ClientService::joinRoom(const QString& roomId, const QString& subroomId)
{
    FLOG_DEBUG << "join room" << objField() << flog::makeField("roomId", roomId)
               << flog::makeField("subroomId", subroomId);
    if (roomId.isEmpty()) {
        setServiceUrl(QUrl());
        return;
    }
    if (m_loginToken.isEmpty()) {
        FLOG_ERROR << "joinRoom called with no loginToken" << objField() << flog::makeField("roomId", roomId);
        return;
    }
    QUrl url;
    url.setScheme(kDefaultScheme);
    url.setHost(m_platformEnv.hostname(), QUrl::DecodedMode);
    url.setPort(kDefaultPort);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("roomId"), roomId);
    if (!subroomId.isEmpty())
        query.addQueryItem(QStringLiteral("subroomId"), subroomId);
    // Using the login token as the join token marks the room as entered with the sign-in.
    // setLoginToken, setErrorCode and onLoginTokenStale recognise such a room by the two tokens
    // being equal.
    query.addQueryItem(QStringLiteral("token"), tokenText(m_loginToken));
    url.setQuery(query);
    setServiceUrl(url);
}

void ClientService::joinRoom(const QString& roomId) { joinRoom(roomId, QString()); }

// Goes through the empty service URL, so stopping the stream, dropping the channel and visiting
// the exit URL happen in processServiceUrl as for other changes.
void ClientService::leaveRoom() { joinRoom(QString(), QString()); }

// An empty id is ignored, and so is a call while no service URL is set. Host, port, room and token
// stay the same, so processServiceUrl does not restart the stream, which moves on
// subroomIdChanged.
void ClientService::setSubroomId(const QString& subroomId)
{
    if (subroomId.isEmpty() || subroomId == m_subroomId)
        return;
    FLOG_DEBUG << "setting subroom" << objField() << flog::makeField("current", m_subroomId)
               << flog::makeField("new", subroomId);
    if (!m_serviceUrl.isValid())
        return;
    QUrl url = m_serviceUrl;
    QUrlQuery query(url);
    replaceQueryItem(query, QStringLiteral("subroomId"), subroomId);
    url.setQuery(query);
    setServiceUrl(url);
}

QUrl ClientService::joinRoomCommandUrl() const
{
    if (m_roomId.isEmpty() || m_loginToken.isEmpty() || m_loginToken != m_joinToken || m_companyId.isEmpty())
        return m_serviceUrl;
    QString text = kDefaultScheme + QStringLiteral("://cmd/joinRoom?companyId=") + m_companyId
        + QStringLiteral("&roomId=") + m_roomId;
    if (!m_subroomId.isEmpty())
        text += QStringLiteral("&subroomId=") + m_subroomId;
    return QUrl(text, QUrl::TolerantMode);
}

// A value outside lower-case letters, digits and hyphens empties the stored one and does not keep
// the previous: "my-team" is accepted, "My_Team" becomes empty. An empty value is valid and serves
// as the reset after a sign-out.
void ClientService::setVanitySubdomain(const QString& subdomain)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9-]*")));
    QString accepted = subdomain;
    if (!accepted.isEmpty() && !pattern.match(accepted).hasMatch()) {
        FLOG_ERROR << "vanity subdomain is not valid, will empty it" << objField()
                   << flog::makeField("vanitySubdomain", subdomain);
        accepted.clear();
    }
    if (accepted == m_vanitySubdomain)
        return;
    m_vanitySubdomain = accepted;
    FLOG_DEBUG << "vanity subdomain changed" << objField() << flog::makeField("vanitySubdomain", accepted);
    emit vanitySubdomainChanged();
}

// ---- channels, connection state, the signalling service ---------------------

void ClientService::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Runs refreshConnectionState, which takes the platform channel and the stream away when
    // disabled and brings them back when enabled.
    emit enabledChanged();
}

// Works in both directions: true permits the user stream service to start, and false lets a
// pending join link go ahead. The pending link is checked first, as its connection was made first.
void ClientService::setJoinAllowed(bool joinAllowed)
{
    if (joinAllowed == m_joinAllowed)
        return;
    m_joinAllowed = joinAllowed;
    FLOG_DEBUG << "joinAllowed" << objField() << flog::makeField("joinAllowed", joinAllowed);
    emit joinAllowedChanged(joinAllowed);
}

void ClientService::setSystemSuspended(bool suspended)
{
    if (suspended == m_systemSuspended)
        return;
    m_systemSuspended = suspended;
    emit systemSuspendedChanged();
}

// Derives what should exist from the current fields and brings the channels and the stream in
// line. It keeps no memory of what triggered it and leaves alone what is already right, so it may
// be called after any change.
void ClientService::refreshConnectionState()
{
    const bool shutdown = m_shutdownMonitor.isShutdownRequested();
    const bool roomChannelWanted
        = !m_roomHost.isEmpty() && m_enabled && m_roomPort != 0 && !shutdown && !m_systemSuspended;
    // Tells whether the URL describes a complete room, whether or not connecting is permitted at
    // the moment.
    const bool validService = !m_joinToken.isEmpty() && !m_roomHost.isEmpty() && m_roomPort != 0 && !m_roomId.isEmpty();
    // The stream waits for a pending room info request, because createUserServiceObject reads from
    // the room model whether the room needs a passcode.
    const bool userStreamWanted = validService && roomChannelWanted && m_joinAllowed && !m_roomInfoFetcher.pending();
    // Nothing is made once shutdown was requested: the services that would
    // use a new channel are gone.
    const bool platformChannelWanted
        = m_enabled && !m_platformEnv.hostname().isEmpty() && !m_systemSuspended && !shutdown;

    enablePlatformGRPCChannel(platformChannelWanted);
    if (validService != m_validService) {
        m_validService = validService;
        emit validServiceChanged();
    }
    // The room channel is made here but not dropped here: processServiceUrl,
    // forceRefreshConnection and setPlatformEnvironment drop it.
    if (roomChannelWanted)
        enableGRPCChannel(true);
    // This function runs as a slot, and Qt does not support exceptions that leave one, so the
    // failure ends here in the log. A later trigger tries again.
    try {
        m_userServiceHandler.setEnabled(userStreamWanted);
    } catch (const flog::exception& e) {
        FLOG_ERROR << "could not create the user stream service" << objField() << e;
    }
}

// The first call may block until the roots are installed; later calls return the stored text. A
// failed wait is not repeated: the flag is already set, and the certificates that the default
// configuration holds at that moment are the ones kept.
QByteArray ClientService::rootCertificatesPem() const
{
    // The roots are installed by a worker thread at start-up; the start does
    // not wait for them, the first channel does.
    if (!m_rootCertificatesTaken) {
        m_rootCertificatesTaken = true;
        if (!awaitRootCertificates())
            FLOG_ERROR << "root certificates are not available for the grpc channels" << objField();
        for (const QSslCertificate& certificate : QSslConfiguration::defaultConfiguration().caCertificates())
            m_rootCertificatesPem += certificate.toPem();
    }
    return m_rootCertificatesPem;
}

GrpcSharedChannel ClientService::makeChannel(const QString& host, int port) const
{
    return m_channelFactory(host, port, rootCertificatesPem());
}

// An existing channel is kept even if the host or port has changed since, so a caller that wants a
// new endpoint has to disable first.
void ClientService::enableGRPCChannel(bool enable)
{
    if (enable) {
        if (m_grpcChannel)
            return;
        const int port = proxyAdjustedPort(m_roomPort);
        FLOG_DEBUG << "creating grpc channel" << objField() << flog::makeField("hostname", m_roomHost)
                   << flog::makeField("port", port);
        m_grpcChannel = makeChannel(m_roomHost, port);
        emit grpcChannelChanged(m_grpcChannel);
        return;
    }
    if (!m_grpcChannel)
        return;
    FLOG_DEBUG << "unreferencing grpc channel" << objField() << flog::makeField("hostname", m_roomHost)
               << flog::makeField("port", m_roomPort);
    // Drops this object's reference only. The null channel in the signal tells the workers to do
    // the same with theirs.
    m_grpcChannel.reset();
    emit grpcChannelChanged(m_grpcChannel);
}

void ClientService::enablePlatformGRPCChannel(bool enable)
{
    if (enable) {
        if (m_platformGrpcChannel)
            return;
        const QString host = m_platformEnv.hostname();
        const int port = proxyAdjustedPort(kDefaultPort);
        FLOG_DEBUG << "creating grpc channel" << objField() << flog::makeField("hostname", host)
                   << flog::makeField("port", port);
        GrpcSharedChannel channel = makeChannel(host, port);
        // The stored channel is null at this point, so this holds the signal back only when the
        // factory returned null; the next call then tries again.
        if (channel != m_platformGrpcChannel) {
            m_platformGrpcChannel = channel;
            emit platformChannelChanged(m_platformGrpcChannel);
        }
        return;
    }
    if (!m_platformGrpcChannel)
        return;
    m_platformGrpcChannel.reset();
    emit platformChannelChanged(m_platformGrpcChannel);
}

// Drops both channels and the stream, then rebuilds what is still wanted. After a lost connection
// that means a new stream; after leaving a room the host is empty, so just the platform channel
// can come back.
void ClientService::forceRefreshConnection()
{
    if (m_shutdownMonitor.isShutdownRequested())
        return;
    FLOG_INFO << "forcing ClientService reconnection" << objField();
    enableGRPCChannel(false);
    enablePlatformGRPCChannel(false);
    m_userServiceHandler.setEnabled(false);
    refreshConnectionState();
}

void ClientService::freezeUserService() { }

QObject* ClientService::createUserServiceObject()
{
    // A reason left from an earlier stop must not apply to the new stream, and while it stood
    // setShutdownReason would refuse a new one.
    m_shutdownReason = ShutdownReason::None;
    // The service takes the channel in its constructor, so it has to exist by now; an existing one
    // is kept.
    enableGRPCChannel(true);
    // A room not in the model gives null here and counts as one without a passcode.
    const Room* room = m_roomModel->getRoom(m_roomId);
    const bool requiresPasscode = room && room->requiresPasscode();
    auto* service
        = new UserStreamService(m_grpcChannel, m_joinToken, m_roomId, requiresPasscode, m_selfStageAppearanceTime);
    FLOG_DEBUG << "creating new user stream service" << objField() << flog::makeField("userService", service);

    connect(service, &UserStreamService::requestUpstreamAccessKeyChange, this,
        &ClientService::requestUpstreamAccessKeyChange);
    connect(service, &UserStreamService::mediaServerListsReceived, this, &ClientService::mediaServerListsUpdated);
    connect(this, &ClientService::requestMediaServerLists, service, &UserStreamService::sendMediaServerListsRequest);
    connect(this, &ClientService::requestSendReaction, service, &UserStreamService::sendReaction);
    connect(service, &UserStreamService::statusChanged, this, &ClientService::userServiceStatusChanged);
    connect(service, qOverload<ServiceError::Code>(&UserStreamService::serviceError), this,
        &ClientService::userServiceError);
    connect(service, qOverload<ErrorInfo>(&UserStreamService::serviceError), this, &ClientService::onServiceError);
    // Signals of a retired service may still be queued when its successor starts. The handle
    // functions therefore compare sender() with the current service and drop what comes from an
    // old one.
    connect(service, &UserStreamService::userUpdate, this, &ClientService::handleUserUpdate);
    connect(service, &UserStreamService::userLeft, this, &ClientService::handleUserLeft);
    connect(service, &UserStreamService::selfUserDowngraded, this, &ClientService::handleSelfUserDowngraded);
    connect(service, &UserStreamService::newChatMsg, this, &ClientService::handleNewChatMsg);
    connect(service, &UserStreamService::subroomUpdate, this, &ClientService::handleSubroomUpdate);
    connect(service, &UserStreamService::subroomDelete, this, &ClientService::handleSubroomDelete);
    connect(service, &UserStreamService::roomsUpdated, m_roomModel, &RoomModel::updateRooms);
    connect(service, &UserStreamService::waitingRoomOptionsChanged, this, &ClientService::updateWaitingRoomState);
    connect(service, &UserStreamService::connectionLost, this, &ClientService::connectionLost);
    connect(service, &UserStreamService::socketReconnected, this, &ClientService::socketReconnected);
    connect(
        service, &UserStreamService::subroomChangeRequestedByUser, this, &ClientService::subroomChangeRequestedByUser);
    connect(this, &ClientService::joinTokenChanged, service, &UserStreamService::setToken);
    connect(this, &ClientService::grpcChannelChanged, service, &UserStreamService::setChannel);
    connect(this, &ClientService::subroomIdChanged, service, &UserStreamService::joinSubroom);
    connect(this, &ClientService::coffeeBreakChanged, service, &UserStreamService::setCoffeeBreak);
    connect(this, &ClientService::bandwidthModeChanged, service, &UserStreamService::setBandwidthMode);
    // Queued whatever the threads are, so the freeze runs from the service's event loop and not
    // inside the emitting call.
    connect(this, &ClientService::userServiceFreezeRequested, service, &UserStreamService::freezeService,
        Qt::QueuedConnection);
    connect(this, &ClientService::deployChannelChanged, service, &UserStreamService::setDeployChannel);
    connect(this, &ClientService::localRecordingStateChanged, service, &UserStreamService::setLocalRecordingState);
    connect(this, &ClientService::liveStreamingStateChanged, service, &UserStreamService::setLiveStreamingState);
    // The passcode is hashed and remembered here, then handed to the service's thread.
    const QPointer<UserStreamService> target(service);
    // With the service as context the connection ends together with it, while the direct type
    // keeps the lambda on the emitting thread, where the passcode hashes are kept.
    connect(
        this, &ClientService::requestRoomEnter, service,
        [this, target](const QString& passcode) { enterRoomWithPasscode(passcode, target); }, Qt::DirectConnection);

    // The connections above carry later changes only, so the new service is given the current
    // values here.
    if (!m_subroomId.isEmpty())
        service->joinSubroom(m_subroomId);
    service->setCoffeeBreak(m_coffeeBreak);
    service->setBandwidthMode(m_bandwidthMode);
    service->setDeployChannel(m_deployChannel);
    service->setLocalRecordingState(m_localRecordingState);
    service->setLiveStreamingState(m_liveStreamingState);

    // A passcode entered earlier for this room is submitted again, so a reconnection does not ask
    // for it. The flag keeps a refusal of this hash from counting as the user's mistake.
    const QByteArray storedHash = m_roomPasscodeHashes.value(m_roomId);
    if (!storedHash.isEmpty()) {
        m_passcodeAutoSubmitted = true;
        service->setRoomPasscodeHash(storedHash);
    }
    setState(Connecting);
    return service;
}

// Passes the recorded reason to the service and clears it, so that the next stop starts without
// one. A stop for which nobody gave a reason counts as Quitting.
void ClientService::retireUserServiceObject(QObject* service)
{
    ShutdownReason reason = m_shutdownReason;
    if (reason == ShutdownReason::None)
        reason = ShutdownReason::Quitting;
    m_shutdownReason = ShutdownReason::None;
    if (auto* userService = qobject_cast<UserStreamService*>(service)) {
        // Nothing emitted here from now on goes to the retired service (a passcode typed
        // later has no service to go to). Cutting the connections on this thread, before
        // the service's own thread deletes it, also keeps an emission here from reading
        // the receiver while it is being destroyed.
        disconnect(this, nullptr, userService, nullptr);
        // The service shuts down and deletes itself on its own thread: its signal is
        // emitted there too, so that no emission from this thread is still going
        // through the object while that thread deletes it.
        QMetaObject::invokeMethod(
            userService, [userService, reason] { emit userService->shutdownSignal(reason); }, Qt::QueuedConnection);
    } else if (service) {
        service->deleteLater();
    }
    // Comes last because leaving Connected emits serviceDisconnected, whose slot reconnects at
    // once; the old service has to be dealt with before that.
    setState(Disconnected);
}

// The first reason wins until the service is retired or a new one is created. If Updating is set
// and a room change then stops the stream, the service is told Updating and not ChangingRoom.
void ClientService::setShutdownReason(ShutdownReason reason)
{
    if (m_shutdownReason != ShutdownReason::None) {
        FLOG_DEBUG << "already has a shutdown reason, ignoring new reason" << objField()
                   << flog::makeField("oldReason", m_shutdownReason) << flog::makeField("newReason", reason);
        return;
    }
    m_shutdownReason = reason;
    FLOG_DEBUG << "setting shutdown reason" << objField() << flog::makeField("reason", reason);
}

void ClientService::setShutdownReasonUpdating() { setShutdownReason(ShutdownReason::Updating); }

void ClientService::setState(State state)
{
    if (state == m_state)
        return;
    const State previous = m_state;
    FLOG_INFO << "ClientService state changed" << objField() << flog::makeField("newState", state)
              << flog::makeField("prevState", previous);
    // Stored before the signals, so that slots reading the state see the new one.
    m_state = state;
    emit stateChanged();
    if (state == Connected) {
        setErrorCode(ServiceError::NoError);
        if (previous != Connected) {
            emit serviceConnected();
            emit connectedChanged(true);
        }
    } else if (previous == Connected) {
        emit serviceDisconnected();
        emit connectedChanged(false);
    }
    // Tests m_state and not |state|, because the slots above may have moved on. When a lost
    // connection sets Disconnected and the reconnection inside serviceDisconnected has already set
    // Connecting, the fetcher must stay off.
    m_roomInfoFetcher.setEnabled(m_state == Disconnected);
}

void ClientService::userServiceStatusChanged(bool connected)
{
    if (!isCurrentUserService(sender())) {
        FLOG_INFO << "received signal from invalid user service" << objField()
                  << flog::makeField("slot", "userServiceStatusChanged")
                  << flog::makeField("sender", static_cast<const void*>(sender()))
                  << flog::makeField("userService", m_userServiceHandler);
        return;
    }
    if (connected) {
        // The stored hash was not refused, so a refusal after a later reconnection is not the
        // result of a new entry by the user.
        m_passcodeAutoSubmitted = true;
        setState(Connected);
    } else {
        // A service that is still there is trying to reconnect; without one there is nothing to
        // wait for.
        setState(m_userServiceHandler.hasService() ? Connecting : Disconnected);
    }
}

// Changes to the other backend in a fixed order: leave the room and drop the channels of the old
// one, replace the environment and its credential keys, invalidate the sign-in, then connect and
// sign in again. Other environments, the current one and a fixed environment are ignored.
void ClientService::setPlatformEnvironment(PlatformEnv::Environment env)
{
    if (!m_platformEnv.isSwitchable() || (env != PlatformEnv::Production && env != PlatformEnv::Staging)
        || env == m_platformEnv.environment())
        return;
    leaveRoom();
    setErrorCode(ServiceError::NoError);
    enableGRPCChannel(false);
    // Has to precede the enabling below, which would otherwise keep the channel to the old host.
    enablePlatformGRPCChannel(false);
    m_platformEnv = PlatformEnv(env);
    m_credentialsManager->updateKeys(m_platformEnv);
    // Calls queued to one thread keep their order, so the sign-in service handles the invalidation
    // before it receives the new channel.
    emit requestAuthInvalidation();
    setLoginToken(QByteArray());
    enablePlatformGRPCChannel(true);
    emit platformEnvChanged();
    // Comes last, when the credential keys and the platform channel already belong to the new
    // environment.
    emit requestAutoLogin();
}

// ---- error code, login token, passcodes ---------------------------------------

void ClientService::setErrorCode(ServiceError::Code code)
{
    // A repeated code does nothing, so a second RoomPasscodeInvalid has an effect only if the code
    // changed in between.
    if (code == m_errorCode)
        return;
    m_errorCode = code;
    emit errorCodeChanged(code);
    // Only a room entered with the login token says something about the sign-in. An error about a
    // token that came with a link is not passed to the sign-in service.
    if (m_joinToken == m_loginToken && isTokenServiceError(code))
        emit tokenError(code);
    if (code == ServiceError::RoomPasscodeInvalid)
        onPasscodeFailure();
    // Reads the field again, since the slots and calls above may have changed it. The empty URL
    // leaves the room but keeps the error code.
    if (isFatalServiceError(m_errorCode))
        setServiceUrl(QUrl());
    FLOG_INFO << "ClientService setting error code" << objField() << flog::makeField("errorCode", code);
}

void ClientService::clearErrorCode() { setErrorCode(ServiceError::NoError); }

void ClientService::userServiceError(ServiceError::Code errorCode)
{
    if (!isCurrentUserService(sender()))
        return;
    setErrorCode(errorCode);
}

// Other failures of the check are ignored, so that only a client known to be outdated is stopped
// by it.
void ClientService::onVersionCheckError(ServiceError::Code errorCode)
{
    if (errorCode == ServiceError::VersionOutdated)
        setErrorCode(ServiceError::VersionOutdated);
}

void ClientService::setAuthenticationCode(AuthenticationService::AuthenticationCode authenticationFailure)
{
    if (authenticationFailure == m_authenticationCode)
        return;
    FLOG_DEBUG << "authentication code changed" << objField() << flog::makeField("previous", m_authenticationCode)
               << flog::makeField("next", authenticationFailure);
    m_authenticationCode = authenticationFailure;
    emit authenticationCodeChanged(authenticationFailure);
    // The stored refresh token is of no more use. Passing false keeps the last user name for the
    // next sign-in.
    if (authenticationFailure == AuthenticationService::RefreshTokenExpired)
        m_credentialsManager->clearCredentials(false);
    else if (authenticationFailure == AuthenticationService::Busy)
        leaveRoom();
}

// Takes a new, renewed or empty token. A first token emits loggedInChanged(true), a renewal emits
// only loginTokenChanged, and an empty token emits loggedInChanged(false).
void ClientService::setLoginToken(const QByteArray& loginToken)
{
    if (loginToken == m_loginToken)
        return;
    // Has to be worked out before m_loginToken is replaced. The test for an empty token keeps two
    // empty tokens from counting as a joined room.
    const bool joinedWithLoginToken = !m_loginToken.isEmpty() && m_loginToken == m_joinToken;
    m_loginToken = loginToken;
    emit loginTokenChanged(loginToken);
    // Sends the new token through the URL path with the refreshedToken marker, so the running
    // stream gets it through joinTokenChanged; without the marker each renewal would restart the
    // stream.
    if (joinedWithLoginToken && !loginToken.isEmpty()) {
        FLOG_DEBUG << "refreshing joinToken based on loginToken" << objField();
        QUrl url = m_serviceUrl;
        QUrlQuery query(url);
        replaceQueryItem(query, QStringLiteral("token"), tokenText(loginToken));
        replaceQueryItem(query, QStringLiteral("refreshedToken"), QStringLiteral("1"));
        url.setQuery(query);
        setServiceUrl(url);
    }
    // Announced after the token is stored, because a pending join link may start in this signal
    // and joinRoom needs the token.
    const bool loggedIn = !m_loginToken.isEmpty();
    if (loggedIn != m_loggedIn) {
        m_loggedIn = loggedIn;
        emit loggedInChanged(loggedIn);
    }
}

// Only a room that was entered with the login token is left; one entered with its own join token
// does not depend on the sign-in.
void ClientService::onLoginTokenStale()
{
    if (m_joinToken == m_loginToken)
        setServiceUrl(QUrl());
}

void ClientService::setLoggedInSelfUserId(const QString& userId)
{
    if (userId == m_loggedInSelfUserId)
        return;
    m_loggedInSelfUserId = userId;
    emit loggedInSelfUserIdChanged(userId);
}

// Remembers the hash for the room before the server has answered; onPasscodeFailure removes it
// again if it is refused. The cleared flag marks this as an attempt by the user, which counts
// towards the wait. Only the hash goes to the service's thread, not the passcode.
void ClientService::enterRoomWithPasscode(const QString& passcode, const QPointer<UserStreamService>& service)
{
    if (!service || !isCurrentUserService(service.data()))
        return;
    const QByteArray hash = passcodeHash(m_roomId, passcode);
    m_passcodeAutoSubmitted = false;
    m_roomPasscodeHashes.insert(m_roomId, hash);
    QMetaObject::invokeMethod(
        service.data(),
        [service, hash] {
            if (service)
                service->setRoomPasscodeHash(hash);
        },
        Qt::QueuedConnection);
}

void ClientService::onPasscodeFailure()
{
    m_roomPasscodeHashes.remove(m_roomId);
    // The refused hash was submitted without the user, for instance after the room's passcode
    // changed. That costs no waiting time and the count starts again.
    if (m_passcodeAutoSubmitted) {
        resetPasscodeBackoff();
        return;
    }
    m_passcodeBackoffRoomId = m_roomId;
    // The count before this failure decides the delay. With 4 earlier failures, once past the ones
    // without delay, the wait is 4000 ms, unless maxPasscodeBackoff is lower.
    const int earlierFailures = m_passcodeFailureCount++;
    if (earlierFailures < passcodeFailuresWithoutDelay)
        return;
    const auto delay = passcodeBackoffDelay(earlierFailures);
    m_passcodeBackoffTimer.start(delay);
    m_passcodeBackoffTickTimer.start();
    emit passcodeBackoffActiveChanged(true);
    // Sent at once, as the tick timer would report the first value only after one interval.
    emit passcodeBackoffRemainingMsChanged(static_cast<int>(delay.count()));
}

// Leaving the room gives an empty id and keeps the count and the wait, so going out and back into
// the same room does not shorten it. Another room starts afresh.
void ClientService::onRoomIdChangedForBackoff(const QString& roomId)
{
    if (!roomId.isEmpty() && roomId != m_passcodeBackoffRoomId)
        resetPasscodeBackoff();
}

void ClientService::resetPasscodeBackoff()
{
    m_passcodeBackoffRoomId.clear();
    m_passcodeFailureCount = 0;
    m_passcodeBackoffTimer.stop();
    m_passcodeBackoffTickTimer.stop();
    emit passcodeBackoffActiveChanged(false);
}

// An inactive QTimer reports -1 as its remaining time, so the result is 0 when no wait is running.
int ClientService::passcodeBackoffRemainingMs() const
{
    return m_passcodeBackoffTimer.isActive() ? std::max(0, m_passcodeBackoffTimer.remainingTime()) : 0;
}

// False for a room the model does not know, and false when a hash is stored, because
// createUserServiceObject submits that one by itself.
bool ClientService::isPasscodeEntryRequired() const
{
    const Room* room = m_roomModel->getRoom(m_roomId);
    return room && room->requiresPasscode() && !m_roomPasscodeHashes.contains(m_roomId);
}

// ---- room requests and room events --------------------------------------------

bool ClientService::canSendChat(const QString& text) const { return text.toUtf8().size() <= maxChatMessageBytes; }

// The limit applies to the UTF-8 bytes and not to the characters, so an "é" counts as two. True
// means that the message was handed to the gRPC worker; the outcome comes later through
// sendChatStatus.
bool ClientService::sendChat(const QString& text, const QString& senderId, const QString& subroomId)
{
    if (!canSendChat(text)) {
        FLOG_WARNING << "cannot send chat message because it is too large" << objField()
                     << flog::makeField("msgSize", static_cast<qint64>(text.size()));
        return false;
    }
    if (m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot send chat msg because client is not in a room" << objField()
                     << flog::makeField("roomId", m_roomId);
        return false;
    }
    emit sendChatMessageRequested(senderId, subroomId, m_roomId, text);
    return true;
}

// The worker is on another thread, so the ids are checked here, where the caller can still be
// told. True means handed over, not delivered.
bool ClientService::sendDirectMsgToUser(const QString& text, const QString& senderId, const QString& receiverId)
{
    if (senderId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because senderId is empty" << objField()
                     << flog::makeField("senderId", senderId) << flog::makeField("receiverId", receiverId);
        return false;
    }
    if (receiverId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because receiverId is empty" << objField()
                     << flog::makeField("senderId", senderId) << flog::makeField("receiverId", receiverId);
        return false;
    }
    if (m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because _roomId is empty" << objField()
                     << flog::makeField("senderId", senderId) << flog::makeField("receiverId", receiverId);
        return false;
    }
    // The room id goes in twice, once beside the sender and once beside the receiver, since both
    // are taken to be in the current room.
    emit sendDirectMsgToUserRequested(senderId, m_roomId, m_subroomId, receiverId, m_roomId, text);
    return true;
}

bool ClientService::sendDirectMsgToSubroom(
    const QString& text, const QString& senderId, const QString& receiverSubroomId)
{
    if (senderId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because senderId is empty" << objField()
                     << flog::makeField("senderId", senderId)
                     << flog::makeField("receiverSubroomId", receiverSubroomId);
        return false;
    }
    if (receiverSubroomId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because receiverSubroomId is empty" << objField()
                     << flog::makeField("senderId", senderId)
                     << flog::makeField("receiverSubroomId", receiverSubroomId);
        return false;
    }
    if (m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because _roomId is empty" << objField()
                     << flog::makeField("senderId", senderId)
                     << flog::makeField("receiverSubroomId", receiverSubroomId);
        return false;
    }
    emit sendDirectMsgToSubroomRequested(senderId, m_roomId, m_subroomId, receiverSubroomId, m_roomId, text);
    return true;
}

// Has no receiver to check, because the current room itself is the target.
bool ClientService::sendDirectMsgToCurrentRoom(const QString& text, const QString& senderId)
{
    if (senderId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because senderId is empty" << objField()
                     << flog::makeField("senderId", senderId);
        return false;
    }
    if (m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot send direct msg because _roomId is empty" << objField()
                     << flog::makeField("senderId", senderId);
        return false;
    }
    emit sendDirectMsgToRoomRequested(senderId, m_roomId, m_subroomId, m_roomId, text);
    return true;
}

// Reactions travel over the user stream, not through the gRPC worker. Without a service the signal
// would have no receiver, so the caller gets false.
bool ClientService::sendReaction(const QString& reactionId)
{
    if (!m_userServiceHandler.hasService()) {
        FLOG_WARNING << "cannot send reaction: not connected to room" << objField();
        return false;
    }
    emit requestSendReaction(reactionId);
    return true;
}

// Completes the user model's request with the current room id, which the model does not send
// along.
void ClientService::modifyUserPermissionFlag(const QString& userId, UserPermissionType permType, bool permValue)
{
    if (m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot modify permissions because room is invalid" << objField()
                     << flog::makeField("userId", userId) << flog::makeField("roomId", m_roomId)
                     << flog::makeField("permType", permType) << flog::makeField("permValue", permValue);
        return;
    }
    emit setUserPermissionFlag(m_roomId, userId, permType, permValue);
}

void ClientService::changeHandState(const QString& userId, UserHandState::State handState)
{
    if (userId.isEmpty() || m_roomId.isEmpty()) {
        FLOG_WARNING << "cannot change hand state" << objField() << flog::makeField("userId", userId)
                     << flog::makeField("roomId", m_roomId);
        return;
    }
    emit requestHandStateChange(userId, m_roomId, handState);
}

void ClientService::setUserRole(const QString& roomId, const QString& userId, const QString& permissionGroupName)
{
    emit requestUserRoleChange(roomId, userId, permissionGroupName);
}

// Only asks the backend. The stored state changes when the stream reports it to
// updateWaitingRoomState; the same holds for the welcome note.
void ClientService::requestWaitingRoomEnabledChange(bool enableWaitingRoom)
{
    emit requestWaitingRoomEnabledChanged(m_roomId, enableWaitingRoom);
}

void ClientService::requestWaitingRoomWelcomeNoteChange(const QString& waitingRoomWelcomeNote)
{
    emit requestWaitingRoomWelcomeNoteChanged(m_roomId, waitingRoomWelcomeNote);
}

void ClientService::updateWaitingRoomState(bool waitingRoomEnabled, const QString& waitingRoomWelcomeNote)
{
    if (waitingRoomEnabled == m_waitingRoomEnabled && waitingRoomWelcomeNote == m_waitingRoomWelcomeNote)
        return;
    if (waitingRoomEnabled != m_waitingRoomEnabled) {
        m_waitingRoomEnabled = waitingRoomEnabled;
        emit waitingRoomEnabledChanged(waitingRoomEnabled);
    }
    if (waitingRoomWelcomeNote != m_waitingRoomWelcomeNote) {
        m_waitingRoomWelcomeNote = waitingRoomWelcomeNote;
        emit waitingRoomWelcomeNoteChanged(waitingRoomWelcomeNote);
    }
}

void ClientService::moveUsersToLobby(const QStringList& userIds) { emit requestMoveUsersToLobby(m_roomId, userIds); }

// May be called with or without a stream: a running one hears the signal, and the stored value is
// given to the next one in createUserServiceObject. The setters that follow, down to
// setDeployChannel, work the same way.
void ClientService::setCoffeeBreak(bool coffeeBreak)
{
    if (coffeeBreak == m_coffeeBreak)
        return;
    FLOG_INFO << "setting coffee break" << objField() << flog::makeField("enable", coffeeBreak);
    m_coffeeBreak = coffeeBreak;
    emit coffeeBreakChanged(coffeeBreak);
}

void ClientService::setLocalRecordingState(QMediaRecorder::RecorderState state)
{
    if (state == m_localRecordingState)
        return;
    m_localRecordingState = state;
    emit localRecordingStateChanged(state);
    FLOG_INFO << "setting local recording state" << objField() << flog::makeField("state", state);
}

void ClientService::setLiveStreamingState(QMediaRecorder::RecorderState state)
{
    if (state == m_liveStreamingState)
        return;
    m_liveStreamingState = state;
    emit liveStreamingStateChanged(state);
    FLOG_INFO << "setting live streaming" << objField() << flog::makeField("state", state);
}

void ClientService::setBandwidthMode(BandwidthManager::Mode mode)
{
    if (mode == m_bandwidthMode)
        return;
    m_bandwidthMode = mode;
    emit bandwidthModeChanged(mode);
}

void ClientService::setDeployChannel(DeployChannel::Channel deployChannel)
{
    if (deployChannel == m_deployChannel)
        return;
    m_deployChannel = deployChannel;
    emit deployChannelChanged(deployChannel);
}

// The sign-in service decides the company, and this takes over its result. The signal clears the
// room list when not connected, looks the company up and goes on with a pending join link, in that
// order.
void ClientService::setCompanyId(const QString& companyId)
{
    if (companyId == m_companyId)
        return;
    m_companyId = companyId;
    emit companyIdChanged(companyId);
}

// While the list does not contain the current id, the lookup has no company to give; the change of
// the list's size brings another try.
void ClientService::updateCompany()
{
    Company* company = m_companyModel->getCompanyById(m_companyId);
    if (company == m_company)
        return;
    m_company = company;
    emit companyChanged();
}

// Only asks for the switch; m_companyId changes when the sign-in service reports the new company.
// Before a company is known, or for the current one, nothing is sent.
void ClientService::switchCompany(const QString& companyId)
{
    if (!m_companyId.isEmpty() && m_companyId != companyId)
        emit requestSwitchCompany(companyId);
}

void ClientService::handleUserUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams)
{
    if (!isCurrentUserService(sender()))
        return;
    // Remembered so that a new stream for the same room can be given the time again after a
    // reconnection. A change of room resets it.
    if (userInfo.self && userInfo.stageAppearanceTime != m_selfStageAppearanceTime)
        m_selfStageAppearanceTime = userInfo.stageAppearanceTime;
    emit userUpdate(userInfo, streams);
}

// Direct messages and room chat arrive on the same stream signal and are split here by their type.
void ClientService::handleNewChatMsg(const ChatMsgInfo& chatMsg)
{
    if (!isCurrentUserService(sender()))
        return;
    if (chatMsg.type == ChatMsgType::Direct)
        emit newDirectMsg(chatMsg);
    else
        emit newChatMsg(chatMsg);
}

void ClientService::handleUserLeft(const QString& id)
{
    if (!isCurrentUserService(sender()))
        return;
    emit userLeft(id);
}

void ClientService::handleSubroomUpdate(const SubroomInfo& info)
{
    if (!isCurrentUserService(sender()))
        return;
    emit subroomUpdate(info);
}

void ClientService::handleSubroomDelete(const QString& id)
{
    if (!isCurrentUserService(sender()))
        return;
    emit subroomDelete(id);
}

void ClientService::handleSelfUserDowngraded()
{
    // The self user's participant record belongs to the current stream only.
    if (!isCurrentUserService(sender()))
        return;
    emit selfUserDowngraded();
}

// Without this overload a pointer would be printed as an address. A null pointer is accepted.
std::ostream& operator<<(std::ostream& os, const ClientService* service)
{
    return os << (service ? "ClientService" : "ClientService[nullptr]");
}
