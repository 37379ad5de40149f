// How long each named stage of a repeated computation takes: the newest 100
// durations per stage, in milliseconds, in a ring per stage. Not synchronised;
// one object belongs to one thread.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>

struct PhaseSamples {
    static constexpr int size = 100;

    PhaseSamples() { durations.fill(-1.0); }

    int index = 0; // the slot written next
    std::array<double, size> durations; // -1: no sample taken yet
};

class ProcessingTimeStats {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // |now| reads the clock; the steady clock unless a test gives another.
    explicit ProcessingTimeStats(Now now = &Clock::now);

    void start();
    // Records the time since the end of the previous lap under |stage| and
    // starts the next lap.
    void lap(const std::string& stage);
    // Starts the next lap now without recording.
    void restartLap();

    const std::map<std::string, PhaseSamples>& samples() const { return m_samples; }

private:
    Now m_now;
    Clock::time_point m_startTime;
    Clock::time_point m_lapTime;
    std::map<std::string, PhaseSamples> m_samples;
};
