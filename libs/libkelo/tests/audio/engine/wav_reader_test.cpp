/*
 * Builds small WAV files in memory, byte by byte, and checks what readWav makes of them. Accepted
 * files come back as interleaved float samples with their rate and channel count; refused ones
 * give false and a reason. The refusals are mostly variations of one valid file, so that a single
 * property is at fault in each. The last test separates a declared size that is too large, which
 * is tolerated, from real data beyond the sample limit, which is not.
 */
#include "audio/engine/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>

using audio_engine::readWav;
using audio_engine::WavData;

namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 0x1234
// becomes 34 12.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without the terminating zero, so shorter names need padding, as
// in "fmt ".
void tag(std::vector<std::uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A WAV file with one format chunk and one data chunk of |data|.
std::vector<std::uint8_t> wav(std::uint16_t format, int channels, std::uint32_t rate, int bits,
    const std::vector<std::uint8_t>& data, std::int64_t dataSizeOverride = -1)
{
    std::vector<std::uint8_t> b;
    tag(b, "RIFF");
    put32(b, static_cast<std::uint32_t>(36 + data.size()));
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    put32(b, rate * static_cast<std::uint32_t>(channels * bits / 8));
    put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    put16(b, static_cast<std::uint16_t>(bits));
    tag(b, "LIST"); // a chunk to skip
    // The size is odd, so a padding byte follows that the size does not count. A reader that skips
    // just 3 bytes would look for the next chunk one byte early.
    put32(b, 3);
    b.insert(b.end(), { 'a', 'b', 'c', 0 });
    tag(b, "data");
    put32(b, dataSizeOverride >= 0 ? static_cast<std::uint32_t>(dataSizeOverride) : static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

} // namespace

TEST(WavReader, DecodesPcmAndFloat)
{
    WavData out;
    // 16-bit stereo: one frame (0x4000, -0x8000).
    auto b16 = wav(1, 2, 44100, 16, { 0x00, 0x40, 0x00, 0x80 });
    ASSERT_TRUE(readWav(b16.data(), b16.size(), out));
    EXPECT_EQ(out.sampleRate, 44100);
    EXPECT_EQ(out.channels, 2);
    ASSERT_EQ(out.samples.size(), 2u);
    EXPECT_FLOAT_EQ(out.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(out.samples[1], -1.0f);

    // 24-bit mono: 0x400000 = 0.5.
    auto b24 = wav(1, 1, 48000, 24, { 0x00, 0x00, 0x40 });
    ASSERT_TRUE(readWav(b24.data(), b24.size(), out));
    ASSERT_EQ(out.samples.size(), 1u);
    EXPECT_FLOAT_EQ(out.samples[0], 0.5f);

    // 32-bit float mono.
    float v = -0.25f;
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &v, 4);
    auto bf = wav(3, 1, 8000, 32, bytes);
    ASSERT_TRUE(readWav(bf.data(), bf.size(), out));
    EXPECT_FLOAT_EQ(out.samples.at(0), -0.25f);
}

TEST(WavReader, RefusesBadInput)
{
    const std::vector<std::uint8_t> pcm = { 0, 0, 0, 0 };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto good = wav(1, 1, 48000, 16, pcm);
    // The 10 bytes end inside "WAVE", and the 36 bytes end right after the format chunk. The
    // three-channel case carries nine bytes, one whole 24-bit frame, so its data length is no
    // reason to refuse it.
    std::vector<Case> cases = {
        { "empty", {} },
        { "truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 10) },
        { "not RIFF", std::vector<std::uint8_t>(20, 'x') },
        { "zero channels", wav(1, 0, 48000, 16, pcm) },
        { "three channels", wav(1, 3, 48000, 24, { 0, 0, 0, 0, 0, 0, 0, 0, 0 }) },
        { "rate too low", wav(1, 1, 7999, 16, pcm) },
        { "rate too high", wav(1, 1, 192001, 16, pcm) },
        { "8-bit", wav(1, 1, 48000, 8, pcm) },
        { "ADPCM", wav(2, 1, 48000, 16, pcm) },
        { "no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36) },
    };
    // A format chunk whose size runs past the end.
    auto pastEnd = good;
    // Byte 16 is the low byte of the format chunk's size: 12 bytes of RIFF header, then the 4-byte
    // tag. The size grows from 16 to 255 in a file of 60 bytes.
    pastEnd[16] = 0xff;
    cases.push_back({ "chunk past the end", pastEnd });
    for (const auto& c : cases) {
        WavData out;
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check.
        std::string reason;
        EXPECT_FALSE(readWav(c.bytes.data(), c.bytes.size(), out, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}

TEST(WavReader, DataSizePastTheEndReadsWhatIsThereAndSizeIsBounded)
{
    WavData out;
    auto b = wav(1, 1, 48000, 16, { 0x00, 0x40, 0x00, 0x40 }, 0x7fffffff);
    ASSERT_TRUE(readWav(b.data(), b.size(), out));
    EXPECT_EQ(out.samples.size(), 2u);

    // Two samples above the limit, at two bytes each.
    std::vector<std::uint8_t> big((audio_engine::maxWavSamples + 2) * 2, 0);
    auto tooLong = wav(1, 1, 48000, 16, big);
    EXPECT_FALSE(readWav(tooLong.data(), tooLong.size(), out));
}
