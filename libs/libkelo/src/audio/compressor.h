// A small stereo dynamic-range compressor with an optional peak limiter. The
// six parameters are normalised to 0..1; the level detector reads one buffer
// and the gain lands on another, which is what lets it duck one signal by
// another. Real-time safe: no allocation, no locking.
#pragma once

#include <QString>
#include <array>
#include <cstddef>

class Compressor {
public:
    enum Parameter { Thresh = 0, Ratio, Output, Attack, Release, Limit, ParameterCount };

    Compressor();

    // Stores |value| clamped to 0..1 for indexes 0..5 (NaN counts as 0).
    void setParameter(int index, float value);
    float parameter(int index) const;
    // The value as users read it ("-16dB", "2.000000:1", "OFF" ...); empty for
    // an unknown index. Assumes 48000 Hz.
    QString parameterDisplay(int index);
    static QString parameterName(int index);

    // Interleaved stereo; the gain computed from |detector| is applied to
    // |target|. Nothing happens unless both counts are equal, even and not
    // zero. The two may be the same buffer.
    void process(const float* detector, std::size_t detectorCount, float* target, std::size_t targetCount);

    float envelope() const { return m_envelope; }
    float outputGain();

private:
    void recompute();

    std::array<float, ParameterCount> m_params { 0.6f, 0.4f, 0.1f, 0.75f, 1.0f, 0.1f };
    float m_threshold = 0;
    float m_ratio = 0;
    float m_attack = 0;
    float m_release = 0;
    float m_outputGain = 0;
    float m_limitThreshold = 0;
    float m_envelope = 0;
    float m_peakEnvelope = 0;
    bool m_extendedMode = false;
    bool m_dirty = true;
};
