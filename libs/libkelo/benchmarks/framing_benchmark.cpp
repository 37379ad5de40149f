// Encoding and decoding of framed messages, each case beside the protocol-
// buffer library doing the same work on the same message: sizing and
// serializing into a buffer of the message's size (encode), and parsing the
// bodies of a receive buffer that holds 64 frames as one socket read delivers
// them (decode). The ratio of the two throughputs is what to read.
#include "benchmark_ratios.h"
#include "transport/utils_protobuf.h"

#include "clientService/clientService.pb.h"
#include "skarn/skarnMain.pb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int framesPerRead = 64;

clientService::TCPClientEvent keepAlive()
{
    clientService::TCPClientEvent event;
    event.mutable_pingrequest();
    event.mutable_accessinfo()->set_requestid("k3v9q2m8x7c4b1n6z5l0000042");
    event.mutable_accessinfo()->set_accesstoken(std::string(48, 't'));
    return event;
}

clientService::TCPServerEvent participant()
{
    clientService::TCPServerEvent event;
    event.mutable_replyinfo()->set_statuscode(common::USER_UPDATE);
    auto* reply = event.mutable_userstreamreply();
    reply->set_userid("5b0c8f2e-3a41-4d7e-9c55-2f6b1e8d7a90");
    reply->set_displayname("Marguerite Okonkwo-Lindqvist");
    reply->set_subroomid("00000000-0000-0000-0000-000000000000");
    reply->set_state(common::CONNECTED);
    (*reply->mutable_metadata())["city"] = "Trondheim";
    (*reply->mutable_metadata())["initials"] = "MO";
    reply->mutable_permissions()->set_voice(true);
    reply->mutable_permissions()->set_video(true);
    reply->mutable_permissions()->set_chat(true);
    reply->set_stageappearancetime(1765400000000);
    const common::StreamContentType kinds[] = { common::AUDIO, common::VIDEO_FACE, common::VIDEO_SCREEN };
    int n = 0;
    for (common::StreamContentType kind : kinds) {
        clientService::Stream stream;
        stream.set_type(kind);
        stream.set_uri("media://media-eu-3.example.net:443/stream-" + std::to_string(++n) + "-a81f3c");
        stream.set_upstream(n == 1);
        stream.set_streamaccesskey(std::string(24, 'k'));
        stream.set_createdat(1765400000000 + n);
        (*reply->mutable_mediastreams())["stream-" + std::to_string(n) + "-a81f3c"] = stream;
    }
    return event;
}

skarn::SkarnMsgFromServer videoFrame(int bytes)
{
    skarn::SkarnMsgFromServer msg;
    auto* frame = msg.mutable_videoframe();
    frame->set_framenumber(4711);
    frame->set_codec(skarn::VP8);
    frame->set_flags(0);
    std::string data(static_cast<size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i)
        data[static_cast<size_t>(i)] = static_cast<char>(i * 31);
    frame->set_videodata(data);
    return msg;
}

const google::protobuf::MessageLite& message(int which)
{
    static const auto ping = keepAlive();
    static const auto user = participant();
    static const auto small = videoFrame(1024);
    static const auto large = videoFrame(65536);
    switch (which) {
    case 0:
        return ping;
    case 1:
        return user;
    case 2:
        return small;
    default:
        return large;
    }
}

const char* const names[] = { "keepAlive", "participant", "videoFrame1KiB", "videoFrame64KiB" };

google::protobuf::MessageLite* emptyLike(int which)
{
    return message(which).New();
}

enum class Framing { Prefixed, Varint };

void labelCase(benchmark::State& state, int which, size_t bytesPerIteration)
{
    state.SetLabel(names[which]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytesPerIteration));
}

template <Framing framing>
void BM_EncodeOurs(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const auto& msg = message(which);
    QByteArray out;
    for (auto _ : state) {
        const bool ok = framing == Framing::Prefixed ? serializeMsg(out, msg) : serializeVarintMsg(out, msg);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out.data());
    }
    labelCase(state, which, msg.ByteSizeLong());
}

void BM_EncodeProtobuf(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const auto& msg = message(which);
    QByteArray out;
    // Sized once, as the framing sizes it: SerializeToArray() would size the
    // message a second time.
    for (auto _ : state) {
        const size_t size = msg.ByteSizeLong();
        out.resize(static_cast<qsizetype>(size));
        msg.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(out.data()));
        benchmark::DoNotOptimize(out.data());
    }
    labelCase(state, which, msg.ByteSizeLong());
}

// One socket read of |bytes|, a buffer of its own as the socket's readAll()
// gives; the |read|th read of an arm. Where the bodies lie in their pages
// against the messages' own storage decides how fast the library copies
// them (stores that alias the loads of the copy a few bytes on stall it): a
// buffer at one place for every read made whole repetitions of either arm a
// quarter slower or faster. So the reads start at offsets that go round the
// page, and both arms meet the same mix. The bytes are copied in pieces of
// 2 KiB, below the size from which the C library copies with its string
// instruction, which runs at a third of its speed for such placements.
QByteArray socketRead(const QByteArray& bytes, std::uint64_t read)
{
    constexpr qsizetype piece = 2048;
    const auto lead = static_cast<qsizetype>((read * 272) % 4096);
    QByteArray buffer(lead + bytes.size(), Qt::Uninitialized);
    buffer.remove(0, lead);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        std::memcpy(buffer.data() + at, bytes.constData() + at, static_cast<size_t>(std::min(piece, bytes.size() - at)));
    return buffer;
}

struct Wire {
    QByteArray bytes;
    std::vector<std::pair<int, int>> bodies; // offset, length
};

Wire wireOf(int which, Framing framing)
{
    Wire wire;
    QByteArray frame;
    for (int i = 0; i < framesPerRead; ++i) {
        if (framing == Framing::Prefixed)
            serializeMsg(frame, message(which));
        else
            serializeVarintMsg(frame, message(which));
        const int body = static_cast<int>(message(which).ByteSizeLong());
        wire.bodies.emplace_back(static_cast<int>(wire.bytes.size() + frame.size()) - body, body);
        wire.bytes += frame;
    }
    return wire;
}

template <Framing framing>
void BM_DecodeOurs(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const Wire wire = wireOf(which, framing);
    std::unique_ptr<google::protobuf::MessageLite> msg(emptyLike(which));
    std::uint64_t reads = 0;
    for (auto _ : state) {
        QByteArray buffer = socketRead(wire.bytes, reads++);
        int frames = 0;
        while (framing == Framing::Prefixed ? unserializeMsg(buffer, *msg) : unserializeVarintMsg(buffer, *msg))
            ++frames;
        if (frames != framesPerRead)
            state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(msg.get());
    }
    labelCase(state, which, static_cast<size_t>(wire.bytes.size()));
}

template <Framing framing>
void BM_DecodeProtobuf(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const Wire wire = wireOf(which, framing);
    std::unique_ptr<google::protobuf::MessageLite> msg(emptyLike(which));
    std::uint64_t reads = 0;
    for (auto _ : state) {
        const QByteArray buffer = socketRead(wire.bytes, reads++);
        for (const auto& [offset, length] : wire.bodies) {
            if (!msg->ParseFromArray(buffer.constData() + offset, length))
                state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(msg.get());
    }
    labelCase(state, which, static_cast<size_t>(wire.bytes.size()));
}

void cases(benchmark::internal::Benchmark* b) { b->DenseRange(0, 3); }

} // namespace

BENCHMARK(BM_EncodeOurs<Framing::Prefixed>)->Apply(cases);
BENCHMARK(BM_EncodeOurs<Framing::Varint>)->Apply(cases);
BENCHMARK(BM_EncodeProtobuf)->Apply(cases);
BENCHMARK(BM_DecodeOurs<Framing::Prefixed>)->Apply(cases);
BENCHMARK(BM_DecodeProtobuf<Framing::Prefixed>)->Apply(cases);
BENCHMARK(BM_DecodeOurs<Framing::Varint>)->Apply(cases);
BENCHMARK(BM_DecodeProtobuf<Framing::Varint>)->Apply(cases);

int main(int argc, char** argv)
{
    return benchratio::run(argc, argv,
        { { "encode, 4-byte length prefix: ours / protobuf", "BM_EncodeOurs<Framing::Prefixed>", "BM_EncodeProtobuf", true },
            { "encode, varint prefix: ours / protobuf", "BM_EncodeOurs<Framing::Varint>", "BM_EncodeProtobuf", true },
            { "decode, 4-byte length prefix: ours / protobuf", "BM_DecodeOurs<Framing::Prefixed>",
                "BM_DecodeProtobuf<Framing::Prefixed>", true },
            { "decode, varint prefix: ours / protobuf", "BM_DecodeOurs<Framing::Varint>",
                "BM_DecodeProtobuf<Framing::Varint>", true } },
        5);
}
