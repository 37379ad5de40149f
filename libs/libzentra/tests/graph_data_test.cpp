// GraphData: the scrolling samples, their statistics and the buffer size's bounds.
#include "graph_data.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Keeps the braces inside a call's parentheses: the commas of a bare braced list would split the
// arguments of the EXPECT macros.
QList<float> samples(std::initializer_list<float> values) { return QList<float>(values); }

} // namespace

// The sampling timer is active, but the test never enters an event loop, so it cannot tick and the
// samples come from the explicit updates alone.
TEST(GraphDataTest, StartsWithSixHundredZerosAndScrollsOneSamplePerUpdate)
{
    GraphData data;
    EXPECT_EQ(data.dataset(), QList<float>(600, 0.0f));
    EXPECT_TRUE(data.samplingTimer().isActive());
    EXPECT_EQ(data.samplingTimer().interval(), 33);

    QSignalSpy updated(&data, &GraphData::datasetUpdated);
    data.setInputValue(1);
    for (int i = 0; i < 3; ++i)
        data.update();
    // Three, not four: while the timer is on, setting the input value adds no sample itself.
    EXPECT_EQ(updated.size(), 3);
    ASSERT_EQ(data.dataset().size(), 600);
    // The last four of 600 samples: one zero still there from the start, then the three ones at
    // indexes 597 to 599.
    EXPECT_EQ(data.dataset().mid(596), samples({ 0, 1, 1, 1 }));

    // Switched off, an update changes nothing.
    data.setUpdatesEnabled(false);
    data.update();
    EXPECT_EQ(updated.size(), 3);
    EXPECT_EQ(data.dataset().mid(596), samples({ 0, 1, 1, 1 }));
}

// Zeros are left out of all three figures: 0, 2, 0, 4 gives a minimum of 2 and an average of 6 / 2
// = 3, not 1.5. For negative values the maximum is -1, although the buffer also holds zeros. With
// zeros only there is nothing to divide by and the figures are 0.
TEST(GraphDataTest, StatisticsCoverTheSamplesThatAreNotZero)
{
    struct Row {
        const char* name;
        QList<float> inputs;
        float min, max, average;
    } rows[] = {
        { "zeros and two values", { 0, 2, 0, 4 }, 2, 4, 3 },
        { "zeros only", { 0, 0 }, 0, 0, 0 },
        { "negative values", { -1, 0, -3 }, -3, -1, -2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GraphData data;
        // At interval 0 each input becomes a sample at once, and four places hold the longest row
        // without scrolling any of it out.
        data.setForcedUpdateInterval(0);
        data.setBufferSize(4);
        data.setEnableStatistics(true);
        QSignalSpy statistics(&data, &GraphData::statisticsChanged);
        for (const float input : row.inputs)
            data.setInputValue(input);
        // One signal per input, also for a zero that leaves the figures as they were.
        EXPECT_EQ(statistics.size(), row.inputs.size());
        EXPECT_FLOAT_EQ(data.minValue(), row.min);
        EXPECT_FLOAT_EQ(data.maxValue(), row.max);
        EXPECT_FLOAT_EQ(data.average(), row.average);
    }
}

TEST(GraphDataTest, TheStatisticsTextHasTwoDecimals)
{
    GraphData data;
    data.setForcedUpdateInterval(0);
    data.setBufferSize(10);
    data.setEnableStatistics(true);
    // Two zeros, six times 0.1, then 0.9 and 0.5: the average of the eight others.
    for (const float input : { 0.0f, 0.1f, 0.1f, 0.1f, 0.0f, 0.1f, 0.1f, 0.1f, 0.9f, 0.5f })
        data.setInputValue(input);
    // The eight values add up to 2.0, so the average is 0.25; dividing by all ten would give 0.20.
    // VAL is the latest input.
    EXPECT_EQ(data.statistics(), "VAL: 0.50, AVG: 0.25, MAX: 0.90, MIN: 0.10");
}

TEST(GraphDataTest, ANewBufferSizeRefillsZerosAtOnce)
{
    GraphData data;
    data.setForcedUpdateInterval(0);
    data.setEnableStatistics(true);
    // Puts a sample and a maximum other than zero in place, so that the zeros below show a real
    // reset of both.
    data.setInputValue(5);
    QSignalSpy sizeChanged(&data, &GraphData::bufferSizeChanged);
    QSignalSpy updated(&data, &GraphData::datasetUpdated);
    data.setBufferSize(100);
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(data.dataset(), QList<float>(100, 0.0f));
    EXPECT_EQ(data.maxValue(), 0.0f);
    // The same size again is no change and must not signal.
    data.setBufferSize(100);
    EXPECT_EQ(sizeChanged.size(), 1);

    data.setInputValue(2);
    // Clears samples and statistics just as a new size does, but keeps the size at 100.
    data.initDataset();
    EXPECT_EQ(data.dataset(), QList<float>(100, 0.0f));
    EXPECT_EQ(data.maxValue(), 0.0f);
}

TEST(GraphDataTest, WithoutTheTimerEveryInputValueIsOneSample)
{
    GraphData data;
    QSignalSpy intervalChanged(&data, &GraphData::forcedUpdateIntervalChanged);
    data.setForcedUpdateInterval(0);
    EXPECT_EQ(intervalChanged.size(), 1);
    EXPECT_FALSE(data.samplingTimer().isActive());
    data.setBufferSize(5);
    QSignalSpy inputChanged(&data, &GraphData::inputValueChanged);
    // The repeated 2.0 matters: an equal value is still a sample of its own and still signals.
    for (const float input : { 1.0f, 2.0f, 2.0f })
        data.setInputValue(input);
    EXPECT_EQ(inputChanged.size(), 3);
    EXPECT_EQ(data.dataset(), samples({ 0, 0, 1, 2, 2 }));

    // With the timer running again an input value waits for the next tick.
    data.setForcedUpdateInterval(10);
    EXPECT_TRUE(data.samplingTimer().isActive());
    EXPECT_EQ(data.samplingTimer().interval(), 10);
    // No event loop runs here, so the 10 ms timer cannot add the 7 before the check; the update
    // call below takes the place of its tick and pushes the oldest zero out.
    data.setInputValue(7);
    EXPECT_EQ(data.dataset(), samples({ 0, 0, 1, 2, 2 }));
    data.update();
    EXPECT_EQ(data.dataset(), samples({ 0, 1, 2, 2, 7 }));
}

TEST(GraphDataTest, ABufferSizeOutOfBoundsIsRefusedOrCappedWithOneWarning)
{
    // Made before the graph data, so it is there for whatever that logs from its construction on.
    LogCapture capture;
    GraphData data;
    QSignalSpy sizeChanged(&data, &GraphData::bufferSizeChanged);
    // A negative size is refused outright: the 600 samples stay and nothing is signalled.
    data.setBufferSize(-1);
    EXPECT_EQ(data.bufferSize(), 600);
    EXPECT_EQ(data.dataset().size(), 600);
    EXPECT_EQ(sizeChanged.size(), 0);
    EXPECT_EQ(capture.count("refused a negative graph buffer size"), 1u) << describe(capture.records());

    // Too large a size is cut to the maximum instead, which is a change and signals once.
    data.setBufferSize(std::numeric_limits<int>::max());
    EXPECT_EQ(data.bufferSize(), GraphData::maxBufferSize);
    EXPECT_EQ(data.dataset().size(), GraphData::maxBufferSize);
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_EQ(capture.count("capped a graph buffer size"), 1u) << describe(capture.records());
    // One record for the refusal and one for the cap, with no other message in between.
    EXPECT_EQ(capture.records().size(), 2u) << describe(capture.records());

    // Zero is a graph without samples.
    data.setBufferSize(0);
    // An update must cope with an empty buffer, with no oldest sample to drop and no new one kept.
    data.update();
    EXPECT_TRUE(data.dataset().isEmpty());
}
