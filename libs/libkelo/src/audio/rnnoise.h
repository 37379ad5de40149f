// The neural denoiser's C interface (frames of 480 samples at 48000 Hz in the
// 16-bit range; the result is the frame's voice probability). Here it is
// served by SpeexDSP's preprocessor; a real implementation with the same four
// calls can be linked in its place without touching the callers.
#pragma once

#include <vector>

extern "C" {
typedef struct DenoiseState DenoiseState;
typedef struct RNNModel RNNModel;

DenoiseState* rnnoise_create(RNNModel* model);
int rnnoise_init(DenoiseState* st, RNNModel* model);
void rnnoise_destroy(DenoiseState* st);
float rnnoise_process_frame(DenoiseState* st, float* out, const float* in);
}

// Tests only: every processed frame answers the next scripted probability
// instead of the measured one (the last value repeats); an empty list ends the
// script. The audio is still denoised as usual.
namespace rnnoise_testing {
void scriptProbabilities(const std::vector<float>& values);
} // namespace rnnoise_testing
