// Fuzz target of the session controller's links: service URLs (room, join
// token, magic token, exit URL) and command URLs ("corvane://cmd/joinRoom",
// "corvane://cmd/login") as the desktop or any web page may open them, taken
// as the launch-URL handler takes a URL text, and handed to a controller that
// is enabled and signed in against a loopback gRPC backend (the sign-in, the
// companies and the room records). Besides "no crash", what a link must never
// do without the user: sign in, sign out, switch the company or hand a magic
// token on; a join link is only held; an exit URL to be visited is http or
// https; the join token is the link's token, decoded.
//
// Input: up to four URL texts, each ended by a NUL.
#include "authServiceV2/authService.pb.h"
#include "backend/grpc_service.h"
#include "companyService/companyService.pb.h"
#include "core/shutdown_handler.h"
#include "fake_auth_service.h"
#include "fake_client_service.h"
#include "fake_company_service.h"
#include "fake_error_service.h"
#include "fake_room_service.h"
#include "fake_settings_service.h"
#include "fuzz_support.h"
#include "grpc_test_server.h"
#include "protocol_fuzz_support.h"
#include "session/authentication_service.h"
#include "session/client_service.h"
#include "session/error_service.h"

#include <QDeadlineTimer>
#include <QThreadPool>
#include <QUrlQuery>
#include <cstdlib>

namespace {

struct Backend {
    Backend()
    {
        for (grpc::Service* s :
            std::initializer_list<grpc::Service*> { &auth, &companies, &settings, &client, &rooms, &errors })
            server.addService(s);
        server.start();
        channel = server.createConnectedChannel();

        authService::v2::AuthenticateUsernamePasswordReply reply;
        auto* result = reply.mutable_authenticationresult();
        result->set_accesstoken("access-1");
        result->set_refreshtoken("refresh-1");
        result->add_accessiblecompanyids("company-1");
        result->mutable_accesstokenattributes()->set_companyid("company-1");
        result->mutable_accesstokenattributes()->set_userid("user-1");
        auth.setReply("AuthenticateUsernamePassword", reply);
        companyService::CompanyListReply companyReply;
        (*companyReply.mutable_companies())["company-1"].set_displayname("Company");
        companies.setReply("companyList", companyReply);
    }

    testsupport::FakeAuthService auth;
    testsupport::FakeCompanyService companies;
    testsupport::FakeSettingsService settings;
    testsupport::FakeClientService client;
    testsupport::FakeRoomService rooms;
    testsupport::FakeErrorService errors;
    testsupport::GrpcTestServer server;
    std::shared_ptr<grpc::Channel> channel;
};

// What the controller asked of the sign-in service, or offered the user, during one link.
struct Requests {
    int signIns = 0;
    int signOuts = 0;
    int companySwitches = 0;
    int magicTokens = 0;
    QList<QUrl> exitUrls;
};

Backend* backend = nullptr;
ShutdownHandler* shutdownHandler = nullptr;
ClientService* service = nullptr;
Requests requests;

void spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// At exit, the way the application ends the controller: the shutdown
// sequence, then its destruction, so that no worker thread outlives Qt.
void endSession()
{
    bool completed = false;
    QObject::connect(shutdownHandler, &ShutdownHandler::shutdownCompleted, [&completed] { completed = true; });
    shutdownHandler->shutdown();
    spinUntil([&] { return completed; }, 15000);
    delete service;
    service = nullptr;
    QCoreApplication::processEvents();
}

// Lets the worker threads and the room-record read on the thread pool finish
// what the links gave them, so that one input's work ends within its run.
void settleWorkers()
{
    for (QObject* worker : std::initializer_list<QObject*> {
             service->grpcService(), service->authenticationService(), service->errorService() }) {
        if (worker)
            QMetaObject::invokeMethod(worker, [] {}, Qt::BlockingQueuedConnection);
    }
    QThreadPool::globalInstance()->waitForDone(10000);
    QCoreApplication::processEvents();
}

void checkLink(const QUrl& url)
{
    fuzz::check(service->loggedIn(), "a link signed the user out", url.toString());
    fuzz::check(requests.signIns == 0 && requests.signOuts == 0, "a link signed in or out", url.toString());
    fuzz::check(requests.companySwitches == 0, "a link switched the company", url.toString());
    fuzz::check(requests.magicTokens == 0, "a link handed a magic token on while signed in", url.toString());
    for (const QUrl& exit : std::as_const(requests.exitUrls)) {
        const QString scheme = exit.scheme();
        fuzz::check(scheme == QLatin1String("https") || scheme == QLatin1String("http"),
            "an exit URL to visit is not http or https", exit.toString());
    }
    if (!url.isValid() || url.isEmpty() || url.host(QUrl::FullyDecoded) == QLatin1String("cmd"))
        return;
    const QUrlQuery query(url);
    const QByteArray token = QByteArray::fromBase64(query.queryItemValue(QStringLiteral("token")).toUtf8());
    fuzz::check(service->joinToken() == token, "the join token is not the link's", url.toString());
    fuzz::check(!QUrlQuery(service->serviceUrl()).hasQueryItem(QStringLiteral("refreshedToken")),
        "the refreshed-token flag was kept in the service URL", url.toString());
    if (!query.queryItemValue(QStringLiteral("magicToken")).isEmpty())
        fuzz::check(service->hasUnconfirmedMagicToken(), "a magic token of a link is not held", url.toString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    flog::globalLogger.addHook(std::make_unique<fuzzsupport::DiscardingHook>());
    flog::globalLogger.setLevel(flog::DEBU);
    google::protobuf::SetLogHandler(nullptr);

    backend = new Backend;
    shutdownHandler = new ShutdownHandler;
    // Every channel, to the API host and to a room's host alike, leads to the loopback backend.
    service = new ClientService(shutdownHandler->registry(), PlatformEnv(), nullptr,
        CredentialsManager::PersistorFactory {}, nullptr,
        [](const QString&, int, const QByteArray&) { return GrpcSharedChannel(backend->channel); });
    service->setEnabled(true);
    emit service->requestAuthentication(QStringLiteral("alice"), QStringLiteral("secret"));
    spinUntil([] { return service->loggedIn() && service->companyId() == QLatin1String("company-1"); }, 60000);
    if (!service->loggedIn()) {
        std::fprintf(stderr, "the session controller did not sign in against the loopback backend\n");
        std::abort();
    }
    QObject::connect(service, &ClientService::requestAuthentication, [] { ++requests.signIns; });
    QObject::connect(service, &ClientService::requestLogout, [] { ++requests.signOuts; });
    QObject::connect(service, &ClientService::requestSwitchCompany, [] { ++requests.companySwitches; });
    QObject::connect(service, &ClientService::newMagicToken, [] { ++requests.magicTokens; });
    QObject::connect(service, &ClientService::visitExitUrl, [](const QUrl& url) { requests.exitUrls.append(url); });
    std::atexit(endSession);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    for (int i = 0; i < 4 && in.remaining() > 0; ++i) {
        const QUrl url(in.text(), QUrl::TolerantMode);
        requests = {};
        service->setServiceUrl(url);
        QCoreApplication::processEvents();
        checkLink(url);
    }
    // Back to no room and nothing held, for the next input.
    requests = {};
    service->setServiceUrl(QUrl());
    service->cancelDirectLinkJoin();
    service->cancelMagicTokenLogin();
    settleWorkers();
    checkLink(QUrl());
    backend->server.clearCalls();
    fuzzsupport::settle();
    return 0;
}
