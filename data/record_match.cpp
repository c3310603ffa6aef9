#include "data/record_match.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace q415v {
namespace {

using Records = std::vector<std::string_view>;

// Beyond this many cells a gap is not matched by the full table but by unique anchors.
constexpr std::size_t kMaxTableCells = std::size_t{1} << 20;

struct Range {
    std::size_t oldBegin;
    std::size_t oldEnd;
    std::size_t newBegin;
    std::size_t newEnd;
};

void MatchRange(const Records& a, const Records& b, Range r, std::vector<RecordPair>& out);

// A longest common subsequence of the two ranges by the full table.
void MatchByTable(const Records& a, const Records& b, Range r, std::vector<RecordPair>& out) {
    const std::size_t n = r.oldEnd - r.oldBegin;
    const std::size_t m = r.newEnd - r.newBegin;
    std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[at(i, j)] = a[r.oldBegin + i] == b[r.newBegin + j]
                                   ? common[at(i + 1, j + 1)] + 1
                                   : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
        }
    }
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a[r.oldBegin + i] == b[r.newBegin + j]) {
            out.push_back({r.oldBegin + i, r.newBegin + j});
            ++i;
            ++j;
        } else if (common[at(i + 1, j)] >= common[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
}

// The records that occur once in each range, as pairs in old order.
std::vector<RecordPair> UniquePairs(const Records& a, const Records& b, Range r) {
    struct Seen {
        std::size_t oldCount = 0;
        std::size_t newCount = 0;
        std::size_t oldIndex = 0;
        std::size_t newIndex = 0;
    };
    std::unordered_map<std::string_view, Seen> seen;
    seen.reserve(r.oldEnd - r.oldBegin);
    for (std::size_t i = r.oldBegin; i < r.oldEnd; ++i) {
        Seen& s = seen[a[i]];
        ++s.oldCount;
        s.oldIndex = i;
    }
    for (std::size_t j = r.newBegin; j < r.newEnd; ++j) {
        if (const auto found = seen.find(b[j]); found != seen.end()) {
            ++found->second.newCount;
            found->second.newIndex = j;
        }
    }
    std::vector<RecordPair> pairs;
    for (std::size_t i = r.oldBegin; i < r.oldEnd; ++i) {
        const Seen& s = seen[a[i]];
        if (s.oldCount == 1 && s.newCount == 1) {
            pairs.push_back({i, s.newIndex});
        }
    }
    return pairs;
}

// The longest run of pairs whose new indexes rise (patience sorting).
std::vector<RecordPair> RisingPairs(const std::vector<RecordPair>& pairs) {
    std::vector<std::size_t> tails; // index into pairs of the last pair of each run length
    std::vector<long> previous(pairs.size(), -1);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto place = std::lower_bound(
            tails.begin(), tails.end(), pairs[k].newIndex,
            [&pairs](std::size_t t, std::size_t value) { return pairs[t].newIndex < value; });
        if (place != tails.begin()) {
            previous[k] = static_cast<long>(*(place - 1));
        }
        if (place == tails.end()) {
            tails.push_back(k);
        } else {
            *place = k;
        }
    }
    std::vector<RecordPair> run;
    for (long k = tails.empty() ? -1 : static_cast<long>(tails.back()); k >= 0; k = previous[k]) {
        run.push_back(pairs[static_cast<std::size_t>(k)]);
    }
    std::reverse(run.begin(), run.end());
    return run;
}

void MatchByAnchors(const Records& a, const Records& b, Range r, std::vector<RecordPair>& out) {
    const std::vector<RecordPair> anchors = RisingPairs(UniquePairs(a, b, r));
    std::size_t oldAt = r.oldBegin;
    std::size_t newAt = r.newBegin;
    for (const RecordPair& anchor : anchors) {
        MatchRange(a, b, {oldAt, anchor.oldIndex, newAt, anchor.newIndex}, out);
        out.push_back(anchor);
        oldAt = anchor.oldIndex + 1;
        newAt = anchor.newIndex + 1;
    }
    // Without an anchor the range stays unmatched rather than take the full table's memory.
    if (!anchors.empty()) {
        MatchRange(a, b, {oldAt, r.oldEnd, newAt, r.newEnd}, out);
    }
}

void MatchRange(const Records& a, const Records& b, Range r, std::vector<RecordPair>& out) {
    while (r.oldBegin < r.oldEnd && r.newBegin < r.newEnd && a[r.oldBegin] == b[r.newBegin]) {
        out.push_back({r.oldBegin++, r.newBegin++});
    }
    std::size_t common = 0;
    while (r.oldEnd - common > r.oldBegin && r.newEnd - common > r.newBegin &&
           a[r.oldEnd - common - 1] == b[r.newEnd - common - 1]) {
        ++common;
    }
    const Range middle{r.oldBegin, r.oldEnd - common, r.newBegin, r.newEnd - common};
    if (middle.oldBegin < middle.oldEnd && middle.newBegin < middle.newEnd) {
        const std::size_t cells =
            (middle.oldEnd - middle.oldBegin + 1) * (middle.newEnd - middle.newBegin + 1);
        if (cells <= kMaxTableCells) {
            MatchByTable(a, b, middle, out);
        } else {
            MatchByAnchors(a, b, middle, out);
        }
    }
    for (std::size_t k = common; k > 0; --k) {
        out.push_back({r.oldEnd - k, r.newEnd - k});
    }
}

Records Slice(const Records& records, std::size_t begin, std::size_t end) {
    return Records(records.begin() + static_cast<long>(begin),
                   records.begin() + static_cast<long>(end));
}

// Pairs the unmatched records of one gap that have the same key, in order. Records of other
// keys are not paired by place: a record deleted on one side and another added there would
// become a change, and so a conflict with a deletion on the other side.
void PairGap(const Range& gap, const Records& oldKeys, const Records& newKeys,
             std::vector<long>& pairing) {
    for (const RecordPair& pair : MatchEqualRecords(Slice(oldKeys, gap.oldBegin, gap.oldEnd),
                                                    Slice(newKeys, gap.newBegin, gap.newEnd))) {
        pairing[gap.oldBegin + pair.oldIndex] = static_cast<long>(gap.newBegin + pair.newIndex);
    }
}

} // namespace

std::vector<RecordPair> MatchEqualRecords(const Records& oldRecords, const Records& newRecords) {
    std::vector<RecordPair> pairs;
    MatchRange(oldRecords, newRecords, {0, oldRecords.size(), 0, newRecords.size()}, pairs);
    return pairs;
}

std::vector<long> PairRecords(const Records& oldRecords, const Records& newRecords,
                              const Records& oldKeys, const Records& newKeys) {
    std::vector<long> pairing(oldRecords.size(), -1);
    std::vector<RecordPair> equal = MatchEqualRecords(oldRecords, newRecords);
    equal.push_back({oldRecords.size(), newRecords.size()}); // the end closes the last gap
    std::size_t oldAt = 0;
    std::size_t newAt = 0;
    for (const RecordPair& pair : equal) {
        if (oldAt < pair.oldIndex && newAt < pair.newIndex) {
            PairGap({oldAt, pair.oldIndex, newAt, pair.newIndex}, oldKeys, newKeys, pairing);
        }
        if (pair.oldIndex < oldRecords.size()) {
            pairing[pair.oldIndex] = static_cast<long>(pair.newIndex);
        }
        oldAt = pair.oldIndex + 1;
        newAt = pair.newIndex + 1;
    }
    return pairing;
}

} // namespace q415v
