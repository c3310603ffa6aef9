// Transfers against the simulated device at the real 4800-baud 8N2 pace. The line sets the
// floor: 11 bit times for every frame byte, request byte and end byte, plus the 10 ms that
// the receiver waits before each frame. Reported: wall time against that floor, and the CPU
// time of the engine's thread as a share of the wall time.

#include "data/section_file.h"
#include "link/receive_engine.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "tools/devicesim/pseudo_terminal.h"
#include "tools/devicesim/section_records.h"
#include "tools/devicesim/simulated_device.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

namespace q415v {
namespace {

constexpr double ByteSeconds = 11.0 / 4800.0;

class QuietPage : public TransferObserver {
public:
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void SetStatusText(const std::string&) override {}
    std::string UiText(const std::string&) override { return {}; }
    bool StopRequested() override { return false; }
    void PumpMessage() override {}
    void ShowFileError(const std::string&) override {}
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<RecordBytes> Records(int count, int length) {
    RecordBytes payload(static_cast<std::size_t>(length), 0x41);
    payload.front() = 0x00;
    payload.back() = 0x00;
    return std::vector<RecordBytes>(static_cast<std::size_t>(count), payload);
}

// One transfer in a fresh directory; sending = PC to device.
void Transfer(benchmark::State& state, bool sending) {
    const int count = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    std::string pattern = (std::filesystem::temp_directory_path() / "q415v-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    setenv("Q415V_DATA_DIR", dir.c_str(), 1);
    const auto records = Records(count, length);
    StoreSectionRecords(SectionFilePath(3), {2, records});

    double wall = 0;
    double cpu = 0;
    bool good = true;
    for (auto _ : state) {
        PseudoTerminal terminal;
        terminal.Open();
        OpenPortPath(terminal.SlavePath().c_str());
        SimulatedDevice device(terminal.MasterFd(), DeviceOptions{});
        std::thread line([&] {
            if (sending) {
                device.Receive();
            } else {
                device.Send(2, records);
            }
        });
        QuietPage page;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        good = sending ? SendSectionFile(page, SectionFilePath(3)) : ReceiveSectionFile(page);
        cpu = ThreadCpuSeconds() - cpuStart;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        if (sending) {
            // The device has the end run once it has read it off the line.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        device.Stop();
        line.join();
        ClosePort();
    }
    const double bytes = count * (1.0 + length + 5.0) + 20.0;
    const double floor = bytes * ByteSeconds + (sending ? 0.0 : count * 0.010);
    state.counters["ok"] = good ? 1 : 0;
    state.counters["floor_s"] = floor;
    state.counters["wall_s"] = wall;
    state.counters["over_floor_pct"] = (wall / floor - 1.0) * 100.0;
    state.counters["cpu_s"] = cpu;
    state.counters["cpu_pct"] = cpu / wall * 100.0;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void BM_Send(benchmark::State& state) {
    Transfer(state, true);
}
void BM_Receive(benchmark::State& state) {
    Transfer(state, false);
}

BENCHMARK(BM_Send)
    ->Args({200, 40})
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_Receive)
    ->Args({200, 40})
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace q415v

BENCHMARK_MAIN();
