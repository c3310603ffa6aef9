/*
 * Prints what a section sync did: counts for each side, then each conflict with its base, device
 * and PC versions, each record decoded into the same tab-separated line a dump prints.
 */
#include "tools/cli/sync_report.h"

#include "data/device_dates.h"
#include "data/field_list.h"
#include "data/section_file.h"
#include "data/sections.h"
#include "platform/date_locale.h"
#include "tools/cli/escape.h"

namespace q415v::cli {
namespace {

void PrintSide(const char* name, const SideChanges& side, std::ostream& out) {
    // The name carries its own padding, so the two sides' counts line up.
    out << name << side.added << " added, " << side.changed << " changed, " << side.deleted
        << " deleted\n";
}

const char* Outcome(SyncPreference preference) {
    switch (preference) {
    case SyncPreference::pc:
        return "the PC's version taken";
    case SyncPreference::device:
        return "the device's version taken";
    case SyncPreference::keepBoth:
        break;
    }
    return "both versions kept";
}

void PrintVersion(const char* side, int selector, const std::optional<std::string>& record,
                  std::ostream& out) {
    out << "  " << side << (record ? RawRecordLine(selector, *record) : "(deleted)") << "\n";
}

} // namespace

std::string RawRecordLine(int selector, const std::string& record) {
    FieldList working;
    // The first byte is skipped before the fields are split; an empty record stays empty instead
    // of reading past its end.
    working.SetFields(SplitRecordBody(std::string_view(record).substr(record.empty() ? 0 : 1)));
    working.ToPcText(selector, SectionFieldCount(selector));
    // Device-coded dates are turned into the user's date format before the line is escaped.
    DecodeDeviceDates(working, selector, UserDateLocale());
    return RecordLine(working);
}

void PrintSyncReport(int selector, const SectionMerge& merge, SyncPreference preference,
                     std::ostream& out) {
    PrintSide("on the device: ", merge.device, out);
    PrintSide("on the PC:     ", merge.pc, out);
    if (merge.changedAlike > 0) {
        out << "changed alike on both sides: " << merge.changedAlike << "\n";
    }
    for (std::size_t i = 0; i < merge.conflicts.size(); ++i) {
        const SyncConflict& conflict = merge.conflicts[i];
        // One preference settles every conflict, so each shows the same outcome.
        out << "conflict " << i + 1 << " (" << Outcome(preference) << "):\n";
        // The base version is always present; only the device and PC versions can be deleted.
        PrintVersion("was:    ", selector, std::optional<std::string>(conflict.base), out);
        PrintVersion("device: ", selector, conflict.device, out);
        PrintVersion("PC:     ", selector, conflict.pc, out);
    }
    out << merge.conflicts.size() << " conflicts; " << merge.records.size()
        << " records after the merge\n";
}

} // namespace q415v::cli
