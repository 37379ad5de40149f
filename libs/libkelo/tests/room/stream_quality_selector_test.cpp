// The quality a participant's video downstream asks for, from the counts the views hold.
#include "core/ref_counter.h"
#include "room/stream_quality_selector.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Which signals came, in order: "q<quality>" for a quality change, "n" for the debug name.
struct Order {
    // The selector is the context object of both connections, so they end with it. The lambdas
    // hold this, so an Order has to stay where it is, neither copied nor moved, while the selector
    // can signal.
    explicit Order(StreamQualitySelector& selector)
    {
        // The enum is written as its number: low is "q0", medium "q1" and high "q2".
        QObject::connect(&selector, &StreamQualitySelector::streamQualityChanged, &selector,
            [this](StreamQuality::Type quality) { events.push_back("q" + std::to_string(quality)); });
        QObject::connect(
            &selector, &StreamQualitySelector::debugNameChanged, &selector, [this] { events.push_back("n"); });
    }
    // Hands out the events and leaves the list empty, so each check sees only what came since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

} // namespace

// The quality depends only on whether a counter is held at all: high if the high counter is,
// otherwise medium if that one is, otherwise low. Signals come only when this result changes, the
// quality first and the name after it.
TEST(StreamQualitySelectorTest, CountersDecideTheQuality)
{
    StreamQualitySelector selector;
    Order order(selector);
    EXPECT_EQ(selector.streamQuality(), StreamQuality::LowQuality);
    EXPECT_EQ(selector.mediumQualityRefCounter()->parent(), &selector);
    EXPECT_EQ(selector.highQualityRefCounter()->parent(), &selector);
    EXPECT_NE(selector.mediumQualityRefCounter(), selector.highQualityRefCounter());

    // A guard counts from its construction to its destruction. Keeping it in a unique_ptr lets the
    // test choose the moment of release with reset().
    auto medium = std::make_unique<RefCounterScopedGuard>(selector.mediumQualityRefCounter(), nullptr);
    EXPECT_EQ(selector.streamQuality(), StreamQuality::MediumQuality);
    EXPECT_EQ(order.take(), (Events { "q1", "n" }));

    // A second count on a counter already held changes nothing.
    auto secondMedium = std::make_unique<RefCounterScopedGuard>(selector.mediumQualityRefCounter(), nullptr);
    EXPECT_TRUE(order.take().empty());

    // High wins over medium.
    auto high = std::make_unique<RefCounterScopedGuard>(selector.highQualityRefCounter(), nullptr);
    EXPECT_EQ(selector.streamQuality(), StreamQuality::HighQuality);
    EXPECT_EQ(order.take(), (Events { "q2", "n" }));
    auto secondHigh = std::make_unique<RefCounterScopedGuard>(selector.highQualityRefCounter(), nullptr);
    // One of two high guards goes; the counter is still held, so nothing is announced.
    high.reset();
    EXPECT_TRUE(order.take().empty());

    // High released while medium is held: medium; then both released: low.
    secondHigh.reset();
    EXPECT_EQ(selector.streamQuality(), StreamQuality::MediumQuality);
    EXPECT_EQ(order.take(), (Events { "q1", "n" }));
    medium.reset();
    // The second medium guard still holds the counter, so the quality stays medium until that one
    // goes too.
    EXPECT_TRUE(order.take().empty());
    secondMedium.reset();
    EXPECT_EQ(selector.streamQuality(), StreamQuality::LowQuality);
    EXPECT_EQ(order.take(), (Events { "q0", "n" }));

    // High alone, straight from low and back.
    high = std::make_unique<RefCounterScopedGuard>(selector.highQualityRefCounter(), nullptr);
    high.reset();
    // With no medium guard left, high falls straight to low without a "q1" in between.
    EXPECT_EQ(order.take(), (Events { "q2", "n", "q0", "n" }));
    // The name stays empty although its signal came with each change of quality.
    EXPECT_TRUE(selector.debugName().isEmpty());
}

TEST(StreamQualitySelectorTest, ForcedDebugQualityChangesNothing)
{
    StreamQualitySelector selector;
    auto medium = std::make_unique<RefCounterScopedGuard>(selector.mediumQualityRefCounter(), nullptr);
    QSignalSpy qualities(&selector, &StreamQualitySelector::streamQualityChanged);
    QSignalSpy names(&selector, &StreamQualitySelector::debugNameChanged);
    // Four calls are more than the three qualities, so stepping through them would have shown at
    // least one change.
    for (int i = 0; i < 4; ++i)
        selector.debugNextForcedQuality();
    EXPECT_EQ(selector.streamQuality(), StreamQuality::MediumQuality);
    EXPECT_EQ(qualities.count(), 0);
    EXPECT_EQ(names.count(), 0);
    // Reading through property() also checks that the names and types are registered with Qt's
    // property system.
    EXPECT_TRUE(selector.property("debugName").toString().isEmpty());
    EXPECT_EQ(selector.property("streamQuality").value<StreamQuality::Type>(), StreamQuality::MediumQuality);
    EXPECT_EQ(selector.property("mediumQualityRefCounter").value<RefCounter*>(), selector.mediumQualityRefCounter());
}

// The counters are children of the selector and die with it. A guard notices this and gives null,
// so its own destruction later has no counter to release.
TEST(StreamQualitySelectorTest, GuardsOutlivingTheSelectorAreHarmless)
{
    auto selector = std::make_unique<StreamQualitySelector>();
    RefCounterScopedGuard guard(selector->highQualityRefCounter(), nullptr);
    EXPECT_EQ(selector->streamQuality(), StreamQuality::HighQuality);
    selector.reset();
    EXPECT_EQ(guard.refCounter(), nullptr);
}
