// The denoiser interface over SpeexDSP's preprocessor: 480-sample frames at
// 48000 Hz with denoising on; the voice probability is the preprocessor's
// speech probability.
#include "audio/rnnoise.h"
#include "audio/sample_rounding.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <speex/speex_preprocess.h>

struct DenoiseState {
    SpeexPreprocessState* speex = nullptr;
    // The preprocessor works in place on 16-bit samples, so each state has its own buffer between
    // the float input and output.
    std::int16_t frame[480];
};

namespace {

constexpr int frameSize = 480;

struct Script {
    std::vector<float> values;
    std::atomic<std::size_t> next { 0 };
};

// Scripts are kept until the program ends, so that a frame being processed
// never reads a freed one; the audio path reads only the atomic pointer.
std::atomic<Script*> currentScript { nullptr };
// Guards the list of scripts; frame processing does not take it.
std::mutex scriptsMutex;
std::vector<std::unique_ptr<Script>>& scripts()
{
    static std::vector<std::unique_ptr<Script>> all;
    return all;
}

SpeexPreprocessState* makeState()
{
    SpeexPreprocessState* state = speex_preprocess_state_init(frameSize, 48000);
    if (state) {
        int on = 1;
        speex_preprocess_ctl(state, SPEEX_PREPROCESS_SET_DENOISE, &on);
    }
    return state;
}

} // namespace

namespace rnnoise_testing {

void scriptProbabilities(const std::vector<float>& values)
{
    std::lock_guard lock(scriptsMutex);
    if (values.empty()) {
        currentScript.store(nullptr);
        return;
    }
    auto script = std::make_unique<Script>();
    script->values = values;
    // The address stays valid when the pointer moves into the list below, because moving a
    // unique_ptr does not move the Script. A new script starts again at its first value.
    currentScript.store(script.get());
    scripts().push_back(std::move(script));
}

} // namespace rnnoise_testing

extern "C" {

DenoiseState* rnnoise_create(RNNModel*)
{
    auto* st = new DenoiseState;
    st->speex = makeState();
    if (!st->speex) {
        delete st;
        return nullptr;
    }
    return st;
}

// Returns 0 on success and 1 on failure. The new preprocessor is made before the old one is
// destroyed, so a failure leaves the state usable as it was.
int rnnoise_init(DenoiseState* st, RNNModel*)
{
    if (!st)
        return 1;
    SpeexPreprocessState* fresh = makeState();
    if (!fresh)
        return 1;
    if (st->speex)
        speex_preprocess_state_destroy(st->speex);
    st->speex = fresh;
    return 0;
}

void rnnoise_destroy(DenoiseState* st)
{
    if (!st)
        return;
    if (st->speex)
        speex_preprocess_state_destroy(st->speex);
    delete st;
}

float rnnoise_process_frame(DenoiseState* st, float* out, const float* in)
{
    // Without a state the output buffer is left untouched.
    if (!st || !st->speex)
        return 0.0f;
    // The whole input is copied before any output is written, so both may be the same buffer.
    for (int i = 0; i < frameSize; ++i)
        st->frame[i] = audio::roundedSample(in[i]);
    speex_preprocess_run(st->speex, st->frame);
    for (int i = 0; i < frameSize; ++i)
        out[i] = static_cast<float>(st->frame[i]);
    int probability = 0;
    speex_preprocess_ctl(st->speex, SPEEX_PREPROCESS_GET_PROB, &probability);
    if (Script* script = currentScript.load()) {
        // The counter is shared by all states. With two values, the third frame gets index 2,
        // which is cut to 1 and repeats the last value; a stored script is not empty, so size() -
        // 1 cannot wrap.
        const std::size_t index = script->next.fetch_add(1);
        return script->values[std::min(index, script->values.size() - 1)];
    }
    // The preprocessor reports percent: 87 becomes 0.87.
    return static_cast<float>(probability) / 100.0f;
}

} // extern "C"
