// The write backlog's verdicts along a run of pending byte counts and times.
#include "transport/write_backlog.h"

#include <gtest/gtest.h>

using Verdict = WriteBacklog::Verdict;

TEST(WriteBacklog, DropsWhatMayBeLostThenClosesByBytesOrByAge)
{
    WriteBacklog::Limits limits;
    limits.dropAbove = 1000;
    limits.closeAbove = 4000;
    limits.maxAge = std::chrono::milliseconds(2000);
    const struct {
        qint64 pending;
        bool droppable;
        int64_t now;
        Verdict verdict;
    } steps[] = {
        { 0, true, 0, Verdict::Send },
        { 1000, true, 10, Verdict::Send }, // at the bound, not above
        { 1001, true, 20, Verdict::StartDropping },
        { 1500, true, 30, Verdict::Drop },
        { 1500, false, 40, Verdict::Send }, // a request or keyframe still goes
        { 900, true, 50, Verdict::Send }, // below the bound: sent; the run of drops ends at a quarter
        { 250, true, 60, Verdict::Resume },
        { 100, true, 70, Verdict::Send },
        { 2000, true, 100, Verdict::StartDropping },
        { 2000, false, 2099, Verdict::Send },
        { 2000, false, 2100, Verdict::Close }, // 2 s above the bound
        { 10, true, 3000, Verdict::Resume },
        { 4001, false, 3010, Verdict::Close }, // over the hard bound at once
    };
    WriteBacklog backlog(limits);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(backlog.check(step.pending, step.droppable, step.now), step.verdict);
    }
    EXPECT_EQ(backlog.dropped(), 3u);
}
