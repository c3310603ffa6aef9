#pragma once

#include <string_view>
#include <vector>

namespace q415v {

// Record matching without record ids: which records of an old and a new list of a section are
// the same record. Neither list is reordered, so matches never cross.

// Pairs of indexes into the two lists, in order.
struct RecordPair {
    std::size_t oldIndex;
    std::size_t newIndex;
};

// The records with equal bytes that both lists keep in the same order: a longest common
// subsequence where the lists are short; long lists are first anchored on the records that
// occur once in each, in order, and matched between those anchors.
std::vector<RecordPair> MatchEqualRecords(const std::vector<std::string_view>& oldRecords,
                                          const std::vector<std::string_view>& newRecords);

// For each old record the index of the same record in the new list, or -1 where it is gone.
// Records with equal bytes match first; then, between two such matches (at the place where it
// stood, in the spirit of the record diff), a changed record is paired with the one of the
// same key, in order. A record whose key changed counts as deleted and another one added.
std::vector<long> PairRecords(const std::vector<std::string_view>& oldRecords,
                              const std::vector<std::string_view>& newRecords,
                              const std::vector<std::string_view>& oldKeys,
                              const std::vector<std::string_view>& newKeys);

} // namespace q415v
