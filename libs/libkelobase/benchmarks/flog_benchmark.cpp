// Cost of one log statement: written through the file output, formatted into
// its line alone, and built below the active level.
#include "flog.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class NullHook : public flog::output_hook {
public:
    void write(const flog::record&) override { }
};

std::string benchmarkLogPath()
{
    return (std::filesystem::temp_directory_path() / ("corvane-flog-benchmark-" + std::to_string(getpid()) + ".log"))
        .string();
}

void FileOutputThreeFields(benchmark::State& state)
{
    const std::string path = benchmarkLogPath();
    {
        flog::logger log;
        log.addHook(std::make_unique<flog::file_hook>(path));
        const QString room = QStringLiteral("Weekly planning");
        std::int64_t count = 0;
        for (auto _ : state) {
            flog::record::info(log, __FILE__, __LINE__, __func__)
                << "joined room" << flog::makeField("obj", &log) << flog::makeField("room", room)
                << flog::makeField("participants", ++count);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(path)));
    }
    std::filesystem::remove(path);
}
BENCHMARK(FileOutputThreeFields);

void FormatLine(benchmark::State& state)
{
    NullHook sink;
    auto rec = flog::record::warning(sink, __FILE__, __LINE__, __func__);
    rec << "stream stalled, switching server" << flog::makeField("obj", &sink)
        << flog::makeField("server", "media-3.example") << flog::makeField("rtt", std::chrono::milliseconds(182));
    for (auto _ : state) {
        std::string line = flog::formatLine(rec, true);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(FormatLine);

void RecordBelowLevel(benchmark::State& state)
{
    flog::logger log;
    log.addHook(std::make_unique<NullHook>());
    std::int64_t count = 0;
    for (auto _ : state) {
        flog::record::debug(log, __FILE__, __LINE__, __func__)
            << "frame decoded" << flog::makeField("obj", &log) << flog::makeField("index", ++count)
            << flog::makeField("keyframe", false);
    }
}
BENCHMARK(RecordBelowLevel);

} // namespace

BENCHMARK_MAIN();
