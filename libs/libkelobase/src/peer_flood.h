// Bounds on what one connection's peer can make the client do once per frame.
//
// LogFloodGate holds back the records such a frame causes (an empty or
// unknown message, a parse failure): a few per second are written, and the
// next one written says how many were left out ("… 1523 more since
// 11:42:01.123"). InvalidFrameBound counts the frames the reader could not
// use; a peer past its bound is cut off, as one speaking garbage is.
#pragma once

#include "flog.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class LogFloodGate {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int kRecordsPerSecond = 3;

    explicit LogFloodGate(int recordsPerSecond = kRecordsPerSecond, Clock clock = {});

    // Whether a record of |lvl| made at |site| (the record's message, say)
    // may be written now; one that may not is counted. False, and not
    // counted, while the logger does not write |lvl|. Each site has a budget
    // of its own.
    bool admit(flog::level lvl, const void* site);
    // Adds the count of records of the last admitted site held back before
    // this one, when there were any, to |rec| (field "heldBack"); call it on
    // the record admit() let through.
    flog::record& annotate(flog::record& rec);
    // Records held back since the gate began.
    uint64_t heldBackTotal() const { return m_heldBackTotal; }
    void reset();

private:
    struct Site {
        const void* key = nullptr;
        std::chrono::steady_clock::time_point windowStart {};
        int inWindow = 0;
        uint64_t heldBack = 0;
        // The wall time of the last record let through, for the "since" text.
        int64_t lastWrittenMs = 0;
    };

    std::chrono::steady_clock::time_point now() const;

    int m_perSecond;
    Clock m_clock;
    std::vector<Site> m_sites;
    uint64_t m_heldBackTotal = 0;
    uint64_t m_pendingNote = 0;
    int64_t m_pendingSinceMs = 0;
};

// "… <count> more since HH:MM:SS.mmm" (UTC), the text of the held-back field.
std::string heldBackText(uint64_t count, int64_t sinceMsSinceEpoch);

class InvalidFrameBound {
public:
    static constexpr int kMaxInvalidFrames = 1000;
    // The bound counts the invalid frames of this long a window.
    static constexpr std::chrono::seconds kWindow { 60 };

    explicit InvalidFrameBound(int maxFrames = kMaxInvalidFrames);

    // Counts one invalid frame; true once the bound is reached in the window.
    bool count();
    int counted() const { return m_count; }
    int maxFrames() const { return m_max; }
    void reset();

private:
    int m_max;
    int m_count = 0;
    std::chrono::steady_clock::time_point m_windowStart {};
};
