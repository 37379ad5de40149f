// Cost of one log statement, set against spdlog and the bare C library doing
// the same work in the same run:
//   Write*     the statement written to a file, flushed per line;
//   Format*    the statement built and formatted into its line, not written;
//   Filtered*  a DEBU statement below the logger's level, as the client
//              writes it (FLOG_DEBUG) and as spdlog's own statement.
// The C library arms work out the date once per second, as the logger does.
// Every arm writes the same line: tag, UTC time, the message padded to the
// fields' column, then func, a text, an integer and a floating-point field.
#include "benchmark_ratios.h"
#include "flog.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <string>
#include <unistd.h>

namespace {

constexpr char kFunc[] = "joinRoom";
constexpr char kSpdlogPattern[] = "INFO[%Y-%m-%d %H:%M:%S.%e] %v";
constexpr char kSpdlogMessage[] = "{:<54} func={} room={} participants={} load={:g}";

std::string logPath(const char* arm)
{
    return (std::filesystem::temp_directory_path()
        / ("corvane-flog-benchmark-" + std::to_string(getpid()) + "-" + arm + ".log"))
        .string();
}

// Bytes per written line, as a counter to check that the arms write the same line.
void countLineBytes(benchmark::State& state, const std::string& path)
{
    const auto lines = static_cast<double>(state.iterations());
    if (lines > 0)
        state.counters["bytes_per_line"] = static_cast<double>(std::filesystem::file_size(path)) / lines;
}

// Formats every accepted record into its line and drops it.
class FormatOnlyHook : public flog::output_hook {
public:
    void write(const flog::record& rec) override
    {
        if (!accepts(rec))
            return;
        std::string line = flog::formatLine(rec, false);
        benchmark::DoNotOptimize(line);
    }
};

// spdlog's counterpart: formats into its buffer and drops it.
class FormatOnlySink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        benchmark::DoNotOptimize(line);
    }
    void flush_() override { }
};

std::shared_ptr<spdlog::logger> makeSpdlog(spdlog::sink_ptr sink)
{
    auto logger = std::make_shared<spdlog::logger>("bench", std::move(sink));
    logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(kSpdlogPattern, spdlog::pattern_time_type::utc));
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    return logger;
}

// The date and time of day of the C library arms, worked out once per second
// as the logger does.
class CachedSecond {
public:
    const char* text(time_t second)
    {
        if (second != m_second) {
            tm utc {};
            gmtime_r(&second, &utc);
            std::strftime(m_text, sizeof m_text, "%Y-%m-%d %H:%M:%S", &utc);
            m_second = second;
        }
        return m_text;
    }

private:
    time_t m_second = -1;
    char m_text[24] {};
};

// The line of the C library arms.
int formatWithC(char* out, size_t size, CachedSecond& date, const char* room, long long participants, double load)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::snprintf(out, size, "INFO[%s.%03ld] %-54s func=%s room=%s participants=%lld load=%g\n",
        date.text(now.tv_sec), now.tv_nsec / 1000000, "joined room", kFunc, room, participants, load);
}

void WriteFlog(benchmark::State& state)
{
    const std::string path = logPath("flog");
    {
        flog::logger log;
        // No size bound: the file takes every record, as the other loggers' files do.
        log.addHook(std::make_unique<flog::file_hook>(path, ~std::uint64_t(0)));
        const QString room = QStringLiteral("Weekly planning");
        long long count = 0;
        for (auto _ : state) {
            ++count;
            flog::record::info(log, __FILE__, __LINE__, kFunc)
                << "joined room" << flog::makeField("room", room) << flog::makeField("participants", count)
                << flog::makeField("load", 0.25 + count * 1e-6);
        }
    }
    countLineBytes(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(WriteFlog);

void WriteSpdlog(benchmark::State& state)
{
    const std::string path = logPath("spdlog");
    {
        auto logger = makeSpdlog(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
        const std::string room = "Weekly planning";
        long long count = 0;
        for (auto _ : state) {
            ++count;
            logger->info(kSpdlogMessage, "joined room", kFunc, room, count, 0.25 + count * 1e-6);
        }
    }
    countLineBytes(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(WriteSpdlog);

void WriteFprintf(benchmark::State& state)
{
    const std::string path = logPath("fprintf");
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        state.SkipWithError("cannot open the log file");
        return;
    }
    CachedSecond date;
    long long count = 0;
    for (auto _ : state) {
        ++count;
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(file, "INFO[%s.%03ld] %-54s func=%s room=%s participants=%lld load=%g\n", date.text(now.tv_sec),
            now.tv_nsec / 1000000, "joined room", kFunc, "Weekly planning", count, 0.25 + count * 1e-6);
        std::fflush(file);
    }
    std::fclose(file);
    countLineBytes(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(WriteFprintf);

// Records through a logger that formats and then drops them.
void FormatFlog(benchmark::State& state)
{
    flog::logger log;
    log.addHook(std::make_unique<FormatOnlyHook>());
    const QString room = QStringLiteral("Weekly planning");
    long long count = 0;
    for (auto _ : state) {
        ++count;
        flog::record::info(log, __FILE__, __LINE__, kFunc)
            << "joined room" << flog::makeField("room", room) << flog::makeField("participants", count)
            << flog::makeField("load", 0.25 + count * 1e-6);
    }
}

BENCHMARK(FormatFlog);

void FormatSpdlog(benchmark::State& state)
{
    auto logger = makeSpdlog(std::make_shared<FormatOnlySink>());
    logger->flush_on(spdlog::level::off);
    const std::string room = "Weekly planning";
    long long count = 0;
    for (auto _ : state) {
        ++count;
        logger->info(kSpdlogMessage, "joined room", kFunc, room, count, 0.25 + count * 1e-6);
    }
}
BENCHMARK(FormatSpdlog);

void FormatSnprintf(benchmark::State& state)
{
    CachedSecond date;
    long long count = 0;
    char line[512];
    for (auto _ : state) {
        ++count;
        benchmark::DoNotOptimize(formatWithC(line, sizeof line, date, "Weekly planning", count, 0.25 + count * 1e-6));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormatSnprintf);

// A DEBU statement as the client writes one, through FLOG_DEBUG and the
// global logger at its own level (INFO).
void FilteredFlog(benchmark::State& state)
{
    static const bool hooked = [] {
        flog::globalLogger.addHook(std::make_unique<FormatOnlyHook>());
        return true;
    }();
    (void)hooked;
    const QString room = QStringLiteral("Weekly planning");
    long long count = 0;
    for (auto _ : state) {
        ++count;
        FLOG_DEBUG << "joined room" << flog::makeField("room", room) << flog::makeField("participants", count)
                   << flog::makeField("load", 0.25 + count * 1e-6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FilteredFlog);

void FilteredSpdlog(benchmark::State& state)
{
    auto logger = makeSpdlog(std::make_shared<FormatOnlySink>());
    const std::string room = "Weekly planning";
    long long count = 0;
    for (auto _ : state) {
        ++count;
        logger->debug(kSpdlogMessage, "joined room", kFunc, room, count, 0.25 + count * 1e-6);
    }
}
BENCHMARK(FilteredSpdlog);

} // namespace

int main(int argc, char** argv)
{
    return benchratio::run(argc, argv,
        {
            { "written record: flog / spdlog", "WriteFlog", "WriteSpdlog" },
            { "written record: flog / fprintf+fflush", "WriteFlog", "WriteFprintf" },
            { "spdlog written record / fprintf+fflush", "WriteSpdlog", "WriteFprintf" },
            { "formatted record, not written: flog / spdlog", "FormatFlog", "FormatSpdlog" },
            { "formatted record, not written: flog / snprintf", "FormatFlog", "FormatSnprintf" },
            { "filtered-out DEBU statement: flog / spdlog", "FilteredFlog", "FilteredSpdlog" },
        });
}
