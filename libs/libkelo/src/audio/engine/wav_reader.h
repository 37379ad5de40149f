// Reads WAV files from a byte buffer: 16- and 24-bit PCM and 32-bit float,
// mono or stereo, 8000..192000 Hz, bounded in decoded size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
};

// Decoded samples (all channels) a WAV file may hold: two minutes of stereo at 48 kHz.
inline constexpr std::size_t maxWavSamples = 48000u * 2u * 120u;

// The decoded file, or false with a short reason in |error|.
bool readWav(const std::uint8_t* data, std::size_t size, WavData& out, std::string* error = nullptr);

} // namespace audio_engine
