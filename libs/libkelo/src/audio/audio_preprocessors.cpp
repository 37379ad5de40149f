/*
 * Wraps the RNNoise and Speex states as owning objects that are created in the constructor and
 * freed in the destructor. Both carry history from one call to the next, so blocks have to arrive
 * in stream order.
 */
#include "audio/audio_preprocessors.h"

#include "audio/rnnoise.h"
#include "flog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <speex/speex_preprocess.h>

RnnoiseDenoiser::RnnoiseDenoiser()
    : m_state(rnnoise_create(nullptr))
    , m_scratch(frameSize)
{
    if (!m_state)
        throw FLOG_EXCEPTION("failed to create denoiser");
}

RnnoiseDenoiser::~RnnoiseDenoiser() { rnnoise_destroy(m_state); }

float RnnoiseDenoiser::process(float* frame, bool analyseOnly)
{
    // RNNoise expects floats in the 16-bit range, hence the factor 32768, and writes its output
    // over its input. Analysis therefore works in the scratch buffer, and denoising scales the
    // frame back afterwards.
    float* work = analyseOnly ? m_scratch.data() : frame;
    for (int i = 0; i < frameSize; ++i)
        work[i] = frame[i] * 32768.0f;
    const float probability = rnnoise_process_frame(m_state, work, work);
    if (!analyseOnly) {
        for (int i = 0; i < frameSize; ++i)
            frame[i] *= 1.0f / 32768.0f;
    }
    return probability;
}

void RnnoiseDenoiser::reset() { rnnoise_init(m_state, nullptr); }

SpeexPreprocessor::SpeexPreprocessor()
    : m_state(speex_preprocess_state_init(frameSize, 48000))
{
    if (!m_state)
        throw FLOG_EXCEPTION("failed to create preprocessor");
    spx_int32_t size = 0;
    speex_preprocess_ctl(m_state, SPEEX_PREPROCESS_GET_PSD_SIZE, &size);
    // At least one entry, so that the last index n - 1 below does not become negative.
    m_spectrum.assign(static_cast<std::size_t>(std::max<spx_int32_t>(size, 1)), 0);
}

SpeexPreprocessor::~SpeexPreprocessor() { speex_preprocess_state_destroy(m_state); }

double SpeexPreprocessor::voiceBandLevel(std::int16_t* block)
{
    // The power spectrum is the analysis of the block alone (with the end of
    // the last one): the state update gives the very spectrum a full run
    // gives, without the denoising and resynthesis whose output nobody reads.
    speex_preprocess_estimate_update(m_state, block);
    speex_preprocess_ctl(m_state, SPEEX_PREPROCESS_GET_PSD, m_spectrum.data());
    const long long n = static_cast<long long>(m_spectrum.size());
    // With 960 spectrum entries lo is 12 and hi is 80, so 69 entries are averaged.
    const long long lo = n * 600 / 48000;
    const long long hi = std::min(n * 4000 / 48000, n - 1);
    double sum = 0.0;
    for (long long i = lo; i <= hi; ++i)
        sum += static_cast<double>(m_spectrum[static_cast<std::size_t>(i)]);
    const double amplitude = sum > 0.0 ? std::sqrt(sum / static_cast<double>(hi - lo + 1)) : 0.0;
    if (amplitude <= 0.0)
        return -std::numeric_limits<double>::infinity();
    // A mean power of 1000000 has the amplitude 1000, which is 60 dB, and gives 30.
    return 20.0 * std::log10(amplitude) - 30.0;
}
