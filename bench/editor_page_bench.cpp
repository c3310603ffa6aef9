// The editor page over large sections, through its real window under the offscreen platform:
// a load from the section file to the list on screen, and one commit with the refill after it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/q415v_bench_editor_page (with the accessibility
// bridge on: see the README's benchmarks).

#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "pages/settings_page.h"
#include "platform/date_locale.h"
#include "resources/icon_resources.h"
#include "textentry/device_text_edit.h"
#include "windows/editor_page_window.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace q415v {
namespace {

class SilentHost : public EditorHost {
public:
    int ShowMessage(MessageKind, const std::string&, const std::string&,
                    const std::string&) override {
        return 2;
    }
    void SetKeyboardSide(KeyboardSide) override {}
    void SendSwitchSide() override {}
};

// A personal telephone book of count records in a data directory of its own.
std::string PrepareSection(int count) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("q415v-editor-bench-" + std::to_string(count)))
            .string();
    std::filesystem::create_directories(dir);
    setenv("Q415V_DATA_DIR", dir.c_str(), 1);
    RecordStore store;
    for (int i = 0; i < count; ++i) {
        FieldList record{std::string(), std::string()};
        record.SetFields({"NAME " + std::to_string(i), "030 " + std::to_string(100000 + i),
                          "0170 555", "BERLIN, HAUPTSTRASSE " + std::to_string(i % 200), "NOTIZ"});
        store.Append(record);
    }
    SaveSectionFileAt(SectionFilePath(1), 1, store, UserDateLocale());
    return dir;
}

EditorPage PageInTheInterfaceLanguage() {
    EditorPage page;
    page.UseSettings(&g_settingsPage);
    return page;
}

struct Page {
    Page() : window(page, host, &parent) {
        parent.resize(520, 420);
        parent.show();
    }
    void Load() {
        page.OnLoad();
        QApplication::processEvents();
    }
    EditorPage page = PageInTheInterfaceLanguage();
    QWidget parent;
    SilentHost host;
    EditorPageWindow window;
};

void BM_LoadSection(benchmark::State& state) {
    const std::string dir = PrepareSection(static_cast<int>(state.range(0)));
    Page page;
    for (auto _ : state) {
        page.Load();
    }
    state.counters["rows"] = page.window.RecordList()->model()->rowCount();
    // 1 when the accessibility bridge was on (see the README's benchmarks).
    state.counters["accessible"] = QAccessible::isActive() ? 1 : 0;
    std::filesystem::remove_all(dir);
}

void BM_CommitAndRefill(benchmark::State& state) {
    const std::string dir = PrepareSection(static_cast<int>(state.range(0)));
    Page page;
    page.Load();
    page.page.OnToggleView();
    QListView* list = page.window.RecordList();
    int row = 0;
    for (auto _ : state) {
        page.window.Edit(4)->TypeByte('X');
        row = (row + 7) % list->model()->rowCount();
        list->setCurrentIndex(list->model()->index(row, 0));
        QApplication::processEvents();
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_LoadSection)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitAndRefill)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace q415v

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C", 1);
    QApplication app(argc, argv);
    q415v::InitIconResources();
    q415v::g_settingsPage.Initialise();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
