// Audio payloads of a media stream into the Opus decoder, from arbitrary
// bytes: the payloads are queued as the stream delivers them and the
// decoder's stream procedure pulls them out as the mixer would; whatever the
// packets, it fills the buffer it is given with finite samples.
//
// Input: payloads, each preceded by a 16-bit length.
#include "audio/audio_decoder.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AudioDecoder decoder(true);
    if (!decoder.hasOpusState())
        return 0;
    std::size_t at = 0;
    std::vector<float> buffer(std::size_t(AudioDecoder::maxFrameSize) * AudioDecoder::channels);
    for (int packets = 0; at + 2 <= size && packets < 64; ++packets) {
        const std::size_t announced = std::size_t(data[at]) | std::size_t(data[at + 1]) << 8;
        at += 2;
        const std::size_t length = std::min(announced, size - at);
        decoder.audioDataIn(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length)));
        at += length;
        // Every few packets the mixer asks for 20 ms.
        if (packets % 4 == 3) {
            const DWORD bytes = DWORD(AudioDecoder::defaultFrameSize * AudioDecoder::channels * sizeof(float));
            const DWORD given = AudioDecoder::streamProc(0, buffer.data(), bytes, &decoder);
            fuzz::check((given & ~DWORD(0x80000000)) <= bytes, "the stream procedure wrote past its buffer");
            const std::size_t floats = (given & ~DWORD(0x80000000)) / sizeof(float);
            for (std::size_t i = 0; i < floats; ++i)
                fuzz::check(std::isfinite(buffer[i]), "a decoded sample that is not finite");
        }
    }
    return 0;
}
