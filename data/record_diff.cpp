/*
 * Computes the record differences between two FieldList lists. DiffRecords first trims the records
 * both lists share at the start and the end. It then takes MatchedSteps, a longest common
 * subsequence table, when the middle is small enough, and PositionalSteps otherwise. Both produce
 * keep, remove and add steps. CollectChanges walks those steps from the trimmed start and turns
 * each run between kept records into changes, removals and additions, with indexes into the full
 * lists.
 */
#include "data/record_diff.h"

#include <algorithm>
#include <cstdint>

namespace q415v {
namespace {

// Beyond this many cells the matching table would take too much memory; such lists are
// compared by position.
constexpr std::size_t kMaxTableCells = std::size_t{1} << 24;

// One move of the edit script: keep advances both lists, remove advances only the old list, and
// add advances only the new list.
enum class Step { keep, remove, add };

bool Same(const FieldList& a, const FieldList& b) {
    return a.SameFields(b);
}

// The steps that turn old[begin, oldEnd) into new[begin, newEnd) by a longest common
// subsequence.
std::vector<Step> MatchedSteps(const std::vector<FieldList>& oldRecords,
                               const std::vector<FieldList>& newRecords, std::size_t begin,
                               std::size_t oldEnd, std::size_t newEnd) {
    const std::size_t n = oldEnd - begin;
    const std::size_t m = newEnd - begin;
    // common[i][j]: length of the longest common subsequence of old[i..] and new[j..].
    std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
    // Row-major index into the (n+1) by (m+1) table. Row n and column m stay 0 as the empty-suffix
    // base.
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            // The table is filled from the back so the cells below and to the right are ready
            // before each cell needs them.
            common[at(i, j)] = Same(oldRecords[begin + i], newRecords[begin + j])
                                   ? common[at(i + 1, j + 1)] + 1
                                   : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
        }
    }
    std::vector<Step> steps;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && Same(oldRecords[begin + i], newRecords[begin + j])) {
            steps.push_back(Step::keep);
            ++i;
            ++j;
        } else if (j < m && (i == n || common[at(i, j + 1)] >= common[at(i + 1, j)])) {
            steps.push_back(Step::add);
            ++j;
        } else {
            steps.push_back(Step::remove);
            ++i;
        }
    }
    return steps;
}

// Position by position: differing records change, the longer list's rest is added or removed.
std::vector<Step> PositionalSteps(const std::vector<FieldList>& oldRecords,
                                  const std::vector<FieldList>& newRecords, std::size_t begin,
                                  std::size_t oldEnd, std::size_t newEnd) {
    std::vector<Step> steps;
    std::size_t i = begin;
    std::size_t j = begin;
    // Each differing position becomes remove then add, which CollectChanges pairs into a change at
    // that position.
    for (; i < oldEnd && j < newEnd; ++i, ++j) {
        if (Same(oldRecords[i], newRecords[j])) {
            steps.push_back(Step::keep);
        } else {
            steps.push_back(Step::remove);
            steps.push_back(Step::add);
        }
    }
    // The loop left i or j short of its end, and those counts fill the rest as removals and
    // additions.
    steps.insert(steps.end(), oldEnd - i, Step::remove);
    steps.insert(steps.end(), newEnd - j, Step::add);
    return steps;
}

// Turns steps into changes; the removals and additions between two kept records pair up as
// changes, the rest stay removals or additions.
void CollectChanges(const std::vector<Step>& steps, std::size_t oldIndex, std::size_t newIndex,
                    std::vector<RecordChange>& changes) {
    std::size_t k = 0;
    while (k < steps.size()) {
        if (steps[k] == Step::keep) {
            ++oldIndex;
            ++newIndex;
            ++k;
            continue;
        }
        // The removals and additions are counted across the whole run up to the next keep,
        // whatever order they come in.
        std::size_t removed = 0;
        std::size_t added = 0;
        for (; k < steps.size() && steps[k] != Step::keep; ++k) {
            (steps[k] == Step::remove ? removed : added) += 1;
        }
        const std::size_t paired = std::min(removed, added);
        for (std::size_t p = 0; p < paired; ++p) {
            changes.push_back({RecordChangeKind::changed, oldIndex + p, newIndex + p});
        }
        for (std::size_t p = paired; p < removed; ++p) {
            // A leftover removal's newIndex points just past the paired records. For example, 3
            // removals and 1 addition at old 5 and new 5 give changed (5,5), then removed (6,6)
            // and (7,6).
            changes.push_back({RecordChangeKind::removed, oldIndex + p, newIndex + paired});
        }
        for (std::size_t p = paired; p < added; ++p) {
            // Unpaired additions carry the old index just past every removal of the run.
            changes.push_back({RecordChangeKind::added, oldIndex + removed, newIndex + p});
        }
        oldIndex += removed;
        newIndex += added;
    }
}

} // namespace

std::vector<RecordChange> DiffRecords(const std::vector<FieldList>& oldRecords,
                                      const std::vector<FieldList>& newRecords) {
    std::size_t begin = 0;
    while (begin < oldRecords.size() && begin < newRecords.size() &&
           Same(oldRecords[begin], newRecords[begin])) {
        ++begin;
    }
    std::size_t oldEnd = oldRecords.size();
    std::size_t newEnd = newRecords.size();
    // The begin bounds keep the suffix trim from overlapping the prefix. With old [A,A] and new
    // [A], begin becomes 1 and trimming stops at once, which leaves one removal at old index 1.
    while (oldEnd > begin && newEnd > begin &&
           Same(oldRecords[oldEnd - 1], newRecords[newEnd - 1])) {
        --oldEnd;
        --newEnd;
    }
    // The count includes the extra row and column. At the 1<<24 limit the uint32 table takes 64
    // MiB.
    const std::size_t cells = (oldEnd - begin + 1) * (newEnd - begin + 1);
    const std::vector<Step> steps =
        cells <= kMaxTableCells ? MatchedSteps(oldRecords, newRecords, begin, oldEnd, newEnd)
                                : PositionalSteps(oldRecords, newRecords, begin, oldEnd, newEnd);
    std::vector<RecordChange> changes;
    // Both indexes start at begin because the trimmed prefix is identical in both lists.
    CollectChanges(steps, begin, begin, changes);
    return changes;
}

} // namespace q415v
