// Cost of one log statement, set against spdlog and the bare C library doing
// the same work in the same run:
//   Write*     the statement written to a file, flushed per line;
//   Format*    the statement built and formatted into its line, not written;
//   Filtered*  a DEBU statement below the logger's level.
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

// The line of the C library arms.
int formatWithC(char* out, size_t size, const char* room, long long participants, double load)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc {};
    gmtime_r(&now.tv_sec, &utc);
    char time[24];
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &utc);
    return std::snprintf(out, size, "INFO[%s.%03ld] %-54s func=%s room=%s participants=%lld load=%g\n", time,
        now.tv_nsec / 1000000, "joined room", kFunc, room, participants, load);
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
    long long count = 0;
    for (auto _ : state) {
        ++count;
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        tm utc {};
        gmtime_r(&now.tv_sec, &utc);
        char time[24];
        std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &utc);
        std::fprintf(file, "INFO[%s.%03ld] %-54s func=%s room=%s participants=%lld load=%g\n", time,
            now.tv_nsec / 1000000, "joined room", kFunc, "Weekly planning", count, 0.25 + count * 1e-6);
        std::fflush(file);
    }
    std::fclose(file);
    countLineBytes(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(WriteFprintf);

// Records of one level through a logger that formats and then drops them:
// at INFO each is built, at DEBU each is filtered out before formatting.
using RecordStart = flog::record (*)(flog::output_hook&, const char*, int, const char*);

template <RecordStart start> void flogRecords(benchmark::State& state)
{
    flog::logger log;
    log.addHook(std::make_unique<FormatOnlyHook>());
    const QString room = QStringLiteral("Weekly planning");
    long long count = 0;
    for (auto _ : state) {
        ++count;
        start(log, __FILE__, __LINE__, kFunc)
            << "joined room" << flog::makeField("room", room) << flog::makeField("participants", count)
            << flog::makeField("load", 0.25 + count * 1e-6);
    }
}

void FormatFlog(benchmark::State& state) { flogRecords<&flog::record::info>(state); }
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
    long long count = 0;
    char line[512];
    for (auto _ : state) {
        ++count;
        benchmark::DoNotOptimize(formatWithC(line, sizeof line, "Weekly planning", count, 0.25 + count * 1e-6));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FormatSnprintf);

void FilteredFlog(benchmark::State& state) { flogRecords<&flog::record::debug>(state); }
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
