// The jitter buffer on its own: ordering, resynchronisation after losses, the
// silence allowance, draining, late and hopeless packets, wrapping
// timestamps, a full buffer, step changes and adaptation to network jitter.
#include "audio/jitter_buffer.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// The payload is the timestamp as text, which lets a test see whether data and timestamp stayed
// together. The default span equals the step of 20 that the buffers here start with.
JitterBuffer::Packet packet(std::uint32_t timestamp, std::int32_t span = 20)
{
    JitterBuffer::Packet p;
    p.data = QByteArray::number(timestamp);
    p.length = p.data.size();
    p.timestamp = timestamp;
    p.span = span;
    return p;
}

struct Popped {
    JitterBuffer::Result result;
    std::uint32_t timestamp;
    std::int32_t span;
    QByteArray data;
};

// One playout period: the pop comes first, then the tick that ends the period. Timestamp and span
// are handed on for missing packets too, because tests read the position and concealment size from
// them.
Popped popTick(JitterBuffer& buffer, std::int32_t span = 20)
{
    JitterBuffer::Packet p;
    const auto result = buffer.pop(p, span);
    buffer.tick();
    return { result, p.timestamp, p.span, p.data };
}

} // namespace

TEST(JitterBufferTest, OrdersPacketsByTimestamp)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> putOrder;
        std::vector<std::uint32_t> expected;
    };
    // 0xFFFFFFEC is 2^32 - 20, so it lies one step before 0 once timestamps wrap; a plain numeric
    // comparison would sort it last. The reversed case begins at 20, which shows that a new buffer
    // starts at its earliest packet and not at zero.
    const Case cases[] = {
        { "reordered", { 40, 0, 20 }, { 0, 20, 40 } },
        { "wrapping at 32 bits", { 20, 0xFFFFFFECu, 0 }, { 0xFFFFFFECu, 0, 20 } },
        { "reversed", { 80, 60, 40, 20 }, { 20, 40, 60, 80 } },
    };
    for (const auto& c : cases) {
        JitterBuffer buffer(20);
        for (auto t : c.putOrder)
            buffer.put(packet(t));
        EXPECT_EQ(buffer.depth(), int(c.putOrder.size())) << c.name;
        for (auto t : c.expected) {
            const auto out = popTick(buffer);
            EXPECT_EQ(out.result, JitterBuffer::OK) << c.name;
            EXPECT_EQ(out.timestamp, t) << c.name;
            EXPECT_EQ(out.data, QByteArray::number(t)) << c.name << " data moved out with its packet";
        }
        EXPECT_EQ(buffer.depth(), 0) << c.name;
    }
}

TEST(JitterBufferTest, MoreThanTwentyLossesResetOnTheNextPut)
{
    // One packet has to be played first: it fixes the pointer, so that the empty pops after it
    // count as losses.
    JitterBuffer buffer(20);
    buffer.put(packet(0));
    ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(popTick(buffer).result, JitterBuffer::Missing) << i;
    EXPECT_EQ(buffer.lostCount(), 21);
    // Far ahead of the pointer: only a resynchronisation can reach it.
    buffer.put(packet(100000));
    EXPECT_TRUE(buffer.inResetState());
    const auto out = popTick(buffer);
    EXPECT_EQ(out.result, JitterBuffer::OK);
    EXPECT_EQ(out.timestamp, 100000u);
    EXPECT_EQ(buffer.lostCount(), 0);

    // Twenty losses are not yet enough.
    for (int i = 0; i < 20; ++i)
        popTick(buffer);
    // The successful pop set the loss count back to 0, so this is a new run of exactly 20. The
    // pointer has moved from 100020 to 100420, the packet at 200000 stays out of reach, and the
    // next pop is missing again.
    buffer.put(packet(200000));
    EXPECT_FALSE(buffer.inResetState());
    EXPECT_EQ(popTick(buffer).result, JitterBuffer::Missing);
}

TEST(JitterBufferTest, SilenceAllowanceHidesLossesUntilUsedUp)
{
    JitterBuffer buffer(20);
    buffer.put(packet(0));
    ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK);
    // 380 covers 19 pops of 20. During these the pop still reports Missing and the pointer still
    // moves on, from 20 to 380, but the loss count stays at 0. The twentieth pop finds the
    // allowance used up and is the first to count.
    buffer.setSilenceAllowance(400 - 20);
    for (int i = 0; i < 19; ++i) {
        const auto out = popTick(buffer);
        EXPECT_EQ(out.result, JitterBuffer::Missing);
        EXPECT_EQ(out.timestamp, std::uint32_t(20 + 20 * i));
        EXPECT_EQ(buffer.lostCount(), 0) << i;
    }
    EXPECT_EQ(buffer.silenceAllowance(), 0);
    EXPECT_EQ(popTick(buffer).result, JitterBuffer::Missing);
    EXPECT_EQ(buffer.lostCount(), 1);
    // A reset clears the allowance.
    buffer.setSilenceAllowance(100);
    buffer.reset();
    EXPECT_EQ(buffer.silenceAllowance(), 0);
}

TEST(JitterBufferTest, DrainKeepsThePacketThePopsEndOn)
{
    {
        JitterBuffer buffer(20);
        EXPECT_EQ(buffer.depth(), 0);
        EXPECT_EQ(buffer.drain(), 0);
        EXPECT_EQ(buffer.depth(), 0);
    }
    {
        // In reset state: the pops walk 100, 120, 140 and keep 140.
        JitterBuffer buffer(20);
        for (std::uint32_t t : { 100u, 120u, 140u })
            buffer.put(packet(t));
        // The return value is the number of pops made, one for each packet held at the start, and
        // not the number of packets removed: here 3, with one packet still in the buffer.
        EXPECT_EQ(buffer.drain(), 3);
        EXPECT_EQ(buffer.depth(), 1);
        const auto out = popTick(buffer);
        EXPECT_EQ(out.result, JitterBuffer::OK);
        EXPECT_EQ(out.timestamp, 140u);
    }
    {
        // The pointer lies before the packets: the gap uses up one of the pops,
        // so 60 is kept and 80 is dropped.
        JitterBuffer buffer(20);
        buffer.put(packet(0));
        ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK);
        // The pointer stands at 20 after the first packet. The three pops therefore cover 20, 40
        // and 60, and the first of them finds nothing.
        for (std::uint32_t t : { 40u, 60u, 80u })
            buffer.put(packet(t));
        EXPECT_EQ(buffer.drain(), 3);
        EXPECT_EQ(buffer.depth(), 1);
        const auto out = popTick(buffer);
        EXPECT_EQ(out.result, JitterBuffer::OK);
        EXPECT_EQ(out.timestamp, 60u);
    }
    {
        // Only gaps: nothing is kept.
        JitterBuffer buffer(20);
        buffer.put(packet(0));
        ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK);
        buffer.put(packet(400));
        // A single packet allows a single pop, at 20, which misses. The packet at 400 is discarded
        // with the rest, so a drain can leave the buffer empty.
        EXPECT_EQ(buffer.drain(), 1);
        EXPECT_EQ(buffer.depth(), 0);
    }
}

TEST(JitterBufferTest, HopelessPacketsAreDroppedLatePacketsKept)
{
    JitterBuffer buffer(20);
    // Ten packets of span 20, from 0 to 180; playing them all puts the pointer at 200.
    for (std::uint32_t t = 0; t <= 180; t += 20)
        buffer.put(packet(t));
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK) << i;
    ASSERT_EQ(buffer.pointerTimestamp(), 200u);
    const int seen = buffer.timingsSeen();

    struct Case {
        const char* name;
        std::uint32_t timestamp;
        int depth;
    };
    // The cases share one buffer, so their order matters and the depth adds up. With the pointer
    // at 200 and a step of 20, the packet at 140 ends at 160, two steps behind, and is dropped.
    // The one at 180 ends at 200 and is kept.
    const Case cases[] = {
        { "jumps back far", 100, 0 },
        { "ends two steps before the pointer", 140, 0 },
        { "late but within a step", 180, 1 },
    };
    for (const auto& c : cases) {
        buffer.put(packet(c.timestamp));
        EXPECT_EQ(buffer.depth(), c.depth) << c.name;
    }
    // Each of the three was late against the next stop; the lateness is recorded.
    EXPECT_EQ(buffer.timingsSeen(), seen + 3);
    // The packet at 100 against the pointer at 200: 100 - 200 = -100. Its timing counts although
    // the packet itself was dropped.
    EXPECT_EQ(buffer.smallestTiming(), -100);
}

TEST(JitterBufferTest, FullBufferDropsTheEarliest)
{
    JitterBuffer buffer(20);
    // The bound is inclusive, so 201 packets go into a buffer that holds 200. Timestamp 0 is
    // pushed out and the first pop gives 20.
    for (std::uint32_t i = 0; i <= 200; ++i)
        buffer.put(packet(i * 20));
    EXPECT_EQ(buffer.depth(), 200);
    EXPECT_EQ(popTick(buffer).timestamp, 20u);
}

TEST(JitterBufferTest, StepChangeSetsConcealmentSize)
{
    JitterBuffer buffer(20);
    buffer.put(packet(0));
    ASSERT_EQ(popTick(buffer).result, JitterBuffer::OK);
    buffer.setStep(40);
    // The request for 60 is not a multiple of the new step, so one whole step of 40 is concealed.
    // That moves the pointer from 20 to 60, exactly where the next packet starts.
    const auto out = popTick(buffer, 60);
    EXPECT_EQ(out.result, JitterBuffer::Missing);
    EXPECT_EQ(out.span, 40) << "missing spans are whole concealment sizes";
    buffer.put(packet(60, 40));
    const auto next = popTick(buffer, 40);
    EXPECT_EQ(next.result, JitterBuffer::OK);
    EXPECT_EQ(next.timestamp, 60u);
    EXPECT_EQ(next.span, 40);
}

// A network whose packets arrive up to 80 ms late: the buffer grows its
// delay so that, once adapted, few packets miss their turn.
TEST(JitterBufferTest, AdaptsItsDelayToJitter)
{
    // A fixed seed gives the same arrivals in each run, so the limits at the end do not pass or
    // fail by chance.
    QRandomGenerator random(7);
    JitterBuffer buffer(20);
    std::multimap<int, std::uint32_t> arrivals; // arrival time -> timestamp
    const int packets = 3000;
    // The bound of 81 is exclusive, so delays run from 0 to 80 ms, up to four steps. Packets can
    // overtake each other or arrive together, hence the multimap: packet 0 delayed by 80 ms meets
    // packet 4 with no delay.
    for (int k = 0; k < packets; ++k)
        arrivals.emplace(k * 20 + int(random.bounded(81)), std::uint32_t(k * 20));
    int missingLate = 0;
    int insertions = 0;
    auto it = arrivals.begin();
    for (int now = 0; now < packets * 20; now += 20) {
        for (; it != arrivals.end() && it->first <= now; ++it)
            buffer.put(packet(it->second));
        const auto out = popTick(buffer);
        if (out.result == JitterBuffer::Insertion)
            ++insertions;
        // The first half of the run is left for adapting. The second half has 1500 pops, of which
        // fewer than 150 may be missing.
        if (now >= packets * 10 && out.result == JitterBuffer::Missing)
            ++missingLate;
    }
    EXPECT_GT(insertions, 0) << "the delay must grow";
    EXPECT_LT(missingLate, packets / 2 / 10) << "more than 10 % lost after adapting";
}
