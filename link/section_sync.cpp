/*
 * Builds the three versions a sync merges and writes the result back. ReadSyncSides comes first:
 * it fills path, the PC's records and exact bytes, pcMissing and the base. ReceiveDeviceSide then
 * fills sides.device from a temporary copy. WriteMergedSection uses pcBytes and pcMissing, as read
 * earlier, to refuse a write when the PC's file changed in between.
 */
#include "link/section_sync.h"

#include "data/section_history.h"
#include "data/sections.h"
#include "platform/app_paths.h"
#include "platform/writer_lock.h"

#include <cerrno>
#include <unistd.h>

namespace q415v {

namespace {

// A base that is found but does not parse whole is downgraded to unreadable, with its records
// cleared, so the merge sees no base at all.
void ReadBase(SyncSides& sides) {
    std::string bytes;
    sides.baseState = ReadSyncBase(sides.path, bytes);
    if (sides.baseState == SyncBaseState::found &&
        ParseRawSection(bytes, sides.base) != RawSectionRead::whole) {
        sides.baseState = SyncBaseState::unreadable;
        sides.base.records.clear();
    }
}

} // namespace

RawSectionRead ReadSyncSides(int selector, SyncSides& sides) {
    sides.selector = selector;
    sides.path = SectionFilePath(selector);
    // Every side starts as an empty section of the selector's code, so a reused SyncSides keeps
    // nothing from an earlier sync.
    sides.pc = {FileSectionCode(selector), {}};
    sides.base = {FileSectionCode(selector), {}};
    sides.device = {FileSectionCode(selector), {}};
    const RawSectionRead read = ReadRawSectionFile(sides.path, sides.pc, sides.pcBytes);
    sides.pcMissing = read == RawSectionRead::missing;
    // A missing file goes on as an empty section; any other result short of whole stops the sync
    // with that result.
    if (read != RawSectionRead::whole && !sides.pcMissing) {
        return read;
    }
    // Without the PC's file its base is not used: nothing the device holds counts as deleted.
    if (!sides.pcMissing) {
        ReadBase(sides);
    }
    if (sides.pcMissing) {
        sides.pcBytes.clear();
        sides.pc.records.clear();
    }
    return RawSectionRead::whole;
}

DeviceSideResult ReceiveDeviceSide(TransferObserver& page, SyncSides& sides,
                                   const ReceiveLimits& limits, int& sentSelector) {
    sentSelector = 0;
    const std::string dir = HistoryDirOf(sides.path);
    const std::string copy = dir + "/received";
    if (!MakeDirectories(dir)) {
        return DeviceSideResult::fileError;
    }
    ReceivedSection received;
    // The device's section goes to dir/received instead of the PC's file; the unlink below removes
    // it on every path.
    const bool done = ReceiveSectionFile(page, &received, limits, copy);
    std::string bytes;
    // The copy is read only after a good receive with records, since an empty transfer writes no
    // file.
    const RawSectionRead read = done && received.count > 0
                                    ? ReadRawSectionFile(copy, sides.device, bytes)
                                    : RawSectionRead::whole;
    unlink(copy.c_str());
    if (!done) {
        return DeviceSideResult::failed;
    }
    if (received.count > 0) {
        // The code plus one, so that 0 can mean that no section came: code 2 gives 3.
        sentSelector = received.fileSectionCode + 1;
        // A different section wins over a read error of the copy, and its records are dropped.
        if (received.fileSectionCode != FileSectionCode(sides.selector)) {
            sides.device.records.clear();
            return DeviceSideResult::otherSection;
        }
    }
    if (read != RawSectionRead::whole) {
        return DeviceSideResult::fileError;
    }
    // Also set after an empty transfer, which is taken as the section asked for.
    sides.device.fileSectionCode = FileSectionCode(sides.selector);
    return DeviceSideResult::received;
}

MergedWrite WriteMergedSection(const SyncSides& sides, const std::vector<std::string>& records,
                               int& error) {
    // One writer at a time from the check that the PC's file is as read to its replacement.
    const WriterLock lock(DataDir());
    if (!lock.Held()) {
        error = lock.Error();
        return MergedWrite::failed;
    }
    std::string now;
    RawSection current;
    const RawSectionRead read = ReadRawSectionFile(sides.path, current, now);
    // If the file is missing now, it changed only if it existed at read time; otherwise any byte
    // difference from pcBytes counts.
    if (read == RawSectionRead::missing ? !sides.pcMissing : now != sides.pcBytes) {
        return MergedWrite::changedMeanwhile;
    }
    if (read == RawSectionRead::whole && current.records == records) {
        return MergedWrite::unchanged;
    }
    const SaveResult saved = SaveRawSectionFile(sides.path, {sides.pc.fileSectionCode, records});
    error = saved.error;
    return saved ? MergedWrite::written : MergedWrite::failed;
}

} // namespace q415v
