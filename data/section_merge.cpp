/*
 * Merges three lists of one section's records, a common base and the device's and the PC's
 * versions of it, into one list. Each side is paired with the base by PairRecords, which tells,
 * for every record, whether it was added, changed or kept, and for every base record whether it
 * was deleted. The result follows device order, with records that only the PC holds placed after
 * the device record they follow on the PC. Differing changes on both sides, or a change against a
 * deletion, become conflicts settled by the caller's choices in order, then the default
 * preference. The result is finally checked against the file limits.
 */
#include "data/section_merge.h"

#include "data/record_key.h"
#include "data/record_match.h"
#include "data/section_file.h"

#include <string_view>

namespace q415v {
namespace {

using Records = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// Marks an index with no partner in fromBase, toBase and the pairing maps.
constexpr long kNone = -1;

// The body: everything after the per-record byte.
std::string_view Body(const std::string& record) {
    // An empty record yields an empty body instead of failing in substr. Sides compare bodies, so
    // records that differ only in their first byte count as unchanged.
    return record.empty() ? std::string_view() : std::string_view(record).substr(1);
}

Views Bodies(const Records& records) {
    Views views;
    views.reserve(records.size());
    for (const std::string& record : records) {
        views.push_back(Body(record));
    }
    return views;
}

// A side's records and how they pair with the base's.
struct Side {
    const Records& records;
    Views bodies;
    std::vector<std::string> keys;
    std::vector<long> fromBase; // for each base record its record here, or kNone
    std::vector<long> toBase;   // for each record here its base record, or kNone

    // bodies are views into list's strings and keys are computed from them in record order, so
    // list must outlive the Side.
    Side(const Records& list, int selector) : records(list), bodies(Bodies(list)) {
        keys.reserve(list.size());
        for (const std::string_view body : bodies) {
            keys.push_back(RecordKey(selector, body));
        }
    }

    // toBase inverts fromBase: a record here paired with base record b gets toBase equal to b.
    void PairWith(const Side& base) {
        fromBase = PairRecords(base.bodies, bodies, Views(base.keys.begin(), base.keys.end()),
                               Views(keys.begin(), keys.end()));
        toBase.assign(records.size(), kNone);
        for (std::size_t b = 0; b < fromBase.size(); ++b) {
            if (fromBase[b] != kNone) {
                toBase[static_cast<std::size_t>(fromBase[b])] = static_cast<long>(b);
            }
        }
    }

    // Only for a record paired with the base: toBase[index] must not be kNone.
    bool Changed(std::size_t index, const Side& base) const {
        return bodies[index] != base.bodies[static_cast<std::size_t>(toBase[index])];
    }

    SideChanges Count(const Side& base) const {
        SideChanges counts;
        for (std::size_t i = 0; i < records.size(); ++i) {
            counts.added += toBase[i] == kNone ? 1 : 0;
            counts.changed += toBase[i] != kNone && Changed(i, base) ? 1 : 0;
        }
        for (const long here : fromBase) {
            counts.deleted += here == kNone ? 1 : 0;
        }
        return counts;
    }
};

// The records that each side added, paired where both added the same bytes.
std::vector<long> PairAdditions(const Side& device, const Side& pc) {
    // Only records added on each side take part. The index lists map positions in these sublists
    // back to the full lists, so pair.oldIndex picks a device addition and pair.newIndex a PC
    // addition.
    std::vector<std::size_t> deviceAdded;
    std::vector<std::size_t> pcAdded;
    Views deviceBodies;
    Views pcBodies;
    for (std::size_t i = 0; i < device.records.size(); ++i) {
        if (device.toBase[i] == kNone) {
            deviceAdded.push_back(i);
            deviceBodies.push_back(device.bodies[i]);
        }
    }
    for (std::size_t i = 0; i < pc.records.size(); ++i) {
        if (pc.toBase[i] == kNone) {
            pcAdded.push_back(i);
            pcBodies.push_back(pc.bodies[i]);
        }
    }
    // Entries other than paired additions stay kNone here; PlacePcRecords fills in the base-paired
    // ones.
    std::vector<long> pcToDevice(pc.records.size(), kNone);
    for (const RecordPair& pair : MatchEqualRecords(deviceBodies, pcBodies)) {
        pcToDevice[pcAdded[pair.newIndex]] = static_cast<long>(deviceAdded[pair.oldIndex]);
    }
    return pcToDevice;
}

class Merger {
public:
    Merger(int selector, const Records& base, const Records& device, const Records& pc,
           SyncPreference preference, const std::vector<SyncPreference>& choices)
        : m_base(base, selector), m_device(device, selector), m_pc(pc, selector),
          m_preference(preference), m_choices(choices) {
        m_device.PairWith(m_base);
        m_pc.PairWith(m_base);
    }

    SectionMerge Run() {
        m_result.device = m_device.Count(m_base);
        m_result.pc = m_pc.Count(m_base);
        // The output holds the PC-only records of slot 0, then each device record followed by the
        // PC-only records of its slot.
        const std::vector<long> pcToDevice = PlacePcRecords();
        for (const std::size_t p : m_after[0]) {
            TakePcOnlyRecord(p);
        }
        for (std::size_t d = 0; d < m_device.records.size(); ++d) {
            TakeDeviceRecord(d, pcToDevice);
            for (const std::size_t p : m_after[d + 1]) {
                TakePcOnlyRecord(p);
            }
        }
        CheckLimits();
        // Moving m_result out gives the result once.
        return std::move(m_result);
    }

private:
    // For each PC record its device record, or kNone; fills m_after with the PC records that
    // the device lacks, after the device record that they follow (slot 0: before the first).
    std::vector<long> PlacePcRecords() {
        std::vector<long> pcToDevice = PairAdditions(m_device, m_pc);
        for (std::size_t p = 0; p < m_pc.records.size(); ++p) {
            // A PC record paired with base record b maps to the device record paired with b. That
            // is kNone when the device deleted it, so such records are placed like additions and
            // decided in TakePcOnlyRecord.
            if (const long b = m_pc.toBase[p]; b != kNone) {
                pcToDevice[p] = m_device.fromBase[static_cast<std::size_t>(b)];
            }
        }
        std::vector<bool> onPc(m_device.records.size(), false);
        for (const long d : pcToDevice) {
            if (d != kNone) {
                onPc[static_cast<std::size_t>(d)] = true;
            }
        }
        // Past the device's own records that follow the neighbour too, so that what both
        // sides added at the same place keeps the device's first.
        const auto slotAfter = [&onPc](std::size_t slot) {
            while (slot < onPc.size() && !onPc[slot]) {
                ++slot;
            }
            return slot;
        };
        // Slot s holds the PC records that go after device record s - 1.
        m_after.assign(m_device.records.size() + 1, {});
        std::size_t slot = slotAfter(0);
        for (std::size_t p = 0; p < m_pc.records.size(); ++p) {
            if (pcToDevice[p] != kNone) {
                slot = slotAfter(static_cast<std::size_t>(pcToDevice[p]) + 1);
            } else {
                m_after[slot].push_back(p);
            }
        }
        return pcToDevice;
    }

    void Emit(const std::string& record) { m_result.records.push_back(record); }

    void TakeDeviceRecord(std::size_t d, const std::vector<long>& pcToDevice) {
        const std::string& device = m_device.records[d];
        const long b = m_device.toBase[d];
        if (b == kNone) {
            // Added on the device; the PC's bytes where it added the same.
            const long p = FindPcOf(d, pcToDevice);
            Emit(p != kNone ? m_pc.records[static_cast<std::size_t>(p)] : device);
            return;
        }
        const bool deviceChanged = m_device.Changed(d, m_base);
        const long p = m_pc.fromBase[static_cast<std::size_t>(b)];
        // The PC deleted it: an unchanged record stays deleted, and a changed one is a conflict
        // with no PC side.
        if (p == kNone) {
            if (deviceChanged) {
                Conflict(static_cast<std::size_t>(b), &device, nullptr);
            }
            return;
        }
        const std::string& pc = m_pc.records[static_cast<std::size_t>(p)];
        const bool pcChanged = m_pc.Changed(static_cast<std::size_t>(p), m_base);
        // The device's record goes out only when the device alone changed it. The PC's goes out
        // otherwise, including when neither side changed and when both made the same body, which
        // is counted.
        if (!deviceChanged || !pcChanged || m_device.bodies[d] == Body(pc)) {
            m_result.changedAlike += deviceChanged && pcChanged ? 1 : 0;
            Emit(deviceChanged && !pcChanged ? device : pc);
            return;
        }
        Conflict(static_cast<std::size_t>(b), &device, &pc);
    }

    // A PC record that only the PC holds: an addition, or a record the device deleted.
    void TakePcOnlyRecord(std::size_t p) {
        const long b = m_pc.toBase[p];
        // Dropped when unchanged, because the device deleted it; a PC change against that deletion
        // is a conflict.
        if (b == kNone) {
            Emit(m_pc.records[p]);
        } else if (m_pc.Changed(p, m_base)) {
            Conflict(static_cast<std::size_t>(b), nullptr, &m_pc.records[p]);
        }
    }

    void Conflict(std::size_t b, const std::string* device, const std::string* pc) {
        SyncConflict conflict{m_base.records[b], std::nullopt, std::nullopt};
        const std::size_t k = m_result.conflicts.size();
        // The k-th conflict takes the k-th entry of m_choices, so choices follow the order in
        // which conflicts arise; past their end, the default preference applies.
        const SyncPreference choice = k < m_choices.size() ? m_choices[k] : m_preference;
        // Choosing pc drops the device record, and choosing device drops the PC record; any other
        // choice keeps both, device first. When one side is absent, choosing it emits nothing, so
        // that side's deletion holds.
        if (device != nullptr) {
            conflict.device = *device;
            if (choice != SyncPreference::pc) {
                Emit(*device);
            }
        }
        if (pc != nullptr) {
            conflict.pc = *pc;
            if (choice != SyncPreference::device) {
                Emit(*pc);
            }
        }
        m_result.conflicts.push_back(std::move(conflict));
    }

    long FindPcOf(std::size_t d, const std::vector<long>& pcToDevice) {
        // Built on first use. Only PC additions are entered, so a device addition finds the PC
        // addition with the same body and never a base-paired record.
        if (m_deviceToPc.empty()) {
            m_deviceToPc.assign(m_device.records.size(), kNone);
            for (std::size_t p = 0; p < pcToDevice.size(); ++p) {
                if (pcToDevice[p] != kNone && m_pc.toBase[p] == kNone) {
                    m_deviceToPc[static_cast<std::size_t>(pcToDevice[p])] = static_cast<long>(p);
                }
            }
        }
        return m_deviceToPc[d];
    }

    void CheckLimits() {
        // Records here lack the length byte, so at most kMaxRecordSize - 1 bytes are allowed, and
        // an empty record has no per-record byte. recordTooLong overrides tooManyRecords and keeps
        // the first offending index. A failed merge returns no records but keeps its counts and
        // conflicts.
        if (m_result.records.size() > kMaxRecordCount) {
            m_result.status = MergeStatus::tooManyRecords;
        }
        for (std::size_t i = 0; i < m_result.records.size(); ++i) {
            if (m_result.records[i].empty() || m_result.records[i].size() > kMaxRecordSize - 1) {
                m_result.status = MergeStatus::recordTooLong;
                m_result.record = i;
                break;
            }
        }
        if (m_result.status != MergeStatus::merged) {
            m_result.records.clear();
        }
    }

    Side m_base;
    Side m_device;
    Side m_pc;
    SyncPreference m_preference;
    // A reference, so the caller's vector must outlive the Merger, which MergeSections uses within
    // one expression.
    const std::vector<SyncPreference>& m_choices;
    SectionMerge m_result;
    std::vector<std::vector<std::size_t>> m_after;
    std::vector<long> m_deviceToPc;
};

} // namespace

SectionMerge MergeSections(int selector, const Records& base, const Records& device,
                           const Records& pc, SyncPreference preference,
                           const std::vector<SyncPreference>& choices) {
    return Merger(selector, base, device, pc, preference, choices).Run();
}

} // namespace q415v
