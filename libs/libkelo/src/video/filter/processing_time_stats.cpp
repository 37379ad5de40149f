/*
 * Times successive stages by filing the span between two readings of the given clock under a stage
 * name; start() and restartLap() move the beginning of a lap without filing anything.
 */
#include "video/filter/processing_time_stats.h"

ProcessingTimeStats::ProcessingTimeStats(Now now)
    : m_now(std::move(now))
    , m_startTime(m_now())
    , m_lapTime(m_startTime)
{
}

void ProcessingTimeStats::start()
{
    m_startTime = m_now();
    m_lapTime = m_startTime;
}

void ProcessingTimeStats::lap(const std::string& stage)
{
    const Clock::time_point now = m_now();
    PhaseSamples& samples = m_samples[stage];
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_lapTime).count();
    samples.durations[samples.index] = static_cast<double>(nanoseconds) / 1e6;
    // After slot 99 the index returns to 0, so the 101st sample replaces the oldest.
    samples.index = (samples.index + 1) % PhaseSamples::size;
    // The bookkeeping above is not counted in the next lap.
    m_lapTime = m_now();
}

void ProcessingTimeStats::restartLap() { m_lapTime = m_now(); }
