/*
 * Checks MergeSections, a three-way merge of one section's raw records: the base from the last
 * sync, the device's list and the PC's list, resolved by a SyncPreference or by per-conflict
 * choices. Table cases pin exact results, report tests check per-side counts and conflict
 * contents, and limit tests check that refusals yield no records. Property tests run seeded random
 * edits through the merge, checking its rules over thousands of syncs and that a merged section
 * loads and saves byte-exact. Records are compared as whole byte strings, and the title before
 * 0xF0 pairs a changed record with its base.
 */
#include "data/raw_section.h"
#include "data/section_io.h"
#include "data/section_merge.h"
#include "tests/support/test_env.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace q415v {
namespace {

using Records = std::vector<std::string>;

// The selector passed to the merge and to load and save.
constexpr int kMemo = 3;

// A memo record as it follows its length byte: the per-record byte, title, 0xF0, body, 0x00.
std::string Memo(const std::string& title, const std::string& body = "X", char first = '\0') {
    // The per-record byte defaults to 0x00, the value a save writes, so these records survive a
    // save unchanged.
    return std::string(1, first) + title + "\xF0" + body + std::string(1, '\0');
}

struct MergeCase {
    const char* name;
    Records base;
    Records device;
    Records pc;
    SyncPreference preference;
    Records merged;
    std::size_t conflicts;
};

// Prints only the case name when a parameter is shown, instead of the raw bytes of every record.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeRules : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRules, GiveTheMergedSection) {
    const MergeCase& c = GetParam();
    const SectionMerge merge = MergeSections(kMemo, c.base, c.device, c.pc, c.preference);
    EXPECT_EQ(merge.status, MergeStatus::merged);
    EXPECT_EQ(merge.records, c.merged);
    EXPECT_EQ(merge.conflicts.size(), c.conflicts);
}

// A, B, C, X and Y all have different titles. B1 and B2 share B's title, so they count as changes
// of B rather than as an addition and a deletion.
const std::string A = Memo("A");
const std::string B = Memo("B");
const std::string C = Memo("C");
const std::string B1 = Memo("B", "DEVICE");
const std::string B2 = Memo("B", "PC");
const std::string X = Memo("X");
const std::string Y = Memo("Y");
constexpr SyncPreference kBoth = SyncPreference::keepBoth;

// Merged order follows the device's list. A PC addition goes after its preceding neighbour there
// (X after A gives C, A, X, B), first when it leads, and after device additions in the same spot.
// keepBoth puts the device version before the PC version. With the pc preference, the PC's
// deletion beats the device's change. A device record differing only in its per-record byte is
// unchanged, and the PC's bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    Sync, MergeRules,
    ::testing::Values(
        MergeCase{"addedOnEachSide", {A}, {A, X}, {A, Y}, kBoth, {A, X, Y}, 0},
        MergeCase{"addedAlikeOnce", {A}, {X, A}, {A, X}, kBoth, {X, A}, 0},
        MergeCase{"deletedOnTheDevice", {A, B, C}, {A, C}, {A, B, C}, kBoth, {A, C}, 0},
        MergeCase{"deletedOnThePc", {A, B, C}, {A, B, C}, {A, C}, kBoth, {A, C}, 0},
        MergeCase{"changedOnTheDevice", {A, B}, {A, B1}, {A, B}, kBoth, {A, B1}, 0},
        MergeCase{"changedOnThePc", {A, B}, {A, B}, {A, B2}, kBoth, {A, B2}, 0},
        MergeCase{"changedAlikeOnce", {A, B}, {A, B1}, {A, B1}, kBoth, {A, B1}, 0},
        MergeCase{"conflictKeepsBoth", {A, B}, {A, B1}, {A, B2}, kBoth, {A, B1, B2}, 1},
        MergeCase{"conflictPreferPc", {A, B}, {A, B1}, {A, B2}, SyncPreference::pc, {A, B2}, 1},
        MergeCase{
            "conflictPreferDevice", {A, B}, {A, B1}, {A, B2}, SyncPreference::device, {A, B1}, 1},
        MergeCase{
            "deletedOnDeviceChangedOnPc", {A, B, C}, {A, C}, {A, B2, C}, kBoth, {A, B2, C}, 1},
        MergeCase{"changedOnDeviceDeletedOnPc", {A, B}, {A, B1}, {A}, kBoth, {A, B1}, 1},
        MergeCase{
            "deletedVersusChangedPreferDeletion", {A, B}, {A, B1}, {A}, SyncPreference::pc, {A}, 1},
        MergeCase{"noBaseTakesEqualRecordsOnce", {}, {A, B}, {B, C}, kBoth, {A, B, C}, 0},
        MergeCase{"pcAdditionFollowsItsNeighbourInTheDevicesOrder",
                  {A, B, C},
                  {C, A, B},
                  {A, X, B, C},
                  kBoth,
                  {C, A, X, B},
                  0},
        MergeCase{"pcAdditionBeforeEverything", {A}, {A}, {Y, A}, kBoth, {Y, A}, 0},
        MergeCase{
            "pcAdditionAfterTheDevicesAdditionsThere", {A}, {X, A}, {Y, A}, kBoth, {X, Y, A}, 0},
        MergeCase{
            "changedRecordPairedByItsName", {A, B, C}, {B1, C}, {A, B2, C}, kBoth, {B1, B2, C}, 1},
        MergeCase{
            "theSameRecordKeepsThePcsBytes", {A}, {Memo("A", "X", '\x07')}, {A}, kBoth, {A}, 0}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MergeReport, CountsEachSideAndNamesEachConflictWithBothVersions) {
    // Both sides changed B into different versions: one conflict. A and C were each deleted on one
    // side and untouched on the other, so both go.
    const SectionMerge merge =
        MergeSections(kMemo, {A, B, C}, {A, B1, X}, {B2, C, Y}, SyncPreference::keepBoth);
    // The device deleted C and added X, the PC deleted A and added Y.
    EXPECT_EQ(merge.device.added, 1u);
    EXPECT_EQ(merge.device.changed, 1u);
    EXPECT_EQ(merge.device.deleted, 1u);
    EXPECT_EQ(merge.pc.added, 1u);
    EXPECT_EQ(merge.pc.changed, 1u);
    EXPECT_EQ(merge.pc.deleted, 1u);
    ASSERT_EQ(merge.conflicts.size(), 1u);
    EXPECT_EQ(merge.conflicts[0].base, B);
    EXPECT_EQ(merge.conflicts[0].device, B1);
    EXPECT_EQ(merge.conflicts[0].pc, B2);
    // keepBoth leaves B1 and B2 in B's place, followed by the device addition X and then the PC
    // addition Y.
    EXPECT_EQ(merge.records, (Records{B1, B2, X, Y}));
}

TEST(MergeReport, EachConflictTakesItsOwnChoice) {
    const std::string C1 = Memo("C", "DEVICE");
    const std::string C2 = Memo("C", "PC");
    // Choices are taken in conflict order: B takes the device version and C the PC version, and
    // the keepBoth default is used for neither.
    const SectionMerge merge =
        MergeSections(kMemo, {A, B, C}, {A, B1, C1}, {A, B2, C2}, SyncPreference::keepBoth,
                      {SyncPreference::device, SyncPreference::pc});
    EXPECT_EQ(merge.records, (Records{A, B1, C2}));
    EXPECT_EQ(merge.conflicts.size(), 2u);
}

TEST(MergeLimits, AMergeBeyondTheRecordLimitChangesNothing) {
    Records device;
    for (std::size_t i = 0; i < kMaxRecordCount; ++i) {
        device.push_back(Memo("D" + std::to_string(i)));
    }
    // 65535 device records plus the PC's X would make 65536, one more than a header count can
    // hold. Nothing is returned.
    const SectionMerge merge = MergeSections(kMemo, {}, device, {X}, SyncPreference::keepBoth);
    EXPECT_EQ(merge.status, MergeStatus::tooManyRecords);
    EXPECT_TRUE(merge.records.empty());
    device.pop_back();
    EXPECT_EQ(MergeSections(kMemo, {}, device, {X}, SyncPreference::keepBoth).status,
              MergeStatus::merged);
}

TEST(MergeLimits, ARecordBeyondItsLengthByteChangesNothing) {
    // Its per-record byte, 254 letters, separator, body and terminator add up to 258 bytes, more
    // than one length byte can count.
    const std::string tooLong = Memo(std::string(254, 'L'));
    const SectionMerge merge =
        MergeSections(kMemo, {}, {A}, {A, tooLong}, SyncPreference::keepBoth);
    EXPECT_EQ(merge.status, MergeStatus::recordTooLong);
    // The index refers to the record's place in the PC's list.
    EXPECT_EQ(merge.record, 1u);
    EXPECT_TRUE(merge.records.empty());
}

// Random sections and random edits on both sides, with what each side did to each base
// record, so that the merge can be held to the rules.
class RandomSync {
public:
    // With keysStay, titles are K<i> and N<n> and never repeat, so pairing by title is exact.
    // Without it, titles come from a tiny alphabet so that collisions occur.
    explicit RandomSync(unsigned seed, bool keysStay) : m_random(seed), m_keysStay(keysStay) {}

    enum class Edit { keep, change, remove };

    // edits and changed are indexed by base position. records is the side's edited list and added
    // holds its new records.
    struct Side {
        Records records;
        std::vector<Edit> edits;          // per base record
        std::vector<std::string> changed; // per base record, the changed version
        Records added;
    };

    Records Base() {
        Records base;
        // Zero to twelve records, so empty bases occur too.
        const std::size_t count = Pick(0, 12);
        for (std::size_t i = 0; i < count; ++i) {
            base.push_back(Memo(m_keysStay ? "K" + std::to_string(i) : Text(1), Text(2)));
        }
        return base;
    }

    Side EditedFrom(const Records& base, const char* tag) {
        Side side;
        for (const std::string& record : base) {
            const std::size_t roll = Pick(0, 9);
            // Rolls 0–5 keep the record, 6–7 change it and 8–9 remove it, giving 60%, 20% and 20%.
            const Edit edit = roll < 6 ? Edit::keep : roll < 8 ? Edit::change : Edit::remove;
            side.edits.push_back(edit);
            // An empty entry for records not changed keeps the vector aligned with base.
            side.changed.push_back(edit == Edit::change ? Changed(record, tag) : "");
            if (edit != Edit::remove) {
                side.records.push_back(edit == Edit::change ? side.changed.back() : record);
            }
        }
        // Zero to three additions, each at a random position up to and including the end. m_fresh
        // is shared by both sides, so N titles never repeat across them.
        for (std::size_t n = Pick(0, 3); n > 0; --n) {
            const std::string added =
                Memo(m_keysStay ? "N" + std::to_string(m_fresh++) : Text(1), Text(2));
            side.added.push_back(added);
            side.records.insert(
                side.records.begin() + static_cast<long>(Pick(0, side.records.size())), added);
        }
        return side;
    }

private:
    std::size_t Pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(m_random);
    }
    // A few letters of a small alphabet, so that equal records and keys turn up.
    std::string Text(std::size_t maxLength) {
        std::string text;
        for (std::size_t n = Pick(0, maxLength); n > 0; --n) {
            // Letters are drawn only from A, B and C.
            text.push_back(static_cast<char>('A' + Pick(0, 2)));
        }
        return text;
    }
    std::string Changed(const std::string& record, const char* tag) {
        // The title runs from after the per-record byte up to the first 0xF0. The tag starts the
        // new body, so device and PC changes of a record always differ.
        const std::string title = record.substr(1, record.find('\xF0') - 1);
        return Memo(m_keysStay || Pick(0, 1) == 0 ? title : Text(1), tag + Text(3));
    }

    std::mt19937 m_random;
    bool m_keysStay;
    unsigned m_fresh = 0;
};

bool Holds(const Records& records, const std::string& record) {
    return std::find(records.begin(), records.end(), record) != records.end();
}

// Committed seeds: every run checks the same few thousand syncs.
constexpr unsigned kFirstSeed = 1000;
constexpr unsigned kCases = 3000;

TEST(MergeProperties, OneSideUnchangedGivesTheOtherSide) {
    // Even seeds keep titles unique and odd seeds let them collide.
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        RandomSync sync(seed, seed % 2 == 0);
        const Records base = sync.Base();
        const Records edited = sync.EditedFrom(base, "E").records;
        for (const SyncPreference preference :
             {SyncPreference::keepBoth, SyncPreference::pc, SyncPreference::device}) {
            // When one side matches the base, or both sides made the same edits, the result must
            // be that edited list under every preference.
            EXPECT_EQ(MergeSections(kMemo, base, edited, base, preference).records, edited)
                << "device edited, seed " << seed;
            EXPECT_EQ(MergeSections(kMemo, base, base, edited, preference).records, edited)
                << "pc edited, seed " << seed;
            EXPECT_EQ(MergeSections(kMemo, base, edited, edited, preference).records, edited)
                << "both alike, seed " << seed;
        }
    }
}

TEST(MergeProperties, NoOneSideChangeIsLostAndEveryTwoSideChangeIsAConflict) {
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        // Unique titles, so each changed record pairs with the base record the edit came from.
        RandomSync sync(seed, true);
        const Records base = sync.Base();
        const RandomSync::Side device = sync.EditedFrom(base, "D");
        const RandomSync::Side pc = sync.EditedFrom(base, "P");
        const SectionMerge merge =
            MergeSections(kMemo, base, device.records, pc.records, SyncPreference::keepBoth);
        std::size_t conflicts = 0;
        for (std::size_t b = 0; b < base.size(); ++b) {
            using Edit = RandomSync::Edit;
            const Edit d = device.edits[b];
            const Edit p = pc.edits[b];
            if (d == Edit::change) {
                EXPECT_TRUE(Holds(merge.records, device.changed[b])) << "seed " << seed;
            }
            if (p == Edit::change) {
                EXPECT_TRUE(Holds(merge.records, pc.changed[b])) << "seed " << seed;
            }
            // Removed on one side and untouched on the other, the record must be deleted.
            if ((d == Edit::keep && p == Edit::remove) || (d == Edit::remove && p == Edit::keep)) {
                EXPECT_FALSE(Holds(merge.records, base[b])) << "seed " << seed;
            }
            // A conflict is a base record changed on one side and changed or removed on the other.
            // When both sides change it, it counts once.
            conflicts +=
                (d == Edit::change && p != Edit::keep) || (p == Edit::change && d != Edit::keep)
                    ? 1
                    : 0;
        }
        for (const std::string& added : device.added) {
            EXPECT_TRUE(Holds(merge.records, added)) << "seed " << seed;
        }
        for (const std::string& added : pc.added) {
            EXPECT_TRUE(Holds(merge.records, added)) << "seed " << seed;
        }
        EXPECT_EQ(merge.conflicts.size(), conflicts) << "seed " << seed;
    }
}

TEST(MergeProperties, TheMergedFileLoadsAndSavesByteExact) {
    const std::string dir = test::ScratchDir() + "/merge";
    std::filesystem::create_directories(dir);
    const DateLocale locale;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + 100; ++seed) {
        // Colliding titles stress the pairing, and the merge's output must still encode and load.
        RandomSync sync(seed, false);
        const Records base = sync.Base();
        const SectionMerge merge =
            MergeSections(kMemo, base, sync.EditedFrom(base, "D").records,
                          sync.EditedFrom(base, "P").records, SyncPreference::keepBoth);
        // Writes the header code one below the selector, matching the file naming.
        const std::string bytes = RawSectionBytes({kMemo - 1, merge.records});
        RawSection parsed;
        ASSERT_EQ(ParseRawSection(bytes, parsed), RawSectionRead::whole);
        EXPECT_EQ(parsed.records, merge.records);
        test::WriteFileBytes(dir + "/merged", bytes);
        RecordStore store;
        ASSERT_EQ(LoadSectionFileAt(dir + "/merged", kMemo, store, locale), LoadResult::loaded);
        // Loading decodes and saving re-encodes the records with the default locale. The bytes
        // must match exactly, so the merge may only produce records a load and save reproduce.
        ASSERT_TRUE(SaveSectionFileAt(dir + "/saved", kMemo, store, locale));
        EXPECT_EQ(test::ReadFileBytes(dir + "/saved"), bytes) << "seed " << seed;
    }
}

} // namespace
} // namespace q415v
