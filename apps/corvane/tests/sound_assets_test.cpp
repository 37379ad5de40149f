// The interface's sounds: every file is RIFF WAVE with 16-bit PCM, two
// channels at 44100 Hz and about the length it is meant to have, the
// loudspeaker test sound included; files with chunks after their sample data
// decode to exactly those samples, and such a file plays through the audio
// engine's null device with the right number of samples.
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"
#include "audio/engine/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The format and chunk layout of a RIFF WAVE file, read independently of the engine.
struct Layout {
    bool riff = false;
    int formatTag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, dataBytes = 0;
    std::vector<std::string> chunksAfterData;
};

Layout layoutOf(const std::vector<std::uint8_t>& bytes)
{
    Layout layout;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return layout;
    layout.riff = le32(bytes.data() + 4) == bytes.size() - 8;
    bool afterData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::uint32_t size = le32(bytes.data() + at + 4);
        if (afterData)
            layout.chunksAfterData.push_back(id);
        if (id == "fmt " && size >= 16) {
            layout.formatTag = le16(bytes.data() + at + 8);
            layout.channels = le16(bytes.data() + at + 10);
            layout.rate = le32(bytes.data() + at + 12);
            layout.bits = le16(bytes.data() + at + 22);
        } else if (id == "data") {
            layout.dataBytes = size;
            afterData = true;
        }
        at += 8 + size + (size & 1);
    }
    return layout;
}

struct Sound {
    const char* file;
    double seconds;
};

const Sound sounds[] = {
    { "audio_disconnected.wav", 0.5 }, { "audio_reconnected.wav", 0.5 }, { "speaker_selected.wav", 0.46 },
    { "chat_message_received.wav", 0.012 }, { "chat_message_received_loud.wav", 1.59 },
    { "direct_message_received_loud.wav", 1.13 }, { "chat_message_sent.wav", 0.015 },
    { "notification_generic.wav", 0.58 }, { "spectator_joined.wav", 1.55 }, { "capture_started.wav", 0.5 },
    { "capture_stopped.wav", 0.5 }, { "user_joined.wav", 0.35 }, { "user_left.wav", 0.37 },
    { "break_enter.wav", 0.46 }, { "break_exit.wav", 0.38 },
};

void expectInterfaceFormat(const std::string& path, double seconds)
{
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t> bytes = readFile(path);
    ASSERT_FALSE(bytes.empty());
    const Layout layout = layoutOf(bytes);
    EXPECT_TRUE(layout.riff);
    EXPECT_EQ(layout.formatTag, 1) << "linear PCM";
    EXPECT_EQ(layout.channels, 2);
    EXPECT_EQ(layout.rate, 44100u);
    EXPECT_EQ(layout.bits, 16);
    const double length = layout.dataBytes / 4.0 / 44100.0;
    EXPECT_NEAR(length, seconds, seconds * 0.05 + 0.001);

    audio_engine::WavData wav;
    std::string error;
    ASSERT_TRUE(audio_engine::readWav(bytes.data(), bytes.size(), wav, &error)) << error;
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.samples.size(), layout.dataBytes / 2) << "exactly the samples of the data chunk";
}

TEST(SoundAssets, EveryFileHasTheInterfaceFormat)
{
    for (const Sound& sound : sounds)
        expectInterfaceFormat(std::string(CORVANE_SOUNDS_DIR) + "/" + sound.file, sound.seconds);
    expectInterfaceFormat(CORVANE_SPEAKER_TEST_SOUND, 3.0);
}

TEST(SoundAssets, ChunksAfterTheSampleDataAreNotRead)
{
    for (const std::string& path : { std::string(CORVANE_SOUNDS_DIR) + "/notification_generic.wav",
             std::string(CORVANE_TRAILING_CHUNKS_FIXTURE) }) {
        SCOPED_TRACE(path);
        const Layout layout = layoutOf(readFile(path));
        EXPECT_EQ(layout.chunksAfterData, (std::vector<std::string> { "bext", "LIST", "cue " }));
    }
}

// The fixture: 4410 frames at a constant level, then the three chunks (one of
// odd size). Played on the null device at 48000 Hz it gives 4410 * 48000 /
// 44100 = 4800 frames of that level, and nothing after them.
TEST(SoundAssets, FileWithTrailingChunksPlaysItsSamplesOnly)
{
    using namespace audio_engine::testing;
    resetEngine(Backend::Null);
    setManualClock(true);
    setNullDevices(true, { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
    // Device 0 is "no sound", 1 the default entry, 2 the scripted loudspeaker.
    ASSERT_TRUE(BASS_Init(2, 48000, BASS_DEVICE_STEREO, nullptr, nullptr)) << BASS_ErrorGetCode();
    const HSAMPLE sample = BASS_SampleLoad(0, CORVANE_TRAILING_CHUNKS_FIXTURE, 0, 0, 1, 0);
    ASSERT_NE(sample, 0u) << BASS_ErrorGetCode();
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM);
    ASSERT_NE(channel, 0u);
    // Decoded: exactly the data chunk's frames, at the level written.
    const HCHANNEL decoder = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    ASSERT_NE(decoder, 0u);
    std::vector<float> decoded;
    std::vector<float> block(1024);
    for (int i = 0; i < 100; ++i) {
        const DWORD got = BASS_ChannelGetData(decoder, block.data(), static_cast<DWORD>(block.size() * 4));
        if (got == DWORD(-1) || got == 0)
            break;
        decoded.insert(decoded.end(), block.begin(), block.begin() + got / 4);
    }
    EXPECT_EQ(decoded.size(), 4410u * 2u);
    EXPECT_TRUE(std::all_of(decoded.begin(), decoded.end(), [](float v) { return std::fabs(v - 0.5f) < 1e-3f; }));
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    std::vector<float> output;
    for (int i = 0; i < 30; ++i) {
        advanceClock(10);
        const std::vector<float> block = takeNullOutput("spk");
        output.insert(output.end(), block.begin(), block.end());
    }
    // The resampler smooths the edges and keeps its last filter's worth, so
    // the output is compared loosely: 700 bytes of chunks read as samples
    // would add about 190 frames of noise after the sound.
    double area = 0;
    std::size_t first = output.size(), last = 0;
    for (std::size_t frame = 0; frame + 1 < output.size(); frame += 2) {
        area += output[frame] / 0.5;
        if (std::fabs(output[frame]) > 0.001f || std::fabs(output[frame + 1]) > 0.001f) {
            first = std::min(first, frame / 2);
            last = frame / 2;
        }
    }
    EXPECT_NEAR(area, 4800.0, 40.0);
    ASSERT_LE(first, last);
    EXPECT_NEAR(static_cast<double>(last - first + 1), 4800.0, 40.0);
    EXPECT_GE(output.size(), 2u * 4800u + 2u * 4800u) << "the clock ran past the sound's end";
    BASS_Free();
    resetEngine(Backend::Null);
}

} // namespace
