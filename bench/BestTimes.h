// What the comparing benchmarks share: both sides' repetitions interleaved, and each side's
// best time per iteration, since the machine's other work only ever adds time.
#pragma once

#include "Command.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Initializes the library with the repetitions of all benchmarks interleaved, so that a change
// in the machine's load weighs on both sides alike (a flag given on the command line still decides).
inline void InitializeInterleaved(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

// Adds the "min" statistic over the repetitions and shows only the statistics.
inline benchmark::internal::Benchmark* KeepBest(benchmark::internal::Benchmark* b)
{
    return b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->DisplayAggregatesOnly(true);
}

// Registers a benchmark of whole runs: each repetition is one call of run's loop body, timed
// on the wall clock (threads and other processes), its best kept.
template <class Run>
benchmark::internal::Benchmark* AddBestOfRuns(const std::string& name, Run run, int repetitions)
{
    return KeepBest(benchmark::RegisterBenchmark(name.c_str(), run)
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(1)
                        ->Repetitions(repetitions));
}

// Prints as the console does and keeps each benchmark's "min" and median, in milliseconds, and
// the error of a run that failed.
class BestTimes : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> bestMs, medianMs;
    std::map<std::string, std::string> errors;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) errors[r.run_name.function_name] = r.error_message;
            if (r.run_type != Run::RT_Aggregate) continue;
            if (r.aggregate_name == "min") bestMs[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (r.aggregate_name == "median") medianMs[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
};

// A benchmark's time in milliseconds from one of the maps; a Failure when a run of it failed or
// it has none.
inline double TimeOf(const BestTimes& times, const std::map<std::string, double>& kept, const std::string& name)
{
    if (const auto error = times.errors.find(name); error != times.errors.end())
        throw Failure(name + " failed: " + error->second);
    const auto found = kept.find(name);
    if (found == kept.end()) throw Failure("no time for " + name + " (left out by a filter?)");
    return found->second;
}

// A benchmark's best time in milliseconds.
inline double Best(const BestTimes& times, const std::string& name) { return TimeOf(times, times.bestMs, name); }

// The median of a benchmark's repetitions in milliseconds.
inline double Median(const BestTimes& times, const std::string& name) { return TimeOf(times, times.medianMs, name); }

} // namespace bench
