// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the benchmark programs share: how a benchmark is repeated, and a console report that keeps each
// benchmark's median for the figures printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

// Short runs, repeated: the median rides over a neighbour's burst on a shared machine.
inline void repeatShortRuns(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5)->DisplayAggregatesOnly();
}

class MedianReporter final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a report sent to a file stays plain text.
    MedianReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // A single run stands for itself; repeated ones by their median.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                continue;
            const std::string name = run.run_name.function_name;
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto &[counter, value] : run.counters)
                counters_[name + ":" + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool has(const std::string &name) const { return seconds_.count(name) != 0; }
    // Wall seconds an iteration of the named benchmark took.
    double seconds(const std::string &name) const { return seconds_.at(name); }
    double ratio(const std::string &name, const std::string &base) const { return seconds(name) / seconds(base); }
    // A counter as "benchmark:counter"; 0 when it was not reported.
    double counter(const std::string &name) const { return counters_.count(name) ? counters_.at(name) : 0.0; }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> counters_;
};
