/*
 * Runs a TLS gRPC server on a loopback port and puts an interceptor before the registered services
 * to record calls and apply scripts. Services are added first, start() then builds the server, and
 * channels are made from its port and the authority's certificate. Each call's interceptor copies
 * the script for its method as the call begins and adds its record to a shared list that tests
 * read. One mutex guards scripts, records and the stop flag; one condition variable wakes tests
 * waiting for calls and replies being held.
 */
#include "grpc_test_server.h"

#include <condition_variable>
#include <cstdlib>
#include <google/protobuf/message_lite.h>
#include <grpc/grpc.h>
#include <grpcpp/support/server_interceptor.h>
#include <mutex>
#include <openssl/ssl.h>
#include <stdexcept>

namespace testsupport {

using grpc::experimental::InterceptionHookPoints;

// Interceptors keep a raw pointer to this object, so it must outlive the server; the destructor's
// shutdown() waits for the calls before it is freed.
struct GrpcTestServer::Private {
    std::shared_ptr<TestCertificateAuthority> authority;
    IssuedCertificate serverCertificate;
    std::vector<grpc::Service*> services;
    std::unique_ptr<grpc::Server> server;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, CallScript> scripts;
    std::optional<CallScript> defaultScript;
    std::vector<RecordedCall> calls;

    CallScript scriptFor(const std::string& method)
    {
        std::lock_guard lock(mutex);
        // Scripts are not merged: one set for the method replaces the default script entirely.
        const auto it = scripts.find(method);
        if (it != scripts.end())
            return it->second;
        return defaultScript.value_or(CallScript {});
    }

    // Waits for the delay to pass, the call to be cancelled (the client's
    // deadline passed or it gave up) or the server to stop.
    void hold(grpc::ServerContextBase* context, std::chrono::milliseconds delay)
    {
        const auto until = std::chrono::steady_clock::now() + delay;
        std::unique_lock lock(mutex);
        // Cancellation does not signal the condition variable, so it is polled every 5 ms. The
        // wait gives up the mutex, which lets other calls be recorded during a long delay.
        while (!stopping && std::chrono::steady_clock::now() < until && !context->IsCancelled())
            changed.wait_for(lock, std::chrono::milliseconds(5));
    }
};

namespace {

    // gRPC's worker threads keep TLS state (OpenSSL's error queue and random
    // generators among it) that is freed only when they end. Holding gRPC up
    // until exit and then shutting it down synchronously ends them before the
    // leak check runs, instead of leaving them to a detached clean-up thread.
    // OpenSSL is initialised first, so that its own clean-up at exit runs after
    // this one.
    void holdGrpcUntilExit()
    {
        // A local static is initialised once, so many servers still share one gRPC reference and
        // one exit handler.
        static const bool held = [] {
            OPENSSL_init_ssl(0, nullptr);
            grpc_init();
            std::atexit([] { grpc_shutdown_blocking(); });
            return true;
        }();
        (void)held;
    }

    // A string_ref is not null-terminated and does not own its bytes, so it is copied by length.
    std::string toString(const grpc::string_ref& ref) { return std::string(ref.data(), ref.size()); }

    class CallInterceptor final : public grpc::experimental::Interceptor {
    public:
        CallInterceptor(GrpcTestServer::Private* server, grpc::experimental::ServerRpcInfo* info)
            : m_server(server)
            , m_info(info)
            , m_script(m_server->scriptFor(info->method()))
        {
            m_call.method = info->method();
        }

        // Runs several times per call, and one batch can carry several hook points, hence separate
        // tests instead of else branches. Without Proceed() at the end the call would hang.
        void Intercept(grpc::experimental::InterceptorBatchMethods* methods) override
        {
            // publish() copies m_call, so metadata, deadline and peer have to be in place before
            // the first message is recorded.
            if (methods->QueryInterceptionHookPoint(InterceptionHookPoints::POST_RECV_INITIAL_METADATA)) {
                for (const auto& [key, value] : *methods->GetRecvInitialMetadata())
                    m_call.clientMetadata.emplace(toString(key), toString(value));
                m_call.deadline = m_info->server_context()->deadline();
                m_call.peer = m_info->server_context()->peer();
            }
            if (methods->QueryInterceptionHookPoint(InterceptionHookPoints::POST_RECV_MESSAGE)) {
                // Every service here uses protocol-buffer messages.
                if (const auto* message = static_cast<const google::protobuf::MessageLite*>(methods->GetRecvMessage()))
                    record(message->SerializeAsString());
            }
            if (methods->QueryInterceptionHookPoint(InterceptionHookPoints::PRE_SEND_INITIAL_METADATA)) {
                // The delay belongs to whichever comes first, initial metadata or status. With a
                // 200 ms delay, a call that passes both points waits 200 ms, not 400.
                holdOnce();
                for (const auto& entry : m_script.initialMetadata)
                    methods->GetSendInitialMetadata()->insert(entry);
            }
            if (methods->QueryInterceptionHookPoint(InterceptionHookPoints::PRE_SEND_STATUS)) {
                holdOnce();
                // A call that delivered no message is still recorded, with an empty request list.
                if (m_index < 0)
                    publish();
                for (const auto& entry : m_script.trailingMetadata)
                    methods->GetSendTrailingMetadata()->insert(entry);
                // The handler has already run by now; its own status is discarded for the scripted
                // one.
                if (m_script.status)
                    methods->ModifySendStatus(*m_script.status);
            }
            methods->Proceed();
        }

    private:
        void holdOnce()
        {
            if (m_held || m_script.replyDelay.count() <= 0)
                return;
            m_held = true;
            m_server->hold(m_info->server_context(), m_script.replyDelay);
        }

        // Happens before the status is sent, so a test whose call has returned can already find it
        // in calls().
        void publish()
        {
            {
                std::lock_guard lock(m_server->mutex);
                m_server->calls.push_back(m_call);
                m_index = static_cast<long>(m_server->calls.size()) - 1;
            }
            m_server->changed.notify_all();
        }

        void record(std::string bytes)
        {
            // The first message creates the record and later ones extend it: an upload of three
            // messages is one call with three requests, and waitForCalls() counts it from the
            // first.
            if (m_index < 0) {
                m_call.requests.push_back(std::move(bytes));
                publish();
                return;
            }
            {
                std::lock_guard lock(m_server->mutex);
                if (static_cast<size_t>(m_index) < m_server->calls.size())
                    m_server->calls[static_cast<size_t>(m_index)].requests.push_back(std::move(bytes));
            }
            m_server->changed.notify_all();
        }

        // Must stay declared before m_script, whose initialiser calls scriptFor() through it.
        GrpcTestServer::Private* m_server;
        grpc::experimental::ServerRpcInfo* m_info;
        CallScript m_script;
        RecordedCall m_call;
        // Position in the server's call list; -1 until the call is published.
        long m_index = -1;
        bool m_held = false;
    };

    class CallInterceptorFactory final : public grpc::experimental::ServerInterceptorFactoryInterface {
    public:
        explicit CallInterceptorFactory(GrpcTestServer::Private* server)
            : m_server(server)
        {
        }

        grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override
        {
            // gRPC takes ownership of the result. Each call gets its own interceptor, so the state
            // in it is not shared between calls.
            return new CallInterceptor(m_server, info);
        }

    private:
        GrpcTestServer::Private* m_server;
    };

} // namespace

// Drops what the transport adds. rfind(prefix, 0) == 0 tests for a prefix, so "grpc-timeout" goes,
// while "te" is compared whole and a key such as "tenant" stays.
Metadata RecordedCall::applicationMetadata() const
{
    Metadata result;
    for (const auto& [key, value] : clientMetadata) {
        if (key.rfind("grpc-", 0) == 0 || key.rfind(':', 0) == 0 || key == "user-agent" || key == "te"
            || key == "content-type")
            continue;
        result.emplace(key, value);
    }
    return result;
}

GrpcTestServer::GrpcTestServer(std::shared_ptr<TestCertificateAuthority> authority)
    : d(std::make_unique<Private>())
{
    holdGrpcUntilExit();
    // Servers given the same authority can be verified with one root certificate; null creates a
    // new authority for this server.
    d->authority = authority ? std::move(authority) : std::make_shared<TestCertificateAuthority>();
    d->serverCertificate = d->authority->issue();
}

GrpcTestServer::~GrpcTestServer() { shutdown(); }

void GrpcTestServer::addService(grpc::Service* service)
{
    if (d->server)
        throw std::logic_error("GrpcTestServer: services must be added before start()");
    // The pointer is not owned, so the service must stay alive until the server has shut down.
    d->services.push_back(service);
}

void GrpcTestServer::start()
{
    if (d->server)
        return;
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back({ d->serverCertificate.privateKeyPem, d->serverCertificate.certificatePem });
    grpc::ServerBuilder builder;
    // gRPC listens with SO_REUSEPORT by default, so two test programs can be
    // handed the same port and a client may reach the other program's server.
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    // Port 0 lets the system choose a free port. The number is written to d->port during
    // BuildAndStart() and stays 0 if binding fails, which is why both results are checked below.
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &d->port);
    for (auto* service : d->services)
        builder.RegisterService(service);
    std::vector<std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface>> interceptors;
    interceptors.push_back(std::make_unique<CallInterceptorFactory>(d.get()));
    builder.experimental().SetInterceptorCreators(std::move(interceptors));
    d->server = builder.BuildAndStart();
    if (!d->server || d->port == 0)
        throw std::runtime_error("GrpcTestServer: could not listen on 127.0.0.1");
}

void GrpcTestServer::shutdown()
{
    if (!d->server)
        return;
    {
        // Set before Shutdown(), so a reply held for 30 seconds is let go at once and does not use
        // up the grace period. Changing the flag under the mutex keeps hold() from missing the
        // wake-up.
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->changed.notify_all();
    // Calls still running after 5 seconds are cancelled, and Wait() returns once the handlers are
    // done. Clearing the pointer afterwards makes a second shutdown() do nothing.
    d->server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(5));
    d->server->Wait();
    d->server.reset();
}

int GrpcTestServer::port() const { return d->port; }

std::string GrpcTestServer::address() const { return "127.0.0.1:" + std::to_string(d->port); }

const TestCertificateAuthority& GrpcTestServer::certificateAuthority() const { return *d->authority; }

const IssuedCertificate& GrpcTestServer::serverCertificate() const { return d->serverCertificate; }

std::shared_ptr<grpc::Channel> GrpcTestServer::createChannel(const grpc::ChannelArguments& arguments) const
{
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = d->authority->certificatePem();
    return grpc::CreateCustomChannel(address(), grpc::SslCredentials(tls), arguments);
}

std::shared_ptr<grpc::Channel> GrpcTestServer::createConnectedChannel(const grpc::ChannelArguments& arguments) const
{
    auto channel = createChannel(arguments);
    // A channel normally connects on its first call; waiting here keeps the TLS handshake out of
    // that call's deadline.
    if (!channel->WaitForConnected(std::chrono::system_clock::now() + std::chrono::seconds(60)))
        throw std::runtime_error("the test channel did not connect to " + address());
    return channel;
}

// The key is the full method path, such as "/meetingService.meeting/List". Calls already begun
// keep the script they copied.
void GrpcTestServer::setScript(const std::string& method, CallScript script)
{
    std::lock_guard lock(d->mutex);
    d->scripts[method] = std::move(script);
}

void GrpcTestServer::setDefaultScript(CallScript script)
{
    std::lock_guard lock(d->mutex);
    d->defaultScript = std::move(script);
}

void GrpcTestServer::clearScripts()
{
    std::lock_guard lock(d->mutex);
    d->scripts.clear();
    d->defaultScript.reset();
}

std::vector<RecordedCall> GrpcTestServer::calls() const
{
    std::lock_guard lock(d->mutex);
    return d->calls;
}

std::vector<RecordedCall> GrpcTestServer::calls(const std::string& method) const
{
    std::vector<RecordedCall> result;
    // Iterates over a copy made under the lock, so moving entries out leaves the recorded list
    // intact.
    for (auto& call : calls()) {
        if (call.method == method)
            result.push_back(std::move(call));
    }
    return result;
}

std::optional<RecordedCall> GrpcTestServer::lastCall(const std::string& method) const
{
    auto matching = calls(method);
    if (matching.empty())
        return std::nullopt;
    return std::move(matching.back());
}

bool GrpcTestServer::waitForCalls(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(d->mutex);
    // Counts calls of all methods since the last clearCalls(), and more than |count| also
    // satisfies it. Returns false on timeout.
    return d->changed.wait_for(lock, timeout, [&] { return d->calls.size() >= count; });
}

void GrpcTestServer::clearCalls()
{
    std::lock_guard lock(d->mutex);
    d->calls.clear();
}

} // namespace testsupport
