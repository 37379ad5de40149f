// Sample-rate conversion of interleaved float audio through SpeexDSP's resampler.
#pragma once

#include <cstddef>
#include <memory>

struct SpeexResamplerState_;

namespace audio_engine {

class Resampler {
public:
    // |quality| 0 (fastest) .. 10 (best); false from valid() when SpeexDSP refused.
    Resampler(int channels, int inRate, int outRate, int quality);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool valid() const { return m_state != nullptr; }
    int channels() const { return m_channels; }
    int inRate() const { return m_inRate; }
    int outRate() const { return m_outRate; }
    int quality() const { return m_quality; }

    // Converts up to |inFrames| frames into at most |outFrames|; both are
    // updated to the frames consumed and produced.
    void process(const float* in, std::size_t& inFrames, float* out, std::size_t& outFrames);

    // The quality for an engine resampling attribute value (0 the lowest).
    static int qualityForAttribute(float value);

private:
    struct Deleter {
        void operator()(SpeexResamplerState_* state) const;
    };
    std::unique_ptr<SpeexResamplerState_, Deleter> m_state;
    int m_channels;
    int m_inRate;
    int m_outRate;
    int m_quality;
};

} // namespace audio_engine
