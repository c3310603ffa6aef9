/*
 * Gives each benchmark a scratch directory and a timing record. BenchDirectory points the current,
 * data and lock directories at a new temporary folder and, on destruction, returns to the previous
 * current directory and deletes the folder. Measurement marks wall and CPU time in Start, turns
 * them into spans in Stop, and Report hands them to Google Benchmark as counters.
 */
#include "bench/bench_report.h"

#include "bench/device_process.h"

#include <chrono>
#include <cstdlib>

namespace q415v::bench {
namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

BenchDirectory::BenchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "q415v-bench-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    setenv("Q415V_DATA_DIR", m_dir.c_str(), 1);
    std::filesystem::create_directory(m_dir / "lock");
    setenv("Q415V_LOCK_DIR", (m_dir / "lock").c_str(), 1);
}

BenchDirectory::~BenchDirectory() {
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_dir);
}

void Measurement::Start() {
    m_wallStart = WallSeconds();
    m_cpuStart = ProcessCpuSeconds();
}

void Measurement::Stop(bool good) {
    cpuSeconds = ProcessCpuSeconds() - m_cpuStart;
    wallSeconds = WallSeconds() - m_wallStart;
    // Once one run fails, ok stays false for every later run of this Measurement.
    ok = ok && good;
}

void Measurement::Report(benchmark::State& state, double floorSeconds) const {
    state.counters["ok"] = ok ? 1 : 0;
    state.counters["floor_s"] = floorSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["line_s"] = lineSeconds;
    const double measured = lineSeconds > 0 ? lineSeconds : wallSeconds;
    // Example: a line time of 12 s over a floor of 10 s gives 20.
    state.counters["over_floor_pct"] = (measured / floorSeconds - 1.0) * 100.0;
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["cpu_pct"] = cpuSeconds / wallSeconds * 100.0;
}

} // namespace q415v::bench
