/*
 * Wraps one SpeexDSP state that keeps filter history between process() calls, so each continuous
 * stream needs its own instance and its blocks must arrive in order.
 */
#include "audio/engine/resampler.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace audio_engine {

void Resampler::Deleter::operator()(SpeexResamplerState_* state) const
{
    speex_resampler_destroy(state);
}

Resampler::Resampler(int channels, int inRate, int outRate, int quality)
    : m_channels(channels)
    , m_inRate(inRate)
    , m_outRate(outRate)
    , m_quality(std::clamp(quality, 0, 10))
{
    int error = 0;
    if (channels > 0 && inRate > 0 && outRate > 0) {
        m_state.reset(speex_resampler_init(static_cast<spx_uint32_t>(channels), static_cast<spx_uint32_t>(inRate),
            static_cast<spx_uint32_t>(outRate), m_quality, &error));
        // Skipping the filter's leading zeros must precede the first process() call; otherwise
        // output starts with the filter's delay as silence.
        if (error != RESAMPLER_ERR_SUCCESS)
            m_state.reset();
        else
            speex_resampler_skip_zeros(m_state.get());
    }
}

Resampler::~Resampler() = default;

void Resampler::process(const float* in, std::size_t& inFrames, float* out, std::size_t& outFrames)
{
    // Without a state nothing is consumed, so a loop waiting for input to drain must check valid()
    // first.
    if (!m_state) {
        inFrames = 0;
        outFrames = 0;
        return;
    }
    // Clamping prevents 32-bit wraparound; callers resubmit whatever the updated counts leave
    // over.
    spx_uint32_t inLen = static_cast<spx_uint32_t>(std::min<std::size_t>(inFrames, UINT32_MAX / 2));
    spx_uint32_t outLen = static_cast<spx_uint32_t>(std::min<std::size_t>(outFrames, UINT32_MAX / 2));
    speex_resampler_process_interleaved_float(m_state.get(), in, &inLen, out, &outLen);
    inFrames = inLen;
    outFrames = outLen;
}

int Resampler::qualityForAttribute(float value)
{
    // The negated test also catches NaN, which would otherwise reach lround.
    if (!(value > 0))
        return 0;
    static constexpr int table[] = { 0, 3, 6, 8, 10 };
    // For example, 1.5 rounds to index 2, giving quality 6; 7 is capped at index 4, giving 10.
    const int index = std::min(4, static_cast<int>(std::lround(value)));
    return table[index];
}

} // namespace audio_engine
