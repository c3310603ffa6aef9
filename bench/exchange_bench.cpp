// Export and import of a full section (65,535 records) through q415v-cli in vCard, iCalendar
// and CSV: the time and the peak memory of each run. Each run is a child process of its own,
// so that its peak is its own and not the largest of all runs before it.
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "exchange/exchange_record.h"
#include "tools/cli/cli.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v {
namespace {

constexpr std::size_t kRecords = 65535;

struct ChildRun {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs work in a child process: its wall time, its peak resident memory, and whether it
// returned true.
ChildRun InChild(const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1e3,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

bool Cli(const std::vector<std::string>& args) {
    std::ofstream sink("/dev/null");
    return cli::RunCli(args, sink, sink) == 0;
}

// Typed text of the device's letters with a line break now and then, in PC form.
std::string Text(std::size_t length, std::size_t seed) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t k = seed * 7 + i;
        text += k % 41 == 40 ? std::string("\r\n")
                : k % 2      ? std::string(1, static_cast<char>('A' + k % 26))
                             : std::string(1, static_cast<char>(0xC0 + k % 32));
    }
    return text;
}

// A section file of 65,535 records near the 255-byte limit.
bool WriteSection(int selector) {
    RecordStore store;
    for (std::size_t r = 0; r < kRecords; ++r) {
        std::vector<std::string> fields;
        if (selector == 5) {
            fields = {"2024/05/17", "09:30:00", "10:00:00", Text(200, r), "09:30:00"};
        } else {
            for (std::size_t i = 0; i < SectionFieldCount(selector); ++i) {
                fields.push_back(Text(230 / SectionFieldCount(selector), r + i));
            }
        }
        FieldList record("", "");
        record.SetFields(fields);
        store.Append(record);
    }
    return static_cast<bool>(
        SaveSectionFileAt(SectionFilePath(selector), selector, store, kExchangeLocale));
}

struct Case {
    const char* format;
    const char* extension;
};

constexpr Case kCases[] = {{"vcard", "vcf"}, {"ical", "ics"}, {"csv", "csv"}};

std::string ExportPath(const Case& c, int selector) {
    return std::filesystem::temp_directory_path() /
           ("q415v-bench-" + std::to_string(selector) + "." + c.extension);
}

void Report(benchmark::State& state, const ChildRun& run, double& peak) {
    if (!run.ok) {
        state.SkipWithError("q415v-cli failed");
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
    state.counters["peak_rss_MB"] = peak;
}

void BM_Export(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const int selector = static_cast<int>(state.range(1));
    InChild([&] { return WriteSection(selector); });
    const std::string n = std::to_string(selector);
    double peak = 0;
    for (auto _ : state) {
        Report(state, InChild([&] {
                   return Cli({"export", "--section", n, "--format", c.format, "-o",
                               ExportPath(c, selector)});
               }),
               peak);
    }
}

void BM_Import(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const int selector = static_cast<int>(state.range(1));
    const std::string n = std::to_string(selector);
    InChild([&] {
        return WriteSection(selector) &&
               Cli({"export", "--section", n, "--format", c.format, "-o", ExportPath(c, selector)});
    });
    double peak = 0;
    for (auto _ : state) {
        Report(state, InChild([&] {
                   return Cli({"import", "--section", n, "--replace", ExportPath(c, selector)});
               }),
               peak);
    }
}

void Cases(benchmark::internal::Benchmark* b) {
    b->Args({0, 1})->Args({1, 5})->Args({2, 1})->Args({2, 5});
    b->ArgNames({"format", "section"})->Unit(benchmark::kMillisecond)->UseManualTime();
    b->Iterations(3);
}

BENCHMARK(BM_Export)->Apply(Cases);
BENCHMARK(BM_Import)->Apply(Cases);

} // namespace
} // namespace q415v

int main(int argc, char** argv) {
    // The installation profile's tables, a data folder of its own and no history versions
    // (each would keep a copy of the 16 MB section).
    const std::string data = std::filesystem::temp_directory_path() / "q415v-bench-data";
    const std::string profile = data + "/q415v.ini";
    std::filesystem::create_directories(data);
    std::ofstream(profile) << "[interface]\nhistoryversions=0\n";
    setenv("Q415V_PROFILE", profile.c_str(), 1);
    setenv("Q415V_DATA_DIR", data.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
