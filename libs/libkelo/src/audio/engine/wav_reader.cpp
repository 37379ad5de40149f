/*
 * Walks the chunks of a RIFF WAVE buffer once, front to back, and turns the first data chunk into
 * interleaved floats. The format chunk fills local variables that the data chunk is then checked
 * and decoded with, so it has to come first. Failures return before any field of the result is
 * filled in, which leaves the caller with a default WavData.
 */
#include "audio/engine/wav_reader.h"

#include <algorithm>
#include <cstring>

namespace audio_engine {

namespace {

    // Widens each byte before shifting, so a top byte of 0x80 or more cannot shift into the sign
    // bit of an int. The caller must have checked that four bytes are there.
    std::uint32_t le32(const std::uint8_t* p)
    {
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
            | (std::uint32_t(p[3]) << 24);
    }
    std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

    bool fail(std::string* error, const char* reason)
    {
        if (error)
            *error = reason;
        return false;
    }

    constexpr std::uint16_t formatPcm = 1;
    constexpr std::uint16_t formatFloat = 3;
    constexpr std::uint16_t formatExtensible = 0xFFFE;

} // namespace

bool readWav(const std::uint8_t* data, std::size_t size, WavData& out, std::string* error)
{
    out = WavData {};
    if (!data || size < 12)
        return fail(error, "truncated header");
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;
    std::size_t blockAlign = 0;

    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t chunkSize = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees body <= size, so this subtraction cannot wrap.
        if (chunkSize > size - body) {
            // Writers that never finished their file leave a data size past the end.
            if (std::memcmp(chunk, "data", 4) != 0)
                return fail(error, "chunk size past the end");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16)
                return fail(error, "short format chunk");
            format = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            if (format == formatExtensible) {
                if (chunkSize < 40)
                    return fail(error, "short extensible format chunk");
                // The extensible code is only a marker; the real format code is in the first two
                // bytes of the sub-format field at offset 24.
                format = le16(data + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return fail(error, "data before format");
            if (channels < 1 || channels > 2)
                return fail(error, "unsupported channel count");
            if (rate < 8000 || rate > 192000)
                return fail(error, "unsupported sample rate");
            const bool pcm16 = format == formatPcm && bits == 16;
            const bool pcm24 = format == formatPcm && bits == 24;
            const bool float32 = format == formatFloat && bits == 32;
            if (!pcm16 && !pcm24 && !float32)
                return fail(error, "unsupported sample format");
            const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
            // Also keeps the division below from dividing by zero. Stereo 24-bit needs 3 * 2 = 6.
            if (blockAlign != bytesPerSample * static_cast<std::size_t>(channels))
                return fail(error, "inconsistent block alignment");
            const std::size_t available = std::min<std::size_t>(chunkSize, size - body);
            // Drops an incomplete last frame: 1003 bytes at 4 per frame give 250 frames, and 3
            // bytes are ignored.
            const std::size_t frames = available / blockAlign;
            const std::size_t count = frames * static_cast<std::size_t>(channels);
            // Checked before the resize, so an oversized file costs no allocation.
            if (count > maxWavSamples)
                return fail(error, "file too long");
            out.samples.resize(count);
            const std::uint8_t* p = data + body;
            for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) {
                if (pcm16) {
                    out.samples[i] = static_cast<float>(static_cast<std::int16_t>(le16(p))) / 32768.0f;
                } else if (pcm24) {
                    // The three bytes go into the top of the word so that their sign bit becomes
                    // bit 31, and the shift by 8 then extends the sign. FF FF FF becomes -256,
                    // then -1.
                    std::int32_t v = static_cast<std::int32_t>((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16)
                        | (std::uint32_t(p[2]) << 24));
                    out.samples[i] = static_cast<float>(v >> 8) / 8388608.0f;
                } else {
                    const std::uint32_t bitsValue = le32(p);
                    float v;
                    std::memcpy(&v, &bitsValue, sizeof v);
                    // Float samples are stored as they are, without scaling or clamping.
                    out.samples[i] = v;
                }
            }
            out.sampleRate = static_cast<int>(rate);
            out.channels = channels;
            return true;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        const std::size_t advance = 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
        if (advance > size - pos)
            break;
        pos += advance;
    }
    return fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace audio_engine
