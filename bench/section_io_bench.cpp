// Load and save of section files from 300 records up to the largest file the format holds
// (65,535 records of 255 bytes), with the installation profile's code tables.
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tools/cli/cli.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace q415v {
namespace {

const DateLocale kLocale{"1", "1"};

// Field bytes of a record: capitals, Cyrillic capitals and a line break, 255 bytes in all.
std::string Text(std::size_t length, std::size_t seed) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t k = seed + i;
        text += k % 41 == 40 ? '\r'
                : k % 2      ? static_cast<char>('A' + k % 26)
                             : static_cast<char>(0xC0 + k % 32);
    }
    return text;
}

std::vector<std::string> Fields(int selector, std::size_t seed) {
    if (selector == 5) { // date, three times, one text of the rest
        return {"\x31\x35\x16\x28", "\x34\x6A", "\x21\x11", Text(255 - 1 - 5 - 10, seed),
                "\x34\x6A"};
    }
    const std::size_t n = SectionFieldCount(selector);
    const std::size_t textBytes = 255 - 1 - n;
    std::vector<std::string> fields;
    for (std::size_t j = 0; j < n; ++j) {
        fields.push_back(Text(textBytes / n + (j < textBytes % n ? 1 : 0), seed + j));
    }
    return fields;
}

std::string MakeFile(std::size_t count, int selector) {
    const std::string path =
        std::filesystem::temp_directory_path() /
        ("q415v-bench-" + std::to_string(count) + "-" + std::to_string(selector));
    const SectionHeader header =
        MakeSectionHeader(FileSectionCode(selector), static_cast<std::uint16_t>(count));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    for (std::size_t i = 0; i < count; ++i) {
        std::string record;
        AppendRecord(record, Fields(selector, i), SectionFieldCount(selector));
        out.write(record.data(), std::streamsize(record.size()));
    }
    return path;
}

void Report(benchmark::State& state, const std::string& path) {
    const auto size = static_cast<double>(std::filesystem::file_size(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t(size));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}

void BM_Load(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(1));
    const std::string path = MakeFile(static_cast<std::size_t>(state.range(0)), selector);
    RecordStore store;
    for (auto _ : state) {
        if (LoadSectionFileAt(path, selector, store, kLocale) != LoadResult::loaded) {
            state.SkipWithError("load failed");
        }
    }
    Report(state, path);
}

void BM_Save(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(1));
    const std::string path = MakeFile(static_cast<std::size_t>(state.range(0)), selector);
    RecordStore store;
    LoadSectionFileAt(path, selector, store, kLocale);
    for (auto _ : state) {
        if (!SaveSectionFileAt(path, selector, store, kLocale)) {
            state.SkipWithError("save failed");
        }
    }
    Report(state, path);
}

// What the editor does with a section: load it into an empty store, save it back.
void BM_LoadAndSave(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(1));
    const std::string path = MakeFile(static_cast<std::size_t>(state.range(0)), selector);
    for (auto _ : state) {
        RecordStore store;
        LoadSectionFileAt(path, selector, store, kLocale);
        if (!SaveSectionFileAt(path, selector, store, kLocale)) {
            state.SkipWithError("save failed");
        }
    }
    Report(state, path);
}

// Baseline: the whole file into memory with read() and nothing else.
std::string BareRead(const std::string& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    for (ssize_t n = 1; n > 0 && done < bytes.size(); done += static_cast<std::size_t>(n)) {
        n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            break;
        }
    }
    close(fd);
    return bytes;
}

// Baseline: the least a loader that keeps each field as a string does: read the file, walk the
// records by their length bytes and copy every field, up to its 0x00, into a string of a
// vector per record. No conversion, no checks.
std::vector<std::vector<std::string>> SplitLoop(const std::string& path) {
    const std::string bytes = BareRead(path);
    std::vector<std::vector<std::string>> records;
    records.reserve(65535);
    for (std::size_t at = kSectionHeaderSize; at < bytes.size();) {
        const std::size_t length = static_cast<unsigned char>(bytes[at]);
        std::string_view body(bytes.data() + at + 2, length - 1);
        std::vector<std::string>& fields = records.emplace_back();
        for (std::size_t cut; (cut = body.find(FieldSeparator)) != std::string_view::npos;) {
            fields.emplace_back(body.substr(0, cut));
            body.remove_prefix(cut + 1);
        }
        fields.emplace_back(body.substr(0, body.find('\0')));
        at += length + 1;
    }
    return records;
}

// Times work from the same state of the heap each time: what an earlier step freed is given
// back first, so that no step finds its pages already in place.
double SecondsOf(const std::function<void()>& work) {
    malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The load against the two baselines, the three measured in turns in each iteration; the
// iteration time is the load's. Also the heap the loaded store holds, against the file size.
void BM_LoadAgainstBaselines(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(1));
    const std::string path = MakeFile(static_cast<std::size_t>(state.range(0)), selector);
    std::vector<double> load;
    std::vector<double> bare;
    std::vector<double> split;
    double heap = 0;
    for (auto _ : state) {
        bare.push_back(SecondsOf([&] { benchmark::DoNotOptimize(BareRead(path)); }));
        split.push_back(SecondsOf([&] { benchmark::DoNotOptimize(SplitLoop(path)); }));
        const std::size_t before = mallinfo2().uordblks;
        RecordStore store;
        load.push_back(SecondsOf([&] { LoadSectionFileAt(path, selector, store, kLocale); }));
        heap = static_cast<double>(mallinfo2().uordblks - before);
        state.SetIterationTime(load.back());
    }
    const double size = static_cast<double>(std::filesystem::file_size(path));
    state.counters["load_ms"] = Median(load) * 1e3;
    state.counters["read_ms"] = Median(bare) * 1e3;
    state.counters["split_ms"] = Median(split) * 1e3;
    state.counters["x_read"] = Median(load) / Median(bare);
    state.counters["x_split"] = Median(load) / Median(split);
    state.counters["heap_x_file"] = heap / size;
}

// q415v-cli dump of the file against the minimal split loop, in turns. The output goes to
// /dev/null as it would to a pipe: a string stream would add its own growth, which the command
// line never pays.
void BM_DumpAgainstSplitLoop(benchmark::State& state) {
    const int selector = static_cast<int>(state.range(1));
    const std::string path = MakeFile(static_cast<std::size_t>(state.range(0)), selector);
    std::vector<double> dump;
    std::vector<double> split;
    for (auto _ : state) {
        split.push_back(SecondsOf([&] { benchmark::DoNotOptimize(SplitLoop(path)); }));
        std::ofstream out("/dev/null");
        std::ostringstream err;
        const std::vector<std::string> args = {"dump", "--section", std::to_string(selector), path};
        dump.push_back(SecondsOf([&] { cli::RunCli(args, out, err); }));
        state.SetIterationTime(dump.back());
    }
    state.counters["dump_ms"] = Median(dump) * 1e3;
    state.counters["split_ms"] = Median(split) * 1e3;
    state.counters["x_split"] = Median(dump) / Median(split);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({300, 1})->Args({65535, 1})->Args({300, 5})->Args({65535, 5});
    b->ArgNames({"records", "section"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadAgainstBaselines)
    ->Args({65535, 1})
    ->Args({65535, 5})
    ->ArgNames({"records", "section"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpAgainstSplitLoop)
    ->Args({65535, 1})
    ->Args({65535, 5})
    ->ArgNames({"records", "section"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_LoadAndSave)->Apply(Sizes);

} // namespace
} // namespace q415v

int main(int argc, char** argv) {
    // The installation profile's tables; no user profile of whoever runs it.
    setenv("Q415V_PROFILE", "/nonexistent/q415v-bench.ini", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
