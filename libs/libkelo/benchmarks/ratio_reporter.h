// Console output plus each benchmark's CPU time per iteration, for the ratios
// the programs print after the run. With --benchmark_repetitions the median of
// the repetitions is kept, so a busy machine's outliers do not decide a ratio.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedCPUTime();
                realTimes[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                times[name] = run.GetAdjustedCPUTime();
                realTimes[name] = run.GetAdjustedRealTime();
            }
        }
    }

    std::map<std::string, double> times;
    // The same for wall time.
    std::map<std::string, double> realTimes;

private:
    std::set<std::string> medians;
};
