// The two helpers of the microphone chain: the denoiser that also yields a
// voice probability per 10 ms frame, and the Speex preprocessor whose power
// spectrum measures the voice-band level for the volume gate.
#pragma once

#include <QList>
#include <cstdint>
#include <vector>

struct DenoiseState;
struct SpeexPreprocessState_;

class RnnoiseDenoiser {
public:
    // Throws flog::exception "failed to create denoiser".
    RnnoiseDenoiser();
    ~RnnoiseDenoiser();
    RnnoiseDenoiser(const RnnoiseDenoiser&) = delete;
    RnnoiseDenoiser& operator=(const RnnoiseDenoiser&) = delete;

    static constexpr int frameSize = 480;

    // The voice probability of one 480-sample frame in -1..1; with
    // |analyseOnly| the frame stays as it was, otherwise it is denoised in place.
    float process(float* frame, bool analyseOnly);
    // Starts over with a fresh state.
    void reset();

private:
    DenoiseState* m_state = nullptr;
    std::vector<float> m_scratch;
};

class SpeexPreprocessor {
public:
    // Throws flog::exception "failed to create preprocessor".
    SpeexPreprocessor();
    ~SpeexPreprocessor();
    SpeexPreprocessor(const SpeexPreprocessor&) = delete;
    SpeexPreprocessor& operator=(const SpeexPreprocessor&) = delete;

    static constexpr int frameSize = 960;

    // Analyses one 960-sample block of 16-bit samples (left as it is) and
    // returns its voice-band level in dB (minus infinity for silence), 30 dB
    // below the spectrum's.
    double voiceBandLevel(std::int16_t* block);

private:
    SpeexPreprocessState_* m_state = nullptr;
    std::vector<std::int32_t> m_spectrum;
};
