// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The benchmark programs' shared main, scratch folder, memory figures and median report.
#include "bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

// Colours only on a terminal: a report sent to a file stays plain text.
MedianReporter::MedianReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }

void MedianReporter::ReportRuns(const std::vector<Run> &runs)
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

ScratchFolder::ScratchFolder() : path_((std::filesystem::temp_directory_path() / "dollshop-bench-XXXXXX").string())
{
    if (!::mkdtemp(path_.data()))
        throw std::system_error(errno, std::generic_category(), "no scratch folder");
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void enterFolder(const std::string &folder)
{
    if (::chdir(folder.c_str()) != 0)
        throw std::runtime_error("cannot enter " + folder);
}

long statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(field)));
    return -1;
}

int benchmarkMain(int argc, char **argv, const std::function<void(const ScratchFolder &)> &prepare,
                  const std::function<void(const MedianReporter &)> &figures)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    int status = 0;
    try {
        const ScratchFolder scratch;
        prepare(scratch);
        // The pictures just written would otherwise go to disk while the first benchmarks run, the
        // system's writing competing with what is timed.
        ::sync();
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (figures)
            figures(reporter);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    benchmark::Shutdown();
    return status;
}
