// A float sample on the 16-bit scale as a 16-bit sample: rounded half away
// from zero and clamped, as std::round and a clamp give it, without a call to
// the maths library for each sample; anything not finite becomes 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {

inline std::int16_t roundedSample(float value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping first gives the same result: the range's ends are whole numbers.
    const float clamped = std::clamp(value, -32768.0f, 32767.0f);
    int whole = static_cast<int>(clamped); // towards zero
    const float rest = clamped - static_cast<float>(whole); // exact
    whole += static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
    return static_cast<std::int16_t>(whole);
}

} // namespace audio
