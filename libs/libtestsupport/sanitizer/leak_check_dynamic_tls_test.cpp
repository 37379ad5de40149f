// The leak check must survive what every test program has at exit: threads
// alive with thread-local blocks of libraries loaded at run time (GStreamer and
// Qt plugins, the GL driver). Four hundred threads make sure that some of their
// blocks start 16 bytes past a page boundary, where the runtime's TLS tracking
// read the block's bounds from the allocator's chunk header and its tracer
// then died scanning from a bogus address. Run with the tests' options.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>

#include <latch>
#include <thread>
#include <vector>

TEST(LeakCheck, survivesThreadsWithDynamicTlsBlocks)
{
    void* module = dlopen(DYNAMIC_TLS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "touchThreadBlock"));
    ASSERT_NE(touch, nullptr);

    constexpr int threadCount = 400;
    std::latch touched(threadCount + 1);
    std::latch release(1);
    std::vector<std::jthread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&] {
            touch();
            touched.count_down();
            release.wait();
        });
    }
    touched.arrive_and_wait();
    // Returns only if the check ran to its end (a dead tracer ends the process).
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    release.count_down();
    threads.clear();
    dlclose(module);
}
