// Helpers of the engine tests: signal measurements and a small tracker module.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine_test {

// Frequency of one channel from its rising zero crossings, skipping |skipFrames|.
inline double frequencyOf(const std::vector<float>& samples, int channels, int channel, int rate, std::size_t skipFrames = 0)
{
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t f = skipFrames + 1; f < frames; ++f) {
        const float a = samples[(f - 1) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        const float b = samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        if (a < 0 && b >= 0) {
            const double at = static_cast<double>(f - 1) + static_cast<double>(-a / (b - a));
            if (first < 0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    if (crossings == 0)
        return 0;
    return crossings * rate / (last - first);
}

// The median of the frequencies of consecutive windows: a device that ran dry
// for a moment under load leaves a gap that only moves a few windows.
inline double medianFrequency(const std::vector<float>& samples, int channels, int channel, int rate,
    std::size_t windowFrames, std::size_t skipFrames = 0)
{
    std::vector<double> found;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t start = skipFrames; start + windowFrames <= frames; start += windowFrames) {
        const std::vector<float> window(samples.begin() + static_cast<std::ptrdiff_t>(start * static_cast<std::size_t>(channels)),
            samples.begin() + static_cast<std::ptrdiff_t>((start + windowFrames) * static_cast<std::size_t>(channels)));
        found.push_back(frequencyOf(window, channels, channel, rate));
    }
    if (found.empty())
        return 0;
    std::sort(found.begin(), found.end());
    return found[found.size() / 2];
}

inline float peakOf(const std::vector<float>& samples, std::size_t from = 0)
{
    float peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

inline std::vector<float> sine(double frequency, int rate, std::size_t frames, int channels, float amplitude = 0.5f)
{
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const float v = amplitude * static_cast<float>(std::sin(2 * M_PI * frequency * static_cast<double>(f) / rate));
        for (int c = 0; c < channels; ++c)
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return out;
}

// A four-channel module of one pattern whose first row plays a square-wave
// instrument; libopenmpt renders about two seconds of it.
inline std::vector<std::uint8_t> tinyModule()
{
    std::vector<std::uint8_t> m(1084, 0);
    std::memcpy(m.data(), "corvane test", 12);
    // Sample 1: 64 words (128 bytes), full volume, no loop.
    std::uint8_t* s = m.data() + 20;
    std::memcpy(s, "square", 6);
    s[22] = 0;
    s[23] = 64; // length in words, big-endian
    s[24] = 0;  // finetune
    s[25] = 64; // volume
    s[28] = 0;
    s[29] = 1; // repeat length 1 word: no loop
    m[950] = 1;  // song length
    m[951] = 127;
    m[952] = 0; // order 0 -> pattern 0
    std::memcpy(m.data() + 1080, "M.K.", 4);
    std::vector<std::uint8_t> pattern(64 * 4 * 4, 0);
    // Row 0, channel 0: period 428 (C-2), sample 1.
    pattern[0] = 0x01;
    pattern[1] = 0xAC;
    pattern[2] = 0x10;
    m.insert(m.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < 128; ++i)
        m.push_back(static_cast<std::uint8_t>(i % 16 < 8 ? 0x60 : 0xA0));
    return m;
}

// A 16-bit PCM WAV file of |samples| (interleaved) at |rate|.
inline std::vector<std::uint8_t> wavFile(const std::vector<float>& samples, int channels, int rate)
{
    std::vector<std::uint8_t> b;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    b.insert(b.end(), { 'R', 'I', 'F', 'F' });
    put(36 + dataBytes, 4);
    b.insert(b.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    b.insert(b.end(), { 'd', 'a', 't', 'a' });
    put(dataBytes, 4);
    for (float v : samples)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
    return b;
}

} // namespace engine_test
