// Bands of work shared between the calling thread and helper threads that
// begin at once, late or never.
#include "video/filter/band_runner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// How often each band ran.
struct Calls {
    explicit Calls(int count)
        : perBand(static_cast<size_t>(count))
    {
    }
    std::vector<std::atomic<int>> perBand;

    void expectEachOnce() const
    {
        for (size_t band = 0; band < perBand.size(); ++band)
            EXPECT_EQ(perBand[band].load(), 1) << "band " << band;
    }
};

} // namespace

TEST(RunBands, EachBandOnceWithTheFreePoolThreads)
{
    struct Row {
        int count;
        int helpers;
        int mostStarted;
    };
    const Row rows[] = {
        { 0, 3, 0 },
        { 1, 3, 0 },
        { 4, 0, 0 },
        { 4, 1, 1 },
        { 7, 6, 6 },
        { 5, 20, 4 },
        { 64, 3, 3 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " bands, " << row.helpers << " helpers");
        for (int round = 0; round < 20; ++round) {
            Calls calls(row.count);
            std::atomic<int> started { 0 };
            const filter::BandHelperStart start = [&](std::function<void()> work) {
                const bool free = filter::startOnFreePoolThread(std::move(work));
                started += free ? 1 : 0;
                return free;
            };
            filter::runBands(
                row.count, row.helpers, [&](int band) { ++calls.perBand.at(size_t(band)); }, start);
            calls.expectEachOnce();
            EXPECT_LE(started.load(), row.mostStarted);
        }
    }
}

TEST(RunBands, ThrowsTheFirstErrorOnceEveryBandHasEnded)
{
    for (const int helpers : { 0, 3 }) {
        SCOPED_TRACE(helpers);
        Calls calls(8);
        std::string thrown;
        try {
            filter::runBands(8, helpers, [&](int band) {
                // A band beside the failing ones that ends late still ends
                // before the error comes back.
                if (band == 3)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++calls.perBand.at(size_t(band));
                if (band == 2 || band == 5)
                    throw std::runtime_error("band " + std::to_string(band));
            });
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        EXPECT_TRUE(thrown == "band 2" || thrown == "band 5") << thrown;
        calls.expectEachOnce();
    }
}

TEST(RunBands, LeavesNoBandToAHelperThatBeginsLate)
{
    // Helpers that begin only after the run has returned, and a pool with
    // no free thread: the calling thread makes every band.
    std::vector<std::function<void()>> late;
    const filter::BandHelperStart later = [&](std::function<void()> work) {
        late.push_back(std::move(work));
        return true;
    };
    const filter::BandHelperStart never = [](const std::function<void()>&) { return false; };
    for (const filter::BandHelperStart* start : { &later, &never }) {
        Calls calls(6);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> elsewhere { 0 };
        auto band = std::make_unique<std::function<void(int)>>([&](int index) {
            ++calls.perBand.at(size_t(index));
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
        });
        filter::runBands(6, 3, *band, *start);
        calls.expectEachOnce();
        EXPECT_EQ(elsewhere.load(), 0);
        // The band's function is gone when the late helpers begin: they
        // must not touch it (the address sanitizer sees it if they do).
        band.reset();
        for (const std::function<void()>& work : late)
            work();
        calls.expectEachOnce();
        late.clear();
    }
}

TEST(RunBands, WaitsForTheBandsAHelperTook)
{
    // The calling thread's band waits until the helper has taken the other
    // one, which ends a while later: the run returns only after it, and
    // what the helper wrote is seen (the thread sanitizer sees it if the
    // run does not hand it over).
    std::vector<std::thread> threads;
    const filter::BandHelperStart start = [&](std::function<void()> work) {
        threads.emplace_back(std::move(work));
        return true;
    };
    for (int round = 0; round < 10; ++round) {
        const std::thread::id caller = std::this_thread::get_id();
        std::mutex mutex;
        std::condition_variable begun;
        bool helperBegun = false;
        bool helperEnded = false;
        filter::runBands(
            2, 1,
            [&](int) {
                std::unique_lock lock(mutex);
                if (std::this_thread::get_id() == caller) {
                    begun.wait_for(lock, std::chrono::seconds(30), [&] { return helperBegun; });
                    return;
                }
                helperBegun = true;
                begun.notify_all();
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                helperEnded = true;
            },
            start);
        EXPECT_TRUE(helperBegun);
        EXPECT_TRUE(helperEnded);
    }
    for (std::thread& thread : threads)
        thread.join();
}
