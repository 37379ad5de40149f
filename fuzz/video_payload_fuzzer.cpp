// Video payloads of a media stream into the VP8/VP9 decoder, from arbitrary
// bytes: every payload is parsed as the stream parses it and handed to one
// decoder in turn, which either gives a picture with its frame's time or
// drops the frame; a failure never ends the decoder.
//
// Input: payload bodies, each preceded by a 16-bit length.
#include "fuzz_support.h"
#include "transport/network_stream.h"
#include "video/vpx_dec.h"

#include <QVideoFrame>
#include <algorithm>

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VpxDec decoder;
    std::size_t at = 0;
    for (int frames = 0; at + 2 <= size && frames < 16; ++frames) {
        const std::size_t announced = std::size_t(data[at]) | std::size_t(data[at + 1]) << 8;
        at += 2;
        const std::size_t length = std::min(announced, size - at);
        const auto* body = reinterpret_cast<const char*>(data + at);
        at += length;
        const VideoFrameData frame = NetworkStream::toVideoFrameData(body, length, 0);
        if (frame.codec != VideoCodec::VP8 && frame.codec != VideoCodec::VP9) {
            fuzz::check(frame.videoData.isEmpty(), "an invalid payload gave frame data");
            continue;
        }
        const QVideoFrame picture = decoder.decodeFrame(frame);
        if (picture.isValid()) {
            fuzz::check(picture.width() > 0 && picture.height() > 0, "a picture without size");
            fuzz::check(picture.startTime() == qint64(frame.timestamp), "a picture without its frame's time");
        }
    }
    return 0;
}
