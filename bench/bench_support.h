// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the benchmark programs share: their main, a scratch folder, how a benchmark is repeated, the
// process's memory as the kernel counts it, and a console report that keeps each benchmark's median for
// the figures printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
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
    MedianReporter();

    void ReportRuns(const std::vector<Run> &runs) override;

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

// A fresh folder under the system's temporary one, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    // A path inside it.
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes the folder the current one, where the game looks for its pictures; throws std::runtime_error.
void enterFolder(const std::string &folder);

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); -1 when the kernel has none.
long statusKilobytes(const char *field);

// The main of every benchmark program: takes Google Benchmark's options, lets prepare make its files and
// register its benchmarks (a std::exception from it stops the program with its message), runs them, and
// lets figures print what the README quotes from their medians.
int benchmarkMain(int argc, char **argv, const std::function<void(const ScratchFolder &)> &prepare,
                  const std::function<void(const MedianReporter &)> &figures = {});
