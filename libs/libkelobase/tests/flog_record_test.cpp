#include "log_capture.h"
#include "flog.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using flog::field;

TEST(FlogLevels, NamesOfEveryLevel)
{
    const struct {
        flog::level lvl;
        const char* name;
    } rows[] = {
        { flog::DEBU, "debug" },
        { flog::INFO, "info" },
        { flog::WARN, "warning" },
        { flog::ERRO, "error" },
        { flog::CRIT, "critical" },
        { 7, "unknown" },
        { -1, "unknown" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(flog::levelName(row.lvl), row.name) << row.lvl;
}

TEST(FlogLevels, FromNameLowerCasesInPlace)
{
    const struct {
        const char* given;
        flog::level expected;
        const char* afterwards;
    } rows[] = {
        { "WARN", flog::WARN, "warn" },
        { "Warn", flog::WARN, "warn" },
        { "warning", flog::WARN, "warning" },
        { "DEBUG", flog::DEBU, "debug" },
        { "Info", flog::INFO, "info" },
        { "error", flog::ERRO, "error" },
        { "CRITICAL", flog::CRIT, "critical" },
        { "fatal", 42, "fatal" },
        { "", 42, "" },
        { "Wärn", 42, "wärn" },
    };
    for (const auto& row : rows) {
        std::string name = row.given;
        EXPECT_EQ(flog::levelFromName(name, 42), row.expected) << row.given;
        EXPECT_EQ(name, row.afterwards);
    }
}

TEST(FlogLogger, GlobalLoggerStartsAtInfoWithoutColour)
{
    EXPECT_EQ(flog::globalLogger.minimumLevel(), flog::INFO);
    EXPECT_FALSE(flog::globalLogger.color());
}

TEST(FlogLogger, StreamsWriteYesNoAndClassicNumbers)
{
    std::ostringstream os;
    os << std::boolalpha << true << ' ' << false << ' ' << 1234567 << ' ' << 0.5;
    EXPECT_EQ(os.str(), "yes no 1234567 0.5");
}

TEST(FlogRecord, BuildersSetLevelAndFuncComesFirst)
{
    CaptureHook hook;
    hook.setLevel(-100);
    flog::record::debug(hook, "a.cpp", 1, "f0") << "m";
    flog::record::info(hook, "a.cpp", 2, "f1") << "m";
    flog::record::warning(hook, "a.cpp", 3, "f2") << "m";
    flog::record::error(hook, "a.cpp", 4, "f3") << "m";
    flog::record::critical(hook, "a.cpp", 5, "f4") << "m";
    flog::record::at(hook, -3, "a.cpp", 6, "f5") << "m";
    ASSERT_EQ(hook.records.size(), 6u);
    const flog::level levels[] = { 0, 1, 2, 3, 4, -3 };
    for (size_t i = 0; i < hook.records.size(); ++i) {
        EXPECT_EQ(hook.records[i].level, levels[i]);
        EXPECT_EQ(hook.records[i].line, static_cast<int>(i) + 1);
        EXPECT_EQ(hook.records[i].fields, (std::vector<field> { { "func", "f" + std::to_string(i) } }));
    }
}

TEST(FlogRecord, NullFileAndFunctionBecomeUnknown)
{
    CaptureHook hook;
    flog::record::at(hook, 9, nullptr, 12, nullptr) << "x";
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].file, "unknown");
    EXPECT_EQ(hook.records[0].line, 12);
    EXPECT_EQ(hook.records[0].fields, (std::vector<field> { { "func", "unknown" } }));
}

TEST(FlogRecord, MessageConcatenatesAndFieldsKeepTheirOrder)
{
    CaptureHook hook;
    flog::record::info(hook, __FILE__, __LINE__, "f").message()
        << "ready=" << true << " ratio " << 0.25 << flog::makeField("obj", "mixer") << " count " << 3
        << flog::makeField("muted", false) << flog::makeField("a", 1);
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, "ready=yes ratio 0.25 count 3");
    EXPECT_EQ(hook.records[0].fields,
        (std::vector<field> { { "func", "f" }, { "obj", "mixer" }, { "muted", "no" }, { "a", "1" } }));
}

TEST(FlogRecord, ManipulatorsKeepTheirEffectOnTheMessage)
{
    CaptureHook hook;
    {
        auto first = flog::record::info(hook, __FILE__, __LINE__, "f");
        first << "id " << std::hex << 255 << ' ' << true << ' ';
        flog::record second(std::move(first));
        second << 4096 << std::dec << ' ' << 10 << ' ' << 0.5 << flog::makeField("n", 255);
    }
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, "id ff yes 1000 10 0.5");
    EXPECT_EQ(hook.records[0].fields, (std::vector<field> { { "func", "f" }, { "n", "255" } }));
}

TEST(FlogRecord, TimeIsTakenWhenTheRecordIsBuilt)
{
    CaptureHook hook;
    const auto before = std::chrono::system_clock::now();
    std::chrono::system_clock::time_point built;
    {
        auto rec = flog::record::info(hook, __FILE__, __LINE__, __func__);
        built = std::chrono::system_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(hook.records.size(), 1u);
    const auto time = hook.records[0].time;
    EXPECT_GE(time, std::chrono::time_point_cast<std::chrono::microseconds>(before));
    EXPECT_LE(time, built);
}

TEST(FlogRecord, MovedRecordIsDeliveredExactlyOnce)
{
    CaptureHook hook;
    {
        auto first = flog::record::warning(hook, "x.cpp", 7, "mover");
        first << "moved text" << flog::makeField("k", "v");
        {
            flog::record second(std::move(first));
            EXPECT_EQ(first.target(), nullptr);
            EXPECT_EQ(second.target(), &hook);
            EXPECT_TRUE(hook.records.empty());
        }
        EXPECT_EQ(hook.records.size(), 1u);
    }
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].level, flog::WARN);
    EXPECT_EQ(hook.records[0].message, "moved text");
    EXPECT_EQ(hook.records[0].fields, (std::vector<field> { { "func", "mover" }, { "k", "v" } }));
}

int throwLine = 0;

void failWithContext()
{
    throwLine = __LINE__ + 1;
    throw FLOG_EXCEPTION("disk gone") << flog::makeField("path", "/var/x") << flog::makeField("free", 0);
}

TEST(FlogException, RecordTakesOverFieldsOnce)
{
    CaptureHook hook;
    try {
        failWithContext();
        FAIL() << "no exception";
    } catch (flog::exception& e) {
        EXPECT_STREQ(e.what(), "disk gone");
        flog::record::error(hook, "catcher.cpp", 99, "catcher") << e;
        flog::record::critical(hook, "catcher.cpp", 100, "catcher") << "again: " << e;
        EXPECT_STREQ(e.what(), "disk gone");
        EXPECT_EQ(e.line(), throwLine);
        EXPECT_TRUE(e.fields().empty());
    }
    ASSERT_EQ(hook.records.size(), 2u);
    const auto& first = hook.records[0];
    EXPECT_EQ(first.level, flog::ERRO);
    EXPECT_EQ(first.file, __FILE__);
    EXPECT_EQ(first.line, throwLine);
    EXPECT_EQ(first.message, "disk gone");
    EXPECT_EQ(first.fields,
        (std::vector<field> {
            { "func", "catcher" }, { "func", "failWithContext" }, { "path", "/var/x" }, { "free", "0" } }));

    const auto& second = hook.records[1];
    EXPECT_EQ(second.level, flog::CRIT);
    EXPECT_EQ(second.line, throwLine);
    EXPECT_EQ(second.message, "again: disk gone");
    EXPECT_EQ(second.fields, (std::vector<field> { { "func", "catcher" } }));
}

TEST(FlogException, ObjectConstructorAddsAddressSecond)
{
    int object = 0;
    std::ostringstream address;
    address << static_cast<const void*>(&object);

    flog::exception e = FLOG_OBJ_EXCEPTION(&object, "bad state") << flog::makeField("state", 3);
    EXPECT_STREQ(e.what(), "bad state");
    EXPECT_EQ(e.fields(), (std::vector<field> { { "func", "TestBody" }, { "obj", address.str() }, { "state", "3" } }));
    EXPECT_EQ(address.str().rfind("0x", 0), 0u);

    const flog::exception unnamed(nullptr, 1, nullptr, "m");
    EXPECT_STREQ(unnamed.file(), "unknown");
    EXPECT_EQ(unnamed.fields(), (std::vector<field> { { "func", "unknown" } }));
}

// Records the order in which outputs see records and are destroyed.
class OrderHook : public flog::output_hook {
public:
    OrderHook(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    ~OrderHook() override { m_journal.push_back("~" + m_name); }
    void write(const flog::record& rec) override { m_journal.push_back(m_name + ":" + rec.messageText()); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

TEST(FlogLogger, OutputsTakeSettingsAndReceiveInOrder)
{
    std::vector<std::string> journal;
    {
        flog::logger log;
        EXPECT_EQ(log.setLevel(flog::DEBU), flog::INFO);
        log.setColor(true);
        auto capture = std::make_unique<CaptureHook>();
        CaptureHook* captured = capture.get();
        log.addHook(std::make_unique<OrderHook>("a", journal));
        log.addHook(std::move(capture));
        log.addHook(std::make_unique<OrderHook>("b", journal));
        EXPECT_EQ(captured->minimumLevel(), flog::DEBU);
        EXPECT_TRUE(captured->color());

        flog::record::debug(log, "f", 1, "f") << "one";
        EXPECT_EQ(log.setLevel(flog::WARN), flog::DEBU);
        EXPECT_EQ(captured->minimumLevel(), flog::WARN);
        log.setColor(false);
        EXPECT_FALSE(captured->color());

        flog::record::info(log, "f", 2, "f") << "filtered";
        flog::record::at(log, -1, "f", 3, "f") << "negative";
        flog::record::at(log, 17, "f", 4, "f") << "high";
        EXPECT_EQ(captured->records.size(), 2u);
    }
    EXPECT_EQ(journal, (std::vector<std::string> { "a:one", "b:one", "a:high", "b:high", "~b", "~a" }));
}

TEST(FlogLogger, DebugReachesNoOutputUnlessLevelIsDebug)
{
    flog::logger log;
    auto capture = std::make_unique<CaptureHook>();
    CaptureHook* captured = capture.get();
    log.addHook(std::move(capture));
    flog::record::debug(log, "f", 1, "f") << "hidden";
    EXPECT_TRUE(captured->records.empty());
    log.setLevel(flog::DEBU);
    flog::record::at(log, -1, "f", 1, "f") << "below everything";
    flog::record::debug(log, "f", 1, "f") << "shown";
    ASSERT_EQ(captured->records.size(), 1u);
    EXPECT_EQ(captured->records[0].message, "shown");
}

TEST(FlogLogger, LoggerCanBeAnOutputOfAnotherLogger)
{
    flog::logger outer;
    auto inner = std::make_unique<flog::logger>();
    auto capture = std::make_unique<CaptureHook>();
    CaptureHook* captured = capture.get();
    inner->addHook(std::move(capture));
    outer.addHook(std::move(inner));
    flog::record::warning(outer, "f", 1, "f") << "nested";
    ASSERT_EQ(captured->records.size(), 1u);
    EXPECT_EQ(captured->records[0].message, "nested");
}

// Counts the records it accepts; with |relay| each one is written on to that
// logger too, as a hook that logs does.
class CountingHook : public flog::output_hook {
public:
    explicit CountingHook(flog::logger* relay = nullptr)
        : m_relay(relay)
    {
    }
    void write(const flog::record& rec) override
    {
        if (!accepts(rec))
            return;
        ++count;
        if (m_relay)
            flog::record::info(*m_relay, "f", 1, "f") << "relayed";
    }
    std::atomic<int> count { 0 };

private:
    flog::logger* m_relay;
};

TEST(FlogLogger, OutputsAddedWhileThreadsWriteMissNoRecord)
{
    constexpr int kThreads = 4;
    constexpr int kRecords = 2000;
    constexpr int kAdded = 40;
    flog::logger relay;
    auto relayed = std::make_unique<CountingHook>();
    CountingHook* relayCount = relayed.get();
    relay.addHook(std::move(relayed));
    flog::logger log;
    // The first output logs every record again, into another logger, while
    // outputs are being added: a thread that already reads goes on reading.
    auto first = std::make_unique<CountingHook>(&relay);
    CountingHook* firstCount = first.get();
    log.addHook(std::move(first));
    std::vector<CountingHook*> added;

    std::atomic<int> started { 0 };
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, &started] {
            ++started;
            for (int i = 0; i < kRecords; ++i)
                flog::record::info(log, "f", 1, "f") << "record " << i;
        });
    }
    while (started < kThreads)
        std::this_thread::yield();
    for (int i = 0; i < kAdded; ++i) {
        auto hook = std::make_unique<CountingHook>();
        added.push_back(hook.get());
        log.addHook(std::move(hook));
    }
    for (auto& writer : writers)
        writer.join();

    EXPECT_EQ(firstCount->count, kThreads * kRecords);
    EXPECT_EQ(relayCount->count, kThreads * kRecords);
    // An output sees every record written after it was added: the last
    // record of the threads reaches each of them.
    flog::record::info(log, "f", 1, "f") << "after";
    for (const CountingHook* hook : added) {
        EXPECT_GE(hook->count, 1);
        EXPECT_LE(hook->count, kThreads * kRecords + 1);
    }
}

} // namespace
