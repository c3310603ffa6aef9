// The same transfers and waits through the window: the exchange page's own start button, its
// engines pumping the window's events, the message boxes answered without a modal loop.

#include "bench/bench_report.h"
#include "bench/device_process.h"
#include "boxes/message_box_runner.h"
#include "data/section_file.h"
#include "pages/exchange_page.h"
#include "tests/pages/page_texts.h"
#include "tools/devicesim/section_records.h"
#include "windows/exchange_page_window.h"
#include "windows/link_app.h"
#include "windows/main_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace q415v::bench {
namespace {

constexpr int kMemoRadio = 1127;
constexpr int kThirtySecondsMs = 30000;

// Confirms every box; runs onPrompt when the start prompt comes up and keeps the message of
// the last box.
class ConfirmingRunner : public ModalBoxRunner {
public:
    int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) override {
        if (&box == &g_largeMessageBox && onPrompt) {
            onPrompt();
        }
        lastMessage = params.message;
        return 1;
    }
    void RunAboutBox(const QFont&, const std::string&) override {}

    std::function<void()> onPrompt;
    std::string lastMessage;
};

// One transfer started with the page's start button; stopAfterMs > 0 presses STOP after that
// long. The result message tells whether it ended as expected.
void Window(benchmark::State& state, ExchangePage::Direction direction, DeviceRole role,
            const char* expectedMessage, int stopAfterMs, double floorSeconds) {
    const int count = static_cast<int>(state.range(0));
    const BenchDirectory dir;
    const auto records = Records(count, 40);
    StoreSectionRecords(SectionFilePath(3), {2, records});
    ConfirmingRunner runner;
    const ScopedModalBoxRunner scopedRunner(runner);
    LinkApp app;
    Measurement measured;
    for (auto _ : state) {
        DeviceProcess device(role, records);
        setenv("Q415V_COM1", device.PortPath().c_str(), 1);
        auto dialog = std::make_unique<MainWindow>();
        dialog->InitDialog();
        dialog->show();
        QCoreApplication::processEvents();
        const auto click = [&dialog](int id) {
            qobject_cast<QAbstractButton*>(dialog->ExchangeWindow()->Control(id))->click();
        };
        click(direction == ExchangePage::kSend ? exchange_id::kUpload : exchange_id::kDownload);
        click(kMemoRadio);
        runner.onPrompt = [stopAfterMs, &dialog] {
            if (stopAfterMs > 0) {
                QTimer::singleShot(stopAfterMs,
                                   [&dialog] { dialog->ExchangeWindow()->Page().OnStop(); });
            }
        };
        measured.Start();
        click(exchange_id::kStart);
        measured.Stop(runner.lastMessage == test::PageText(expectedMessage));
        state.SetIterationTime(measured.wallSeconds);
        device.Finish();
        measured.lineSeconds = device.LineSeconds();
        dialog.reset();
        unsetenv("Q415V_COM1");
    }
    measured.Report(state, floorSeconds);
}

void BM_WindowSend(benchmark::State& state) {
    Window(state, ExchangePage::kSend, DeviceRole::receives, "65", 0,
           LineFloorSeconds(static_cast<int>(state.range(0)), 40));
}
void BM_WindowReceive(benchmark::State& state) {
    Window(state, ExchangePage::kReceive, DeviceRole::sends, "66", 0,
           LineFloorSeconds(static_cast<int>(state.range(0)), 40));
}
// The device never asks: the send waits the 30 s that the first request may take.
void BM_WindowSendWaitsThirtySeconds(benchmark::State& state) {
    Window(state, ExchangePage::kSend, DeviceRole::silent, "67", 0, 30.0);
}
// The device never answers: the receive asks once a second until STOP after 30 s.
void BM_WindowReceiveWaitsThirtySeconds(benchmark::State& state) {
    Window(state, ExchangePage::kReceive, DeviceRole::silent, "68", kThirtySecondsMs, 30.0);
}

BENCHMARK(BM_WindowSend)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowReceive)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowSendWaitsThirtySeconds)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowReceiveWaitsThirtySeconds)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace q415v::bench
