/*
 * Keeps packets in a fixed set of slots that put() fills and pop() empties, while a pointer
 * timestamp marks the next media time to hand out. The first pop() after a reset sets that pointer
 * to the oldest packet held. Arrivals are timed against m_nextStop, positive for early and
 * negative for late, and computeOptimalDelay() turns these timings into a shift of the pointer.
 * tick() applies the shift and refreshes m_nextStop, so it belongs after each round of pops;
 * otherwise arrivals are measured against an old time.
 */
#include "audio/jitter_buffer.h"

#include "flog.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The signed difference keeps the order across a wrap: 0xFFFFFFF0 against 0x10 gives -32, so the
// first is the earlier one.
bool lt32(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) < 0; }
bool le32(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) <= 0; }
bool gt32(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; }
bool ge32(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) >= 0; }

// Rounds toward minus infinity, where plain division would round negatives toward zero. With step
// 20, 25 becomes 20 and -25 becomes -40.
std::int32_t roundDown(std::int32_t x, std::int32_t step)
{
    if (step <= 0)
        return x;
    return x < 0 ? (x - step + 1) / step * step : x / step * step;
}

} // namespace

void JitterBuffer::TimingHistory::add(std::int16_t value)
{
    // A full history keeps only its smallest timings; a larger one only counts.
    if (filled >= maxTimings && value >= timing[filled - 1]) {
        // The count must grow even when the timing is not stored, because it drives the rotation
        // of the histories and the total in computeOptimalDelay().
        ++count;
        return;
    }
    int pos = 0;
    while (pos < filled && value >= timing[pos])
        ++pos;
    if (pos < filled) {
        int moved = filled - pos;
        // In a full history the largest timing falls off the end; moving one entry fewer keeps the
        // copy inside the array.
        if (filled == maxTimings)
            --moved;
        for (int i = pos + moved; i > pos; --i) {
            timing[i] = timing[i - 1];
            counts[i] = counts[i - 1];
        }
    }
    timing[pos] = value;
    counts[pos] = std::int16_t(count);
    ++count;
    if (filled < maxTimings)
        ++filled;
}

JitterBuffer::JitterBuffer(int step)
    : m_delayStep(step)
    , m_concealmentSize(step)
{
    reset();
}

void JitterBuffer::release(Slot& slot)
{
    slot.used = false;
    slot.packet.data = QByteArray();
    slot.packet.length = 0;
}

void JitterBuffer::reset()
{
    for (auto& slot : m_slots) {
        if (slot.used)
            release(slot);
    }
    m_pointerTimestamp = 0;
    m_nextStop = 0;
    // While this is set the pointer has no meaning, so put() skips its comparisons with it.
    m_resetState = true;
    m_lostCount = 0;
    m_buffered = 0;
    m_autoTradeoff = 32000;
    m_silenceAllowance = 0;
    for (int i = 0; i < historyCount; ++i) {
        m_histories[i].clear();
        // These pointers refer to this object's own histories, newest first; rotation reorders the
        // pointers and leaves the histories in place.
        m_order[i] = &m_histories[i];
    }
}

void JitterBuffer::setStep(int step)
{
    m_delayStep = step;
    m_concealmentSize = step;
}

int JitterBuffer::depth() const
{
    int n = 0;
    for (const auto& slot : m_slots)
        n += slot.used ? 1 : 0;
    return n;
}

int JitterBuffer::timingsSeen() const
{
    int n = 0;
    for (const auto& h : m_histories)
        n += h.count;
    return n;
}

std::int32_t JitterBuffer::smallestTiming() const
{
    std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
    for (const auto& h : m_histories) {
        // Timings are sorted in ascending order, so the first entry is the smallest of its
        // history.
        if (h.filled > 0 && h.timing[0] < smallest)
            smallest = h.timing[0];
    }
    return smallest;
}

void JitterBuffer::updateTimings(std::int32_t timing)
{
    timing = std::clamp(timing, -32767, 32767);
    // Once the newest history has counted 333 timings, the oldest is emptied and becomes the
    // newest. After warming up, the three together cover between 667 and 999 recent timings.
    if (m_order[0]->count >= subWindowSize) {
        TimingHistory* oldest = m_order[historyCount - 1];
        for (int i = historyCount - 1; i >= 1; --i)
            m_order[i] = m_order[i - 1];
        m_order[0] = oldest;
        oldest->clear();
    }
    m_order[0]->add(std::int16_t(timing));
}

// Restates the recorded timings for a moved pointer, with the opposite sign of the move: after
// going back 40 ms, a packet that was 40 late counts as on time. Adding one amount throughout
// keeps the histories sorted.
void JitterBuffer::shiftTimings(std::int16_t amount)
{
    for (auto& h : m_histories) {
        for (int j = 0; j < h.filled; ++j)
            h.timing[j] += amount;
    }
}

// Returns how far the pointer should move: negative adds delay, positive removes it, 0 leaves it
// alone. Each candidate is a recorded timing, priced by the delay it keeps plus a charge for the
// packets that would still be late.
std::int16_t JitterBuffer::computeOptimalDelay()
{
    int total = 0;
    for (const auto& h : m_histories)
        total += h.count;
    if (total == 0)
        return 0;

    float lateFactor;
    // The charge for one late packet. An automatic tradeoff of 11 with 500 timings gives 11 * 1000
    // / 500 = 22.
    if (m_latencyTradeoff != 0)
        lateFactor = float(m_latencyTradeoff) * 100.0f / float(total);
    else
        lateFactor = float(m_autoTradeoff * windowSize / total);

    std::array<int, historyCount> pos {};
    std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();
    std::int16_t optimal = 0;
    int late = 0;
    bool penaltyTaken = false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    for (int i = 0; i < topDelay; ++i) {
        // One step of a three-way merge: takes the smallest timing not yet visited across the
        // sorted histories.
        int next = -1;
        std::int32_t latest = 32767;
        for (int j = 0; j < historyCount; ++j) {
            const auto& h = m_histories[j];
            if (pos[j] < h.filled && h.timing[pos[j]] < latest) {
                next = j;
                latest = h.timing[pos[j]];
            }
        }
        if (next == -1)
            break;
        if (i == 0)
            first = latest;
        last = latest;
        latest = roundDown(latest, m_delayStep);
        ++pos[next];
        // With step 20, a factor of 1 and timings -40, 0, 20, the costs are 40, then 0 + 1 = 1,
        // then -20 + 6 = -14, so 20 wins. The 6 is two earlier timings plus the penalty of 4.
        const auto cost = std::int32_t(float(-latest) + lateFactor * float(late));
        if (cost < bestCost) {
            bestCost = cost;
            optimal = std::int16_t(latest);
        }
        ++late;
        // Hysteresis: a penalty for the first delay that would add late packets.
        if (latest >= 0 && !penaltyTaken) {
            penaltyTaken = true;
            late += 4;
        }
    }
    // The next search charges more for lateness when the visited timings are spread widely: a
    // spread of 400 gives 1 + 400 / 40 = 11.
    m_autoTradeoff = 1 + (last - first) / topDelay;
    // Fewer than 40 timings are too little evidence for cutting the delay, though they may still
    // increase it.
    if (total < topDelay && optimal > 0)
        return 0;
    return optimal;
}

void JitterBuffer::put(Packet&& packet)
{
    if (!m_resetState) {
        for (auto& slot : m_slots) {
            // Frees packets that end at or before the pointer, since their media time has passed.
            if (slot.used && le32(slot.packet.timestamp + std::uint32_t(slot.packet.span), m_pointerTimestamp))
                release(slot);
        }
    }
    bool late = false;
    if (!m_resetState && lt32(packet.timestamp, m_nextStop)) {
        updateTimings(std::int32_t(packet.timestamp - m_nextStop) - m_bufferMargin);
        late = true;
    }
    // After more than 20 counted misses in a row the old pointer is given up, and the next pop()
    // starts from the packets that arrive from here on.
    if (m_lostCount > 20)
        reset();

    // A packet may end up to one step before the pointer. With step 20 and pointer 200, a 20 ms
    // packet at 160 is kept and one at 140 is dropped.
    if (!m_resetState
        && !ge32(packet.timestamp + std::uint32_t(packet.span) + std::uint32_t(m_delayStep), m_pointerTimestamp))
        return; // hopelessly late

    int free = -1;
    for (int i = 0; i < maxPackets; ++i) {
        if (!m_slots[i].used) {
            free = i;
            break;
        }
    }
    // With all slots taken, the packet with the earliest timestamp gives way to the new one.
    if (free < 0) {
        free = 0;
        for (int i = 1; i < maxPackets; ++i) {
            if (lt32(m_slots[i].packet.timestamp, m_slots[free].packet.timestamp))
                free = i;
        }
        release(m_slots[free]);
    }
    Slot& slot = m_slots[free];
    slot.used = true;
    slot.packet = std::move(packet);
    // Zero tells pop() to record no timing: a late packet was already timed above, and before the
    // first pop there is no stop time to compare with.
    slot.arrival = (m_resetState || late) ? 0 : m_nextStop;
}

JitterBuffer::Result JitterBuffer::pop(Packet& packet, std::int32_t span)
{
    packet.data = QByteArray();
    packet.length = 0;
    if (m_resetState) {
        bool found = false;
        std::uint32_t oldest = 0;
        for (const auto& slot : m_slots) {
            if (slot.used && (!found || lt32(slot.packet.timestamp, oldest))) {
                oldest = slot.packet.timestamp;
                found = true;
            }
        }
        if (!found) {
            packet.timestamp = 0;
            packet.span = m_interpolationRequested;
            return Missing;
        }
        m_resetState = false;
        m_pointerTimestamp = oldest;
        m_nextStop = oldest;
    }

    m_lastReturnedTimestamp = m_pointerTimestamp;

    // tick() moved the pointer back by this amount, so the gap is handed out first, and the
    // pointer returns to where the packets continue.
    if (m_interpolationRequested != 0) {
        packet.timestamp = m_pointerTimestamp;
        packet.span = m_interpolationRequested;
        m_pointerTimestamp += std::uint32_t(m_interpolationRequested);
        m_interpolationRequested = 0;
        m_buffered = packet.span - span;
        return Insertion;
    }

    const std::uint32_t pointer = m_pointerTimestamp;
    const std::uint32_t end = pointer + std::uint32_t(span);
    auto search = [&](auto&& matches) {
        for (int i = 0; i < maxPackets; ++i) {
            if (m_slots[i].used && matches(m_slots[i].packet))
                return i;
        }
        return -1;
    };
    // The searches go from best to worst fit: a packet starting at the pointer and covering the
    // whole span, one that covers the span from an earlier start, one that overlaps the pointer,
    // and last the earliest one starting inside the span.
    int index = search(
        [&](const Packet& p) { return p.timestamp == pointer && ge32(p.timestamp + std::uint32_t(p.span), end); });
    if (index < 0)
        index = search([&](const Packet& p) {
            return le32(p.timestamp, pointer) && ge32(p.timestamp + std::uint32_t(p.span), end);
        });
    if (index < 0)
        index = search([&](const Packet& p) {
            return le32(p.timestamp, pointer) && gt32(p.timestamp + std::uint32_t(p.span), pointer);
        });
    if (index < 0) {
        for (int i = 0; i < maxPackets; ++i) {
            const auto& slot = m_slots[i];
            if (!slot.used || !lt32(slot.packet.timestamp, end) || !ge32(slot.packet.timestamp, pointer))
                continue;
            if (index < 0 || lt32(slot.packet.timestamp, m_slots[index].packet.timestamp)
                || (slot.packet.timestamp == m_slots[index].packet.timestamp
                    && slot.packet.span > m_slots[index].packet.span))
                index = i;
        }
    }

    if (index >= 0) {
        Slot& slot = m_slots[index];
        m_lostCount = 0;
        if (slot.arrival != 0)
            updateTimings(std::int32_t(slot.packet.timestamp - slot.arrival) - m_bufferMargin);
        const std::int32_t offset = std::int32_t(slot.packet.timestamp - pointer);
        packet = std::move(slot.packet);
        slot.used = false;
        slot.packet = Packet();
        m_lastReturnedTimestamp = packet.timestamp;
        m_pointerTimestamp = packet.timestamp + std::uint32_t(packet.span);
        // The media handed out beyond the requested span, counted from the old pointer. With
        // pointer 100, a span of 20 and a 20 ms packet at 110, this is 10; the pointer becomes 130
        // and tick() sets the next stop to 120.
        m_buffered = packet.span - span + offset;
        if (offset != 0)
            FLOG_WARNING << "unexpected packet start offset" << flog::makeField("obj", this)
                         << flog::makeField("startOffset", offset);
        return OK;
    }

    // During announced silence a missing packet is expected, so it uses up the allowance and does
    // not count as lost.
    if (m_silenceAllowance > 0) {
        m_silenceAllowance -= span;
    } else {
        ++m_lostCount;
        const std::int16_t optimal = computeOptimalDelay();
        // A miss is a good moment to add delay: the pointer stays where it is while the caller
        // fills the inserted time.
        if (optimal < 0) {
            shiftTimings(std::int16_t(-optimal));
            packet.timestamp = m_pointerTimestamp;
            packet.span = -optimal;
            m_buffered = packet.span - span;
            return Insertion;
        }
    }
    packet.timestamp = m_pointerTimestamp;
    // Concealment comes in whole steps: with step 20, a request for 45 moves the pointer by 40.
    packet.span = roundDown(span, m_concealmentSize);
    m_pointerTimestamp += std::uint32_t(packet.span);
    m_buffered = 0;
    return Missing;
}

void JitterBuffer::tick()
{
    if (m_autoAdjust) {
        const std::int16_t optimal = computeOptimalDelay();
        if (optimal < 0) {
            shiftTimings(std::int16_t(-optimal));
            m_pointerTimestamp += std::uint32_t(std::int32_t(optimal));
            m_interpolationRequested = -optimal;
        } else if (optimal > 0) {
            // A positive delay makes the pointer skip ahead, which shortens the wait; packets that
            // now end before it are freed by the next put().
            shiftTimings(std::int16_t(-optimal));
            m_pointerTimestamp += std::uint32_t(std::int32_t(optimal));
        }
    }
    if (m_buffered >= 0) {
        // What was handed out beyond the request has not been played yet, so the stop time lies
        // that much before the pointer.
        m_nextStop = m_pointerTimestamp - std::uint32_t(m_buffered);
    } else {
        m_nextStop = m_pointerTimestamp;
        FLOG_INFO << "jitter buffer sees negative buffering, your code might be broken. Value is " << m_buffered
                  << flog::makeField("obj", this);
    }
    m_buffered = 0;
}

int JitterBuffer::drain()
{
    const int n = depth();
    if (n == 0) {
        reset();
        return 0;
    }
    Packet kept;
    Result last = Missing;
    for (int i = 0; i < n; ++i)
        last = pop(kept, m_delayStep);
    // The reset comes before the put, so the kept packet is accepted whatever its timestamp and
    // becomes the new starting point.
    reset();
    if (last == OK)
        put(std::move(kept));
    return n;
}
