#include "utils.h"

#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

const std::string kLaunchAlphabet = "abcdefghijklmnopqrstuvwxyz012345679";
const std::string kTraceAlphabet = "0123456789abcdf";

bool onlyFrom(const std::string& text, const std::string& alphabet)
{
    return text.find_first_not_of(alphabet) == std::string::npos;
}

// A scripted random source: yields the given values in order.
struct Script {
    std::vector<std::uint32_t> values;
    size_t next = 0;
    std::uint32_t operator()() { return values.at(next++); }
};

TEST(Ids, DrawsMapOntoTheExactAlphabets)
{
    for (const std::string& alphabet : { kLaunchAlphabet, kTraceAlphabet }) {
        Script script;
        for (std::uint32_t i = 0; i < alphabet.size() * 2; ++i)
            script.values.push_back(i);
        const std::string drawn
            = utils::detail::randomFromAlphabet(alphabet, static_cast<int>(alphabet.size() * 2), std::ref(script));
        EXPECT_EQ(drawn, alphabet + alphabet);
    }
}

TEST(Ids, DrawsAboveTheLastFullRangeAreDrawnAgain)
{
    // 2^32 = 122713351 * 35 + 11: the last 11 values would favour the first
    // eleven characters.
    const struct {
        const std::string& alphabet;
        std::vector<std::uint32_t> values;
        std::string expected;
        size_t used;
    } rows[] = {
        { kLaunchAlphabet, { 4294967295u, 4294967285u, 34 }, "9", 3 },
        { kLaunchAlphabet, { 4294967284u }, "9", 1 },
        { kLaunchAlphabet, { 4294967290u, 0 }, "a", 2 },
        { kTraceAlphabet, { 4294967295u, 14 }, "f", 2 },
        { kTraceAlphabet, { 4294967294u }, "f", 1 },
    };
    for (const auto& row : rows) {
        Script script { row.values };
        EXPECT_EQ(utils::detail::randomFromAlphabet(row.alphabet, 1, std::ref(script)), row.expected);
        EXPECT_EQ(script.next, row.used);
    }
}

TEST(Ids, RandomStringsHaveTheirLengthAndAlphabet)
{
    for (const int length : { 0, 1, 7, 64, 500 }) {
        const std::string plain = utils::randomString(length);
        const std::string hex = utils::randomHexString(length);
        EXPECT_EQ(plain.size(), static_cast<size_t>(length));
        EXPECT_EQ(hex.size(), static_cast<size_t>(length));
        EXPECT_TRUE(onlyFrom(plain, kLaunchAlphabet)) << plain;
        EXPECT_TRUE(onlyFrom(hex, kTraceAlphabet)) << hex;
    }
    EXPECT_EQ(utils::randomString(-3), "");
    EXPECT_NE(utils::randomString(32), utils::randomString(32));
}

TEST(Ids, TraceIdIsMadeOnceForAllThreads)
{
    std::atomic<bool> go { false };
    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) {
        threads.emplace_back([&go, &slot] {
            while (!go.load())
                std::this_thread::yield();
            slot = utils::traceId();
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    const std::string id = utils::traceId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(onlyFrom(id, kTraceAlphabet)) << id;
    for (const auto& other : seen)
        EXPECT_EQ(other, id);
}

TEST(Ids, LaunchIdIsFixed)
{
    const std::string id = utils::launchId();
    EXPECT_EQ(id.size(), 20u);
    EXPECT_TRUE(onlyFrom(id, kLaunchAlphabet)) << id;
    EXPECT_EQ(utils::launchId(), id);
}

TEST(Ids, RequestIdsCountFromZeroAndStayUnique)
{
    const std::string launch = utils::launchId();
    EXPECT_EQ(utils::nextRequestId(), launch + "000000");
    EXPECT_EQ(utils::nextRequestId(), launch + "000001");

    constexpr int kThreads = 4;
    constexpr int kEach = 1000;
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (auto& list : made) {
        threads.emplace_back([&list] {
            for (int i = 0; i < kEach; ++i)
                list.push_back(utils::nextRequestId());
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> unique;
    for (const auto& list : made) {
        for (const auto& id : list) {
            EXPECT_EQ(id.size(), 26u);
            EXPECT_EQ(id.substr(0, 20), launch);
            unique.insert(id);
        }
    }
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(*unique.rbegin(), launch + "004001");
}

TEST(Ids, TraceParentHeaderForm)
{
    static const QRegularExpression form("^00-[0-9a-f]{32}-[0-9a-f]{16}-00$");
    const std::string first = utils::traceParent();
    const std::string second = utils::traceParent();
    for (const auto& header : { first, second }) {
        EXPECT_EQ(header.size(), 55u);
        EXPECT_TRUE(form.match(QString::fromStdString(header)).hasMatch()) << header;
        EXPECT_EQ(header.substr(3, 16), utils::traceId());
        EXPECT_NE(header.substr(36, 16), std::string(16, '0'));
    }
    EXPECT_NE(first.substr(19, 16), second.substr(19, 16));
    EXPECT_NE(first.substr(36, 16), second.substr(36, 16));
}

TEST(Ids, TraceParentDigitsAreEvenlyDrawnOnEveryThread)
{
    // The drawn parts use the trace-id alphabet, every one of its characters
    // about equally often, and threads draw parts of their own.
    constexpr int kHeaders = 3000;
    std::map<char, int> counts;
    std::set<std::string> parts;
    for (int i = 0; i < kHeaders; ++i) {
        const std::string header = utils::traceParent();
        const std::string drawn = header.substr(19, 16) + header.substr(36, 16);
        ASSERT_TRUE(onlyFrom(drawn, kTraceAlphabet)) << header;
        for (const char c : drawn)
            ++counts[c];
        parts.insert(drawn);
    }
    std::vector<std::string> fromThreads(4);
    std::vector<std::thread> threads;
    for (auto& part : fromThreads) {
        threads.emplace_back([&part] {
            const std::string header = utils::traceParent();
            part = header.substr(19, 16) + header.substr(36, 16);
        });
    }
    for (auto& thread : threads)
        thread.join();
    parts.insert(fromThreads.begin(), fromThreads.end());
    EXPECT_EQ(parts.size(), static_cast<size_t>(kHeaders) + fromThreads.size());

    ASSERT_EQ(counts.size(), kTraceAlphabet.size());
    const double expected = kHeaders * 32.0 / static_cast<double>(kTraceAlphabet.size());
    for (const auto& [c, count] : counts) // 6400 expected, standard deviation about 77
        EXPECT_NEAR(count, expected, 600) << c;
}

} // namespace
