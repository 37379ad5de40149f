// Round-trip latency and delay variation ("quality") of a relay stream,
// smoothed over the relay's answers to the client's pings.
//
// For each valid pong, with cts its clientTimestamp, sts its skarnTimestamp
// and now the receipt time (all in ms):
//   sample  = now - cts
//   quality = 0.3 * ((sts - previous sts) - (cts - previous cts)) + 0.7 * quality
//   latency = 0.3 * sample + 0.7 * latency
// except that the first valid pong sets quality 0 and latency = sample.
// The quality sample is how much the one-way delay from client to relay
// changed between two pings.
#pragma once

#include <cstdint>
#include <optional>

class SkarnPongEvaluator {
public:
    struct Result {
        double quality = 0.0;
        double latency = 0.0;
        bool operator==(const Result&) const = default;
    };

    // Takes one pong. A pong stamped at or before the epoch, or later than
    // |nowMs|, is invalid: nothing changes and nothing is returned.
    std::optional<Result> evaluate(int64_t clientTimestamp, int64_t skarnTimestamp, int64_t nowMs);

    double quality() const { return m_quality; }
    double latency() const { return m_latency; }
    bool haveRoundTrip() const { return m_haveRoundTrip; }

    // Weight of the previous value; the new sample gets 1 - this.
    static constexpr double kPreviousWeight = 0.7;

private:
    int64_t m_previousClientTimestamp = -1;
    int64_t m_previousSkarnTimestamp = -1;
    bool m_haveRoundTrip = false;
    double m_quality = 0.0;
    double m_latency = 0.0;
};
