/*
 * Folds each valid pong into two running averages and keeps its stamps as the base for the next
 * one.
 */
#include "transport/skarn_pong_evaluator.h"

std::optional<SkarnPongEvaluator::Result> SkarnPongEvaluator::evaluate(
    int64_t clientTimestamp, int64_t skarnTimestamp, int64_t nowMs)
{
    if (clientTimestamp <= 0 || nowMs < clientTimestamp)
        return std::nullopt;

    const double sampleWeight = 1.0 - kPreviousWeight;
    // Cannot overflow: the stamp is positive and not later than |nowMs|.
    const auto sample = static_cast<double>(nowMs - clientTimestamp);

    if (m_haveRoundTrip) {
        // The relay's stamps are outside input: subtract them as doubles so
        // that no value can overflow.
        const double skarnSpacing = static_cast<double>(skarnTimestamp) - static_cast<double>(m_previousSkarnTimestamp);
        const auto clientSpacing = static_cast<double>(clientTimestamp - m_previousClientTimestamp);
        // Relay spacing 1010 against client spacing 1000 moves a quality of 0 to 3; a sample of 50
        // moves a latency of 40 to 43.
        m_quality = sampleWeight * (skarnSpacing - clientSpacing) + kPreviousWeight * m_quality;
        m_latency = sampleWeight * sample + kPreviousWeight * m_latency;
    } else {
        m_quality = 0.0;
        m_latency = sample;
    }
    m_previousClientTimestamp = clientTimestamp;
    m_previousSkarnTimestamp = skarnTimestamp;
    m_haveRoundTrip = true;
    return Result { m_quality, m_latency };
}
