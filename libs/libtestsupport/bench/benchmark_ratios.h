// The one ratio printer of the benchmark programs. A program registers its
// arms (our code, and the reference doing the same work) and calls
// benchratio::run, which runs them and, after Google Benchmark's own table,
// prints the ratio of each pair of arms from their median real and CPU times
// in this one run, and beside each ratio its spread: the lowest and highest
// ratio of the arms' repetitions taken in pairs (the first of ours against
// the first of the reference, and so on). An arm that skipped (SkipWithError)
// keeps its first skip in the table, and a ratio without it names the reason.
//
// Unless the command line says otherwise, the arms run with repetitions in a
// random interleaving, so that a slow phase of a shared machine is spread over
// every arm instead of falling on one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

// The counter in which an arm reports CPU seconds spent outside the benchmark
// process (a program it started), per iteration.
inline constexpr char kChildCpuCounter[] = "child_cpu_seconds";

// One line of the ratio table. |ours| and |reference| name arms as the table
// of Google Benchmark shows them ("OursEncode/640/8/0/process_time"), or by
// their function name alone ("WriteFlog") where the function has one instance.
// With |byArguments|, both are function names and every instance of |ours| is
// set against the instance of |reference| with the same arguments, one line
// each, the arguments appended to the label.
struct Pair {
    std::string label;
    std::string ours;
    std::string reference;
    bool byArguments = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With |showAggregatesOnly| Google Benchmark's table shows the aggregates
    // of repeated arms alone; the repetitions still give the spreads.
    explicit RatioReporter(std::vector<Pair> pairs, bool showAggregatesOnly = false)
        : m_pairs(std::move(pairs))
        , m_showAggregatesOnly(showAggregatesOnly)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool repetition = run.run_type == Run::RT_Iteration && run.repetitions > 1;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Arm arm { run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit, run.run_name.function_name,
                run.report_label, run.per_family_instance_index };
            if (run.error_occurred) {
                // A skipped arm has no aggregates: its first skip stays in the
                // table with its reason, whatever else is left out.
                if (m_skipped.emplace(run.run_name.str(), Skip { arm, run.error_message }).second)
                    shown.push_back(run);
                m_skipped.emplace(run.run_name.function_name, Skip { arm, run.error_message });
                continue;
            }
            if (!m_showAggregatesOnly || !repetition)
                shown.push_back(run);
            // An arm that runs another program reports that program's CPU time itself.
            if (const auto child = run.counters.find(kChildCpuCounter); child != run.counters.end())
                arm.cpu = child->second.value;
            if (repetition) {
                for (const std::string& name : { run.run_name.str(), run.run_name.function_name })
                    m_repetitions[name].emplace_back(arm.real, arm.cpu);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration;
            if (!median && !single)
                continue;
            for (const std::string& name : { run.run_name.str(), run.run_name.function_name }) {
                if (median)
                    m_arms[name] = arm;
                else
                    m_arms.emplace(name, arm);
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A ratio below 1 means our code took less time than the reference.
        std::printf("\nmedians, ours / reference%41s %12s %12s %8s %15s %12s %12s %8s %15s\n", "", "real ours",
            "real ref", "real", "(spread)", "cpu ours", "cpu ref", "cpu", "(spread)");
        for (const Pair& pair : m_pairs) {
            if (!pair.byArguments) {
                printLine(pair.label, pair.ours, pair.reference);
                continue;
            }
            // The instances in the order they were registered in, not the order they ran in.
            // An instance that skipped in every repetition has its line too, with the reason.
            std::map<std::string, const Arm*> named;
            for (const auto& [name, skip] : m_skipped)
                named[name] = &skip.arm;
            for (const auto& [name, arm] : m_arms)
                named[name] = &arm;
            std::vector<std::pair<int64_t, std::string>> instances;
            for (const auto& [name, arm] : named) {
                if (arm->function == pair.ours && name != arm->function)
                    instances.emplace_back(arm->instance, name);
            }
            std::sort(instances.begin(), instances.end());
            for (const auto& [index, name] : instances) {
                const Arm& arm = *named.at(name);
                const std::string arguments = name.substr(arm.function.size());
                std::string label = pair.label + " " + arguments.substr(arguments.front() == '/' ? 1 : 0);
                if (!arm.label.empty())
                    label += " " + arm.label;
                printLine(label, name, pair.reference + arguments);
            }
        }
        std::fflush(stdout);
    }

private:
    using Times = std::pair<double, double>; // real, CPU

    struct Arm {
        double real;
        double cpu;
        std::string function;
        std::string label;
        int64_t instance;
    };

    void printLine(const std::string& label, const std::string& oursName, const std::string& referenceName) const
    {
        const auto ours = m_arms.find(oursName);
        const auto reference = m_arms.find(referenceName);
        if (ours == m_arms.end() || reference == m_arms.end()) {
            std::string why;
            for (const std::string& name : { oursName, referenceName }) {
                if (m_arms.count(name))
                    continue;
                const auto skipped = m_skipped.find(name);
                why += (why.empty() ? "" : "; ") + name
                    + (skipped != m_skipped.end() ? " skipped: " + skipped->second.reason
                                                  : std::string(" did not run"));
            }
            std::printf("%-66s (no ratio: %s)\n", label.c_str(), why.c_str());
            return;
        }
        if (reference->second.real <= 0 || reference->second.cpu <= 0) {
            std::printf("%-66s (no ratio: %s took no measurable time)\n", label.c_str(), referenceName.c_str());
            return;
        }
        std::printf("%-66s %12s %12s %7.3fx %15s %12s %12s %7.3fx %15s\n", label.c_str(),
            duration(ours->second.real).c_str(), duration(reference->second.real).c_str(),
            ours->second.real / reference->second.real, spread(oursName, referenceName, &Times::first).c_str(),
            duration(ours->second.cpu).c_str(), duration(reference->second.cpu).c_str(),
            ours->second.cpu / reference->second.cpu, spread(oursName, referenceName, &Times::second).c_str());
    }

    // "(low-high)" of the ratios of the arms' repetitions in pairs, or nothing
    // where an arm ran once.
    std::string spread(const std::string& oursName, const std::string& referenceName, double Times::*time) const
    {
        const auto ours = m_repetitions.find(oursName);
        const auto reference = m_repetitions.find(referenceName);
        if (ours == m_repetitions.end() || reference == m_repetitions.end())
            return {};
        const size_t count = std::min(ours->second.size(), reference->second.size());
        double low = 0;
        double high = 0;
        size_t taken = 0;
        for (size_t i = 0; i < count; ++i) {
            const double theirs = reference->second[i].*time;
            if (theirs <= 0)
                continue;
            const double ratio = ours->second[i].*time / theirs;
            low = taken == 0 ? ratio : std::min(low, ratio);
            high = taken == 0 ? ratio : std::max(high, ratio);
            ++taken;
        }
        if (taken < 2)
            return {};
        char text[40];
        std::snprintf(text, sizeof text, "(%.3f-%.3f)", low, high);
        return text;
    }

    static std::string duration(double seconds)
    {
        char text[32];
        if (seconds >= 0.01)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
        return text;
    }

    std::vector<Pair> m_pairs;
    bool m_showAggregatesOnly;
    std::map<std::string, Arm> m_arms;
    std::map<std::string, std::vector<Times>> m_repetitions;
    // Each arm that skipped (with the reason it gave), by the names m_arms uses.
    struct Skip {
        Arm arm;
        std::string reason;
    };
    std::map<std::string, Skip> m_skipped;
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
    // The repetitions reach the printer for the spreads; its table shows only
    // their aggregates unless the command line asks otherwise.
    const bool showAggregatesOnly = !hasFlag(argc, argv, "--benchmark_report_aggregates_only")
        && !hasFlag(argc, argv, "--benchmark_display_aggregates_only");
    std::vector<char*> args;
    for (std::string& arg : storage)
        args.push_back(arg.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter(std::move(pairs), showAggregatesOnly);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchratio
