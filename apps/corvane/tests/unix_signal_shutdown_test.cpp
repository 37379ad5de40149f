// Unix shutdownSignals turned into one shutdown on the main thread: bursts, shutdownSignals
// before anyone listens, a full socket pair, a listener that is gone, the
// earlier actions given back, and Ctrl+C twice.
#include "entry/unix_signal_shutdown.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace {

using Handler = void (*)(int);

Handler currentHandler(int number)
{
    struct sigaction action { };
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

} // namespace

TEST(UnixSignalShutdown, ABurstOfSignalsGivesOneShutdownInATurnOfTheLoop)
{
    UnixSignalShutdown shutdownSignals;
    ASSERT_TRUE(shutdownSignals.installed());
    QObject context;
    int shutdowns = 0;
    shutdownSignals.listen(&context, [&] { ++shutdowns; });
    for (int i = 0; i < 50; ++i)
        ::raise(SIGTERM);
    ::raise(SIGHUP);
    // Not inside the handler: only in the event loop.
    EXPECT_EQ(shutdowns, 0);
    QTest::qWait(50);
    EXPECT_EQ(shutdowns, 1);
    ::raise(SIGTERM);
    QTest::qWait(20);
    EXPECT_EQ(shutdowns, 1);
}

// A signal while the application object is built (before anyone listens) is
// acted on in the first turn of the loop.
TEST(UnixSignalShutdown, ASignalBeforeListeningIsActedOnInTheFirstTurn)
{
    UnixSignalShutdown shutdownSignals;
    ::raise(SIGTERM);
    QObject context;
    int shutdowns = 0;
    shutdownSignals.listen(&context, [&] { ++shutdowns; });
    EXPECT_EQ(shutdowns, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shutdowns, 1);
}

// Far more shutdownSignals than the pair holds: the handler drops the writes and
// never blocks; one shutdown still follows.
TEST(UnixSignalShutdown, AFullPairDropsTheWriteAndNeverBlocks)
{
    UnixSignalShutdown shutdownSignals;
    QObject context;
    int shutdowns = 0;
    shutdownSignals.listen(&context, [&] { ++shutdowns; });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 200000; ++i)
        ::raise(SIGTERM);
    EXPECT_LT(timer.elapsed(), 30000);
    QTest::qWait(50);
    EXPECT_EQ(shutdowns, 1);
}

// A signal after the listener is gone (during destruction, after the loop)
// calls nothing and is still read from the pair.
TEST(UnixSignalShutdown, NothingIsCalledOnceTheListenerIsGone)
{
    UnixSignalShutdown shutdownSignals;
    int shutdowns = 0;
    {
        auto context = std::make_unique<QObject>();
        shutdownSignals.listen(context.get(), [&] { ++shutdowns; });
    }
    ::raise(SIGTERM);
    QTest::qWait(30);
    EXPECT_EQ(shutdowns, 0);
}

TEST(UnixSignalShutdown, TheEarlierActionsComeBackWhenItEnds)
{
    const Handler before[] = { currentHandler(SIGINT), currentHandler(SIGTERM), currentHandler(SIGHUP) };
    {
        UnixSignalShutdown shutdownSignals;
        EXPECT_NE(currentHandler(SIGTERM), before[1]);
        // A signal that nobody reads before the end.
        ::raise(SIGTERM);
    }
    EXPECT_EQ(currentHandler(SIGINT), before[0]);
    EXPECT_EQ(currentHandler(SIGTERM), before[1]);
    EXPECT_EQ(currentHandler(SIGHUP), before[2]);
}

// The first Ctrl+C asks for the shutdown; the second ends the process by the
// signal, however the shutdown is doing.
TEST(UnixSignalShutdownDeathTest, ASecondInterruptEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UnixSignalShutdown shutdownSignals;
            ::raise(SIGINT);
            EXPECT_EQ(currentHandler(SIGINT), SIG_DFL);
            EXPECT_NE(currentHandler(SIGTERM), SIG_DFL);
            ::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}
