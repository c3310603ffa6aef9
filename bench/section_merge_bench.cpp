// The merge of a sync at the largest section the format holds: 65,535 records of 255 bytes in
// the base, 1 % of them edited on each side: on the device changed, deleted and added (65,535
// records), on the PC changed and deleted, so that the merge stays within the record limit.
#include "data/section_file.h"
#include "data/section_merge.h"

#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

namespace q415v {
namespace {

constexpr std::size_t kRecords = kMaxRecordCount;
constexpr int kPhoneBook = 1;

// A telephone book record of 255 bytes whose name (its key) is unique to seed.
std::string Record(std::size_t seed, char fill) {
    std::string fields = "NAME " + std::to_string(seed);
    for (int field = 1; field < 5; ++field) {
        fields += '\xF0';
        fields += std::string(field == 4 ? 0 : 60, static_cast<char>(fill + field));
    }
    fields.resize(254 - 1, fill);
    return std::string(1, '\0') + fields + std::string(1, '\0');
}

enum class EditMix {
    changeDeleteAdd, // two changes for each deletion and each addition: the count stays
    changeDelete,    // one change for each deletion
    deleteOnly,
};

// The base with a share of its records edited. A changed record keeps its name, a deleted one
// is gone, an added one has a name of its own.
std::vector<std::string> Edited(const std::vector<std::string>& base, double share, EditMix mix,
                                unsigned seed) {
    std::vector<std::string> edited = base;
    std::mt19937 random(seed);
    const auto edits = static_cast<std::size_t>(static_cast<double>(base.size()) * share);
    for (std::size_t i = 0; i < edits; ++i) {
        const std::size_t at =
            std::uniform_int_distribution<std::size_t>(0, edited.size() - 1)(random);
        const std::size_t kind = mix == EditMix::deleteOnly     ? 1
                                 : mix == EditMix::changeDelete ? i % 2
                                                                : i % 4 / 2 * (1 + i % 2);
        if (kind == 0) {
            const std::size_t name = edited[at].find('\xF0');
            edited[at].replace(name + 1, 10, std::string(10, static_cast<char>('a' + seed)));
        } else if (kind == 1) {
            edited.erase(edited.begin() + static_cast<long>(at));
        } else {
            edited.insert(edited.begin() + static_cast<long>(at), Record(kRecords * seed + i, 'N'));
        }
    }
    return edited;
}

void Report(benchmark::State& state, const std::vector<std::string>& device,
            const std::vector<std::string>& pc, const SectionMerge& merge) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["device"] = static_cast<double>(device.size());
    state.counters["pc"] = static_cast<double>(pc.size());
    state.counters["merged"] = static_cast<double>(merge.records.size());
    state.counters["conflicts"] = static_cast<double>(merge.conflicts.size());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}

void BM_MergeOnePercentEachSide(benchmark::State& state) {
    std::vector<std::string> base;
    for (std::size_t i = 0; i < kRecords; ++i) {
        base.push_back(Record(i, 'A'));
    }
    const std::vector<std::string> device = Edited(base, 0.01, EditMix::changeDeleteAdd, 1);
    const std::vector<std::string> pc = Edited(base, 0.01, EditMix::changeDelete, 2);
    SectionMerge merge;
    for (auto _ : state) {
        merge = MergeSections(kPhoneBook, base, device, pc, SyncPreference::keepBoth);
        benchmark::DoNotOptimize(merge.records.data());
    }
    Report(state, device, pc, merge);
}

// A first sync (no base) of a device section and an older copy on the PC that lacks 1 % of it.
void BM_MergeWithoutBase(benchmark::State& state) {
    std::vector<std::string> device;
    for (std::size_t i = 0; i < kRecords; ++i) {
        device.push_back(Record(i, 'A'));
    }
    const std::vector<std::string> pc = Edited(device, 0.01, EditMix::deleteOnly, 2);
    SectionMerge merge;
    for (auto _ : state) {
        merge = MergeSections(kPhoneBook, {}, device, pc, SyncPreference::keepBoth);
        benchmark::DoNotOptimize(merge.records.data());
    }
    Report(state, device, pc, merge);
}

BENCHMARK(BM_MergeOnePercentEachSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWithoutBase)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace q415v

BENCHMARK_MAIN();
