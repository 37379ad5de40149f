// Fuzz target of the relay stream's reader: bytes as a relay would send them
// (varint length, then a relay message), delivered at once or in pieces to an
// upstream or a downstream that never connects. Every ping answer the input
// holds also goes through the pong evaluation, which the stream only reaches
// while live on a connected socket.
#include "protocol_fuzz_support.h"
#include "skarn/skarnMain.pb.h"
#include "transport/skarn_pong_evaluator.h"
#include "transport/skarn_stream.h"
#include "transport/utils_protobuf.h"

#include <QPointer>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The relay messages of |bytes| up to the first corrupt frame.
void evaluatePongs(QByteArray bytes, std::int64_t nowMs)
{
    SkarnPongEvaluator pongs;
    skarn::SkarnMsgFromServer msg;
    try {
        for (msg.Clear(); unserializeVarintMsg(bytes, msg); msg.Clear()) {
            if (!msg.has_ping())
                continue;
            const auto result = pongs.evaluate(msg.ping().clienttimestamp(), msg.ping().skarntimestamp(), nowMs);
            if (result && (!std::isfinite(result->quality) || !std::isfinite(result->latency) || result->latency < 0)) {
                std::fprintf(stderr, "pong evaluation gave quality %f latency %f\n", result->quality, result->latency);
                std::abort();
            }
        }
    } catch (const flog::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    // A stream that gives up deletes itself at once; it never connects or
    // pings on its own during a run.
    SkarnStream::Timing timing;
    timing.connectDelayMin = timing.connectDelayMax = timing.ping = std::chrono::hours(1);
    timing.deleteDelayMin = timing.deleteDelayMax = std::chrono::milliseconds(0);
    timing.clock = [] { return std::int64_t(1'700'000'000'000); };
    SkarnStream::setTiming(timing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input in(data, size);
    const unsigned step = in.choose(8);
    const bool downstream = in.choose(2) == 1;
    const QByteArray bytes = in.rest();

    QPointer<SkarnStream> stream = new SkarnStream(QUrl("skarn://relay.example/stream-1"), downstream);
    fuzzsupport::deliverInPieces(bytes, step, [&](const QByteArray& piece) {
        if (stream)
            stream->processSocketData(piece);
    });
    fuzzsupport::settle(true);
    delete stream.data();
    fuzzsupport::settle(true);

    evaluatePongs(bytes, 1'700'000'000'000);
    return 0;
}
