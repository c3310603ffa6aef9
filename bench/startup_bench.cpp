// Start-up: from exec to the first top-level window mapped on a private X server (Xvfb, no
// window manager), for q415v, a bare Qt window and a bare window with one line of text,
// measured in turns in the same run. Reported: the median wall time, CPU time (all threads)
// and resident memory at the moment of the map, and q415v's ratios to both baselines.

#include "tests/support/xvfb_server.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace q415v::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMapDeadlineMs = 10000;

struct StartFigures {
    double wallMs = 0;
    double cpuMs = 0;
    double rssMiB = 0;
};

// CPU time of the whole process so far: all its threads, also those that ended before (which
// the per-thread figures under /proc no longer list).
double CpuMs(pid_t pid) {
    clockid_t clock = 0;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return 0;
    }
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

double RssMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// Waits for a MapNotify of a top-level window that is not override-redirect.
bool AwaitMap(Display* display, Clock::time_point deadline) {
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval slice{0, 2000};
        select(fd + 1, &readable, nullptr, nullptr, &slice);
    }
    return false;
}

// Starts program (with argument, unless it is null) on the display, measures it at its first
// map, then ends it.
StartFigures StartOnce(Display* display, const std::string& program,
                       const char* argument = nullptr) {
    StartFigures figures;
    XSync(display, True); // drop the events of the previous run
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (AwaitMap(display, start + std::chrono::milliseconds(kMapDeadlineMs))) {
        figures.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        figures.cpuMs = CpuMs(child);
        figures.rssMiB = RssMiB(child);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A scratch home for the program: its profile, data, lock and runtime folders.
void UseScratchHome(const std::filesystem::path& home) {
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("Q415V_PROFILE", (home / "q415v.ini").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void BM_StartToWindow(benchmark::State& state) {
    test::XvfbServer server;
    if (!server.IsRunning()) {
        state.SkipWithError(server.Problem().c_str());
        return;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "q415v-start-XXXXXX").string();
    const std::filesystem::path home = mkdtemp(pattern.data());
    UseScratchHome(home);
    Display* display = XOpenDisplay(server.Display().c_str());
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<StartFigures> program;
    std::vector<StartFigures> bare;
    std::vector<StartFigures> text;
    for (auto _ : state) {
        // In turns, so that a change in the machine's load touches all alike.
        bare.push_back(StartOnce(display, Q415V_BENCH_BARE_WINDOW));
        text.push_back(StartOnce(display, Q415V_BENCH_BARE_WINDOW, "--text"));
        program.push_back(StartOnce(display, Q415V_BENCH_PROGRAM));
        state.SetIterationTime((program.back().wallMs + bare.back().wallMs) / 1000.0);
    }
    XCloseDisplay(display);
    std::filesystem::remove_all(home);
    const auto median = [](const std::vector<StartFigures>& runs, double StartFigures::*field) {
        std::vector<double> values;
        for (const StartFigures& run : runs) {
            values.push_back(run.*field);
        }
        return Median(values);
    };
    const double wall = median(program, &StartFigures::wallMs);
    const double cpu = median(program, &StartFigures::cpuMs);
    const double rss = median(program, &StartFigures::rssMiB);
    const double bareWall = median(bare, &StartFigures::wallMs);
    const double bareCpu = median(bare, &StartFigures::cpuMs);
    const double bareRss = median(bare, &StartFigures::rssMiB);
    state.counters["wall_ms"] = wall;
    state.counters["bare_wall_ms"] = bareWall;
    state.counters["wall_ratio"] = wall / bareWall;
    state.counters["cpu_ms"] = cpu;
    state.counters["bare_cpu_ms"] = bareCpu;
    state.counters["cpu_ratio"] = cpu / bareCpu;
    state.counters["rss_mib"] = rss;
    state.counters["bare_rss_mib"] = bareRss;
    state.counters["rss_ratio"] = rss / bareRss;
    // The same against a window with one line of text: what drawing any text costs is not in
    // these ratios.
    state.counters["text_wall_ratio"] = wall / median(text, &StartFigures::wallMs);
    state.counters["text_cpu_ratio"] = cpu / median(text, &StartFigures::cpuMs);
    state.counters["text_rss_ratio"] = rss / median(text, &StartFigures::rssMiB);
}

BENCHMARK(BM_StartToWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace q415v::bench

BENCHMARK_MAIN();
