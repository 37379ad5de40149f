// Runs a benchmark program and, after Google Benchmark's own table, prints the
// ratio of each pair of arms (our code against the reference doing the same
// work) from their median real and CPU times in this one run.
//
// Unless the command line says otherwise, the arms run with repetitions in a
// random interleaving, so that a slow phase of a shared machine is spread over
// every arm instead of falling on one.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

// The counter in which an arm reports CPU seconds spent outside the benchmark
// process (a program it started), per iteration.
inline constexpr char kChildCpuCounter[] = "child_cpu_seconds";

struct Pair {
    std::string label;
    std::string ours;
    std::string reference;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Pair> pairs)
        : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times times { run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit };
            // An arm that runs another program reports that program's CPU time itself.
            if (const auto child = run.counters.find(kChildCpuCounter); child != run.counters.end())
                times.cpu = child->second.value;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = times;
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                m_medians.emplace(name, times);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A ratio below 1 means our code took less time than the reference.
        std::printf("\nmedians, ours / reference%35s %12s %12s %8s %12s %12s %8s\n", "", "real ours", "real ref",
            "real", "cpu ours", "cpu ref", "cpu");
        for (const Pair& pair : m_pairs) {
            const auto ours = m_medians.find(pair.ours);
            const auto reference = m_medians.find(pair.reference);
            if (ours == m_medians.end() || reference == m_medians.end() || reference->second.real <= 0
                || reference->second.cpu <= 0)
                continue;
            std::printf("%-60s %12s %12s %7.3fx %12s %12s %7.3fx\n", pair.label.c_str(),
                duration(ours->second.real).c_str(), duration(reference->second.real).c_str(),
                ours->second.real / reference->second.real, duration(ours->second.cpu).c_str(),
                duration(reference->second.cpu).c_str(), ours->second.cpu / reference->second.cpu);
        }
        std::fflush(stdout);
    }

private:
    static std::string duration(double seconds)
    {
        char text[32];
        if (seconds >= 0.01)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
        return text;
    }

    struct Times {
        double real;
        double cpu;
    };
    std::vector<Pair> m_pairs;
    std::map<std::string, Times> m_medians;
};

inline bool hasFlag(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

// Runs the registered benchmarks with |repetitions| (unless given on the command line) and prints the ratios.
inline int run(int argc, char** argv, std::vector<Pair> pairs, int repetitions = 10)
{
    std::vector<std::string> storage(argv, argv + argc);
    if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        storage.push_back("--benchmark_enable_random_interleaving=true");
    if (!hasFlag(argc, argv, "--benchmark_repetitions"))
        storage.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    if (!hasFlag(argc, argv, "--benchmark_report_aggregates_only")
        && !hasFlag(argc, argv, "--benchmark_display_aggregates_only"))
        storage.push_back("--benchmark_display_aggregates_only=true");
    std::vector<char*> args;
    for (std::string& arg : storage)
        args.push_back(arg.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchratio
