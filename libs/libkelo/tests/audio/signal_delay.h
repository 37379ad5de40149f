// Finding a known signal in a recording: the lag at which the recording
// matches the reference best, by normalised cross-correlation, searched first
// on signals averaged over a few samples and then refined at the full rate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace signal_delay {

struct Match {
    std::ptrdiff_t lag = -1; // recording[i] matches reference(i - lag)
    double correlation = 0;
};

// The reference seen from |recording|'s sample |i| at |lag|, or 0 outside it;
// |period| > 0 repeats the reference (a looped feed).
inline float at(const std::vector<float>& reference, std::ptrdiff_t index, std::size_t period)
{
    if (period > 0) {
        const auto p = static_cast<std::ptrdiff_t>(period);
        index = ((index % p) + p) % p;
    }
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(reference.size()))
        return 0.0f;
    return reference[static_cast<std::size_t>(index)];
}

inline double correlate(const std::vector<float>& recording, const std::vector<float>& reference, std::ptrdiff_t lag,
    std::size_t period, std::size_t step = 1)
{
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < recording.size(); i += step) {
        const double x = recording[i];
        const double y = at(reference, static_cast<std::ptrdiff_t>(i) - lag, period);
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

inline std::vector<float> averaged(const std::vector<float>& signal, std::size_t factor)
{
    std::vector<float> out(signal.size() / factor);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (std::size_t k = 0; k < factor; ++k)
            sum += signal[i * factor + k];
        out[i] = sum / float(factor);
    }
    return out;
}

// The best lag in [minLag, maxLag] (samples).
inline Match find(const std::vector<float>& recording, const std::vector<float>& reference, std::ptrdiff_t minLag,
    std::ptrdiff_t maxLag, std::size_t period = 0)
{
    constexpr std::size_t factor = 4;
    const auto coarseRecording = averaged(recording, factor);
    const auto coarseReference = averaged(reference, factor);
    Match best;
    for (std::ptrdiff_t lag = minLag / std::ptrdiff_t(factor); lag <= maxLag / std::ptrdiff_t(factor); ++lag) {
        const double c = correlate(coarseRecording, coarseReference, lag, period / factor);
        if (best.lag < 0 || c > best.correlation)
            best = { lag * std::ptrdiff_t(factor), c };
    }
    Match fine = best;
    fine.correlation = -2;
    for (std::ptrdiff_t lag = std::max(minLag, best.lag - std::ptrdiff_t(factor) * 2);
         lag <= std::min(maxLag, best.lag + std::ptrdiff_t(factor) * 2); ++lag) {
        const double c = correlate(recording, reference, lag, period);
        if (c > fine.correlation)
            fine = { lag, c };
    }
    return fine;
}

} // namespace signal_delay
