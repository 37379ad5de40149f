/*
 * Compresses interleaved stereo: the louder channel of a detector signal drives an envelope, and
 * the gain worked out from it is applied to both channels of the target. Settings run from 0 to 1;
 * setParameter() only stores them and marks them dirty, and recompute() turns them into factors at
 * the next process(), outputGain() or parameterDisplay(). The envelopes carry over between
 * process() calls, so one object serves one continuous stream.
 */
#include "audio/compressor.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const names[Compressor::ParameterCount] = { "Thresh", "Ratio", "Output", "Attack", "Release", "Limit" };

QString integerText(double value, const char* unit)
{
    return QString::number(static_cast<long long>(std::trunc(value))) + QLatin1String(unit);
}

QString ratioText(float value) { return QString::asprintf("%f", static_cast<double>(value)) + QLatin1String(":1"); }

} // namespace

Compressor::Compressor() = default;

void Compressor::setParameter(int index, float value)
{
    if (index < 0 || index >= ParameterCount)
        return;
    // std::clamp would pass NaN through, since its comparisons are all false.
    if (std::isnan(value))
        value = 0.0f;
    m_params[static_cast<std::size_t>(index)] = std::clamp(value, 0.0f, 1.0f);
    m_dirty = true;
}

float Compressor::parameter(int index) const
{
    if (index < 0 || index >= ParameterCount)
        return 0.0f;
    return m_params[static_cast<std::size_t>(index)];
}

QString Compressor::parameterName(int index)
{
    if (index < 0 || index >= ParameterCount)
        return {};
    return QString::fromLatin1(names[index]);
}

float Compressor::outputGain()
{
    if (m_dirty)
        recompute();
    return m_outputGain;
}

QString Compressor::parameterDisplay(int index)
{
    if (index < 0 || index >= ParameterCount)
        return {};
    if (m_dirty)
        recompute();
    const float p = m_params[static_cast<std::size_t>(index)];
    switch (index) {
    case Thresh:
        return integerText(40.0f * p - 40.0f, "dB");
    case Ratio:
        // Around 0.6 the ratio nears 1 and 1 / (1 - m_ratio) would blow up, so a word stands in. A
        // setting of 0.4 gives ratio 0.5 and shows 2:1.
        if (p > 0.58f && p < 0.62f)
            return QStringLiteral("Limit");
        if (p >= 0.62f)
            return ratioText(-m_ratio);
        if (p < 0.2f)
            return ratioText(2.5f * p + 0.5f);
        return ratioText(1.0f / (1.0f - m_ratio));
    case Output:
        return integerText(40.0f * p - 20.0f, "dB");
    case Attack:
        return integerText(-301030.1 / (std::log10(1.0 - m_attack) * 48000.0), "\u00b5s");
    case Release:
        // The time in which the envelope halves, at a fixed 48000 Hz: 0.30103 is log10(2). Setting
        // 0 gives a factor of 0.01, about 1.4 ms, shown as 1ms.
        return integerText(-301.0301 / (std::log10(1.0 - m_release) * 48000.0), "ms");
    case Limit:
        if (m_limitThreshold != 0.0f)
            return integerText(30.0f * p - 20.0f, "dB");
        return QStringLiteral("OFF");
    default:
        return {};
    }
}

void Compressor::recompute()
{
    m_dirty = false;
    m_extendedMode = false;
    const auto& p = m_params;
    m_threshold = std::pow(10.0f, 2.0f * p[Thresh] - 2.0f);
    m_ratio = 2.5f * p[Ratio] - 0.5f;
    // Above 0.6 the ratio climbs steeply, to 17 at setting 1. Below 0.2 it is negative, down to
    // -0.3 at 0, which raises the gain over the threshold.
    if (m_ratio > 1.0f) {
        m_ratio = 1.0f + 16.0f * (m_ratio - 1.0f) * (m_ratio - 1.0f);
        m_extendedMode = true;
    } else if (m_ratio < 0.0f) {
        m_ratio = 0.6f * m_ratio;
        m_extendedMode = true;
    }
    m_outputGain = std::pow(10.0f, 2.0f * p[Output] - 1.0f);
    // The -0.002 keeps the factor below 1, so log10(1 - m_attack) stays finite.
    m_attack = std::pow(10.0f, -0.002f - 2.0f * p[Attack]);
    m_release = std::pow(10.0f, -2.0f - 3.0f * p[Release]);
    if (p[Limit] > 0.98f) {
        m_limitThreshold = 0.0f;
    } else {
        // Works in whole decibels: setting 0.5 gives -5 dB, so 0.99 * 0.562 = 0.557.
        m_limitThreshold = 0.99f * std::pow(10.0f, std::floor(30.0f * p[Limit] - 20.0f) / 20.0f);
        m_extendedMode = true;
    }
    // Comes last because it needs the final ratio and threshold: -0.3 at threshold 0.01 becomes
    // -0.045.
    if (m_ratio < 0.0f && m_threshold < 0.1f)
        m_ratio = m_ratio * m_threshold * 15.0f;
}

void Compressor::process(const float* detector, std::size_t detectorCount, float* target, std::size_t targetCount)
{
    if (detectorCount != targetCount || detectorCount == 0 || detectorCount % 2 != 0 || !detector || !target)
        return;
    if (m_dirty)
        recompute();
    float envelope = m_envelope;
    float peakEnvelope = m_peakEnvelope;
    for (std::size_t i = 0; i < detectorCount; i += 2) {
        // Both detector values are read before the target is written, so the two may be one
        // buffer.
        const float level = std::max(std::fabs(detector[i]), std::fabs(detector[i + 1]));
        if (level > envelope)
            envelope += m_attack * (level - envelope);
        else
            envelope *= 1.0f - m_release;
        float gain = m_outputGain;
        // With threshold 0.1, ratio 0.5 and output gain 1, an envelope of 0.3 gives 1 / (1 + 0.5 *
        // 2) = 0.5.
        if (envelope > m_threshold)
            gain = m_outputGain / (1.0f + m_ratio * (envelope / m_threshold - 1.0f));
        if (m_extendedMode) {
            if (level > envelope)
                peakEnvelope = level;
            else
                peakEnvelope *= 1.0f - m_release;
            // A negative ratio can push the divisor below 0; the result is then silence, not an
            // inverted signal.
            if (gain < 0.0f)
                gain = 0.0f;
            const float ceiling = m_limitThreshold != 0.0f ? m_limitThreshold : 1000.0f;
            if (gain * peakEnvelope > ceiling)
                gain = ceiling / peakEnvelope;
        }
        target[i] *= gain;
        target[i + 1] *= gain;
    }
    // Ends the decay in silence before it reaches denormal numbers, which are slow to compute.
    m_envelope = envelope < 1e-10f ? 0.0f : envelope;
    m_peakEnvelope = peakEnvelope < 1e-10f ? 0.0f : peakEnvelope;
}
