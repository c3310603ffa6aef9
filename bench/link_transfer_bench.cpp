// Transfers and waits against the simulated device at the real 4800-baud 8N2 pace, through the
// engines, through q415v-cli and through the window. The line sets the floor: 11 bit times for
// every frame byte, request byte and end byte; a wait's floor is its own length. Reported: the
// time from the first byte on the line to the last as the device saw them against that floor
// (a wait: the program's wall time), and the CPU time of this process (the program; the device
// runs in a process of its own) as a share of one core. The Loaded runs keep another core busy.

#include "bench/bench_report.h"
#include "bench/core_load.h"
#include "bench/device_process.h"
#include "data/section_file.h"
#include "link/receive_engine.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/cli.h"
#include "tools/devicesim/section_records.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <sstream>

namespace q415v::bench {
namespace {

class QuietPage : public TransferObserver {
public:
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void SetStatusText(const std::string&) override {}
    std::string UiText(const std::string&) override { return {}; }
    bool StopRequested() override { return false; }
    void PumpMessage() override {}
    void ShowFileError(const std::string&) override {}
    void ReportFault(LinkFault) override {}
};

// One engine transfer per iteration; sending = PC to device. Loaded: another process keeps a
// core busy meanwhile.
void Engine(benchmark::State& state, bool sending, bool loaded = false) {
    const int count = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    const BenchDirectory dir;
    const auto records = Records(count, length);
    StoreSectionRecords(SectionFilePath(3), {2, records});
    Measurement measured;
    for (auto _ : state) {
        DeviceProcess device(sending ? DeviceRole::receives : DeviceRole::sends, records);
        OpenPortPath(device.PortPath().c_str());
        QuietPage page;
        std::optional<CoreLoad> load;
        if (loaded) {
            load.emplace();
        }
        measured.Start();
        const bool good =
            sending ? SendSectionFile(page, SectionFilePath(3)) : ReceiveSectionFile(page);
        measured.Stop(good);
        state.SetIterationTime(measured.wallSeconds);
        device.Finish();
        measured.lineSeconds = device.LineSeconds();
        ClosePort();
    }
    measured.Report(state, LineFloorSeconds(count, length));
}

void BM_EngineSend(benchmark::State& state) {
    Engine(state, true);
}
void BM_EngineReceive(benchmark::State& state) {
    Engine(state, false);
}
void BM_EngineSendLoaded(benchmark::State& state) {
    Engine(state, true, true);
}
void BM_EngineReceiveLoaded(benchmark::State& state) {
    Engine(state, false, true);
}

// q415v-cli run in this process, as the command line would run it.
void Cli(benchmark::State& state, std::vector<std::string> args, DeviceRole role, bool expectOk,
         double floorSeconds) {
    const int count = static_cast<int>(state.range(0));
    const BenchDirectory dir;
    const auto records = Records(count, 40);
    StoreSectionRecords(SectionFilePath(3), {2, records});
    Measurement measured;
    for (auto _ : state) {
        DeviceProcess device(role, records);
        std::vector<std::string> run = args;
        run.insert(run.begin() + 1, {"--port", device.PortPath()});
        std::ostringstream out;
        std::ostringstream err;
        measured.Start();
        const int status = cli::RunCli(run, out, err);
        measured.Stop((status == 0) == expectOk);
        state.SetIterationTime(measured.wallSeconds);
        device.Finish();
        measured.lineSeconds = device.LineSeconds();
    }
    measured.Report(state, floorSeconds);
}

void BM_CliSend(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Cli(state, {"send", "--section", "3"}, DeviceRole::receives, true, LineFloorSeconds(count, 40));
}
void BM_CliReceive(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Cli(state, {"receive"}, DeviceRole::sends, true, LineFloorSeconds(count, 40));
}
// The device never asks: the send waits the 30 s that the first request may take.
void BM_CliSendWaitsThirtySeconds(benchmark::State& state) {
    Cli(state, {"send", "--section", "3"}, DeviceRole::silent, false, 30.0);
}
// The device never answers: the receive asks once a second until its limit.
void BM_CliReceiveWaitsThirtySeconds(benchmark::State& state) {
    Cli(state, {"receive", "--timeout", "30"}, DeviceRole::silent, false, 30.0);
}

BENCHMARK(BM_EngineSend)
    ->Args({200, 40})
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineReceive)
    ->Args({200, 40})
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineSendLoaded)
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_EngineReceiveLoaded)
    ->Args({100, 250})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
// One record shows what a send costs before and after its records.
BENCHMARK(BM_CliSend)->Arg(1)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CliReceive)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CliSendWaitsThirtySeconds)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_CliReceiveWaitsThirtySeconds)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace q415v::bench
