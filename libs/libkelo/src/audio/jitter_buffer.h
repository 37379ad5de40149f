// Orders the Opus packets of one remote audio stream by timestamp and hands
// them out at a steady pace, adapting its delay to the jitter it sees. The
// algorithm follows SpeexDSP's adaptive jitter buffer (three rotating timing
// histories, an optimal-delay search), with a drain for stalls and a silence
// allowance for discontinuous transmission. Time is in milliseconds; every
// timestamp comparison is made on the signed 32-bit difference, so timestamps
// may wrap. Not thread-safe: the owner holds its own lock around every call.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

class JitterBuffer {
public:
    struct Packet {
        QByteArray data;
        qint64 length = 0;
        std::uint32_t timestamp = 0;
        std::int32_t span = 0;
    };

    enum Result {
        OK = 0,
        Missing = 1,
        Insertion = 2,
    };

    static constexpr int maxPackets = 200;
    static constexpr int maxTimings = 40;
    static constexpr int historyCount = 3;
    static constexpr int topDelay = 40;
    static constexpr int maxLateRate = 4;
    static constexpr int windowSize = 100 * topDelay / maxLateRate;
    static constexpr int subWindowSize = windowSize / 3;

    explicit JitterBuffer(int step);

    void reset();
    // Takes the packet's data over.
    void put(Packet&& packet);
    Result pop(Packet& packet, std::int32_t span);
    void tick();
    int depth() const;
    // Keeps at most the packet that n pops would end on; returns n, the
    // packets held before.
    int drain();
    void setStep(int step);
    void setSilenceAllowance(int milliseconds) { m_silenceAllowance = milliseconds; }

    int silenceAllowance() const { return m_silenceAllowance; }
    int lostCount() const { return m_lostCount; }
    int step() const { return m_delayStep; }
    bool inResetState() const { return m_resetState; }
    std::uint32_t pointerTimestamp() const { return m_pointerTimestamp; }
    // Timings seen by all histories, and the smallest ones kept (tests).
    int timingsSeen() const;
    std::int32_t smallestTiming() const;

private:
    struct TimingHistory {
        int filled = 0;
        int count = 0;
        std::array<std::int32_t, maxTimings> timing {};
        std::array<std::int16_t, maxTimings> counts {};
        void clear() { filled = count = 0; }
        void add(std::int16_t value);
    };
    struct Slot {
        bool used = false;
        Packet packet;
        std::uint32_t arrival = 0;
    };

    void release(Slot& slot);
    void updateTimings(std::int32_t timing);
    void shiftTimings(std::int16_t amount);
    std::int16_t computeOptimalDelay();

    std::uint32_t m_pointerTimestamp = 0;
    std::uint32_t m_lastReturnedTimestamp = 0;
    std::uint32_t m_nextStop = 0;
    std::int32_t m_buffered = 0;
    std::array<Slot, maxPackets> m_slots;
    std::int32_t m_delayStep = 0;
    std::int32_t m_concealmentSize = 0;
    bool m_resetState = true;
    int m_bufferMargin = 0;
    std::int32_t m_interpolationRequested = 0;
    bool m_autoAdjust = true;
    std::array<TimingHistory, historyCount> m_histories;
    std::array<TimingHistory*, historyCount> m_order {};
    int m_latencyTradeoff = 0;
    int m_autoTradeoff = 32000;
    int m_lostCount = 0;
    int m_silenceAllowance = 0;
};
