// One backend call through the call objects, set against the generated stub
// made once doing the same call, on one TLS channel to the in-process test
// server. Both send the same request and metadata and wait for the reply.
// CPU time is the whole process's: the client's and the server's threads.
//
// The calling thread's instructions per call come from callgrind: run one arm
// under valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes
// with --benchmark_filter=<arm>; each call after the first ten (which pay the
// process's first-use costs) is collected on the calling thread only, and the
// program prints the number of calls collected at its exit, so that the
// calling thread's total (thread 1) divided by it is one call's.
#include "backend/calls/client_service_calls.h"
#include "benchmark_ratios.h"
#include "fake_client_service.h"
#include "grpc_test_server.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Stub = clientService::clientService::Stub;

const QByteArray kToken = QByteArrayLiteral("a-join-token-of-typical-length-0123456789");
const QString kRoom = QStringLiteral("room-4711");
const QString kSender = QStringLiteral("user-17");
const QString kSubroom = QStringLiteral("sub-2");
const QString kText = QStringLiteral("Hello, everyone: the agenda is in the chat.");

struct Peer {
    Peer()
    {
        server.addService(&service);
        server.start();
        channel = server.createChannel();
        // Connect before measuring (also under a slow instrumenting tool,
        // where the handshake takes longer than a call's deadline).
        channel->WaitForConnected(std::chrono::system_clock::now() + std::chrono::minutes(2));
        clientService::PingRPC warm(channel);
    }
    testsupport::FakeClientService service;
    testsupport::GrpcTestServer server;
    std::shared_ptr<grpc::Channel> channel;
};

Peer& peer()
{
    static Peer* instance = new Peer;
    return *instance;
}

// The calls collected under callgrind (no-ops elsewhere).
constexpr long long kUncollectedCalls = 10;
long long calls = 0;
long long collectedCalls = 0;

class CollectedCall {
public:
    CollectedCall()
        : m_collected(++calls > kUncollectedCalls)
    {
        if (m_collected) {
            ++collectedCalls;
            CALLGRIND_TOGGLE_COLLECT;
        }
    }
    ~CollectedCall()
    {
        if (m_collected)
            CALLGRIND_TOGGLE_COLLECT;
    }

private:
    const bool m_collected;
};

// The metadata a call object sends, fixed once.
void addFixedMetadata(grpc::ClientContext& context, bool withToken)
{
    context.AddMetadata("traceparent", "00-0af7651916cd43dd8448eb211c80319c-b7ad6b7169203331-00");
    if (withToken)
        context.AddMetadata("corvane.token", kToken.toBase64().toStdString());
}

void PingCallObject(benchmark::State& state)
{
    const auto channel = peer().channel;
    for (auto _ : state) {
        const CollectedCall collected;
        clientService::PingRPC call(channel);
        benchmark::DoNotOptimize(call.reply);
    }
}
BENCHMARK(PingCallObject)->MeasureProcessCPUTime()->UseRealTime();

void PingBareStub(benchmark::State& state)
{
    const auto channel = peer().channel;
    const std::unique_ptr<Stub> stub = clientService::clientService::NewStub(channel);
    for (auto _ : state) {
        const CollectedCall collected;
        grpc::ClientContext context;
        addFixedMetadata(context, false);
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        clientService::PingRequest request;
        clientService::PingReply reply;
        const grpc::Status status = stub->Ping(&context, request, &reply);
        if (!status.ok())
            state.SkipWithError("call failed");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(PingBareStub)->MeasureProcessCPUTime()->UseRealTime();

void ChatCallObject(benchmark::State& state)
{
    const auto channel = peer().channel;
    for (auto _ : state) {
        const CollectedCall collected;
        clientService::ChatSendRPC call(channel, kToken, kRoom, kSender, kSubroom, kText);
        benchmark::DoNotOptimize(call.reply);
    }
}
BENCHMARK(ChatCallObject)->MeasureProcessCPUTime()->UseRealTime();

void ChatBareStub(benchmark::State& state)
{
    const auto channel = peer().channel;
    const std::unique_ptr<Stub> stub = clientService::clientService::NewStub(channel);
    for (auto _ : state) {
        const CollectedCall collected;
        grpc::ClientContext context;
        addFixedMetadata(context, true);
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        common::ChatSendRequest request;
        auto* message = request.mutable_chatmessage();
        message->set_type(common::ROOM_CHAT);
        message->mutable_sender()->set_userid(kSender.toStdString());
        message->mutable_receiver()->set_roomid(kRoom.toStdString());
        message->mutable_receiver()->set_subroomid(kSubroom.toStdString());
        message->set_text(kText.toStdString());
        common::ChatSendReply reply;
        const grpc::Status status = stub->ChatSend(&context, request, &reply);
        if (!status.ok())
            state.SkipWithError("call failed");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(ChatBareStub)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = benchratio::run(argc, argv,
        {
            { "Ping: call object / bare stub made once", "PingCallObject", "PingBareStub" },
            { "ChatSend with token: call object / bare stub made once", "ChatCallObject", "ChatBareStub" },
        });
    if (RUNNING_ON_VALGRIND)
        std::fprintf(stderr, "calls collected on the calling thread: %lld\n", collectedCalls);
    return result;
}
