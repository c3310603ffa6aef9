#pragma once

#include <benchmark/benchmark.h>
#include <filesystem>

namespace q415v::bench {

// A fresh directory that is the current directory and the data directory for one benchmark,
// with a lock directory of its own.
class BenchDirectory {
public:
    BenchDirectory();
    ~BenchDirectory();
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

// Wall time and the process's CPU time of one measured run.
struct Measurement {
    void Start();
    void Stop(bool good);
    // Counters: ok, floor_s, wall_s (the program's), line_s (the device's: first byte on the
    // line to last), over_floor_pct (of line_s, or of wall_s where no byte moved), cpu_s and
    // cpu_pct (of one core, over wall_s).
    void Report(benchmark::State& state, double floorSeconds) const;

    double wallSeconds = 0;
    double lineSeconds = 0;
    double cpuSeconds = 0;
    bool ok = true;

private:
    double m_wallStart = 0;
    double m_cpuStart = 0;
};

} // namespace q415v::bench
