/*
 * Implements sync, a three-way merge of one section. ReadPcSide loads the PC's file and the base
 * copy into a SyncSides before the port is opened, so a bad file stops the run early.
 * ReceiveFromDevice then adds the device's records to the same SyncSides. MergeSections combines
 * base, device and PC records, and the report is printed. Unless the merge failed, --dry-run was
 * given or Ctrl+C came, the merged records are written to the PC's file and sent back to the
 * device.
 */
#include "data/section_merge.h"
#include "data/sections.h"
#include "link/section_sync.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"
#include "tools/cli/section_args.h"
#include "tools/cli/section_texts.h"
#include "tools/cli/sync_report.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace q415v::cli {
namespace {

constexpr unsigned kDefaultTimeoutSeconds = 120;
// As in receive, the maximum keeps seconds times 1000 within 32 bits.
constexpr unsigned kMaxTimeoutSeconds = 1000000;
// The device needs a moment to switch from sending to receiving; later records come quickly.
constexpr std::uint32_t kLaterRequestMs = 5000;

struct SyncArgs {
    std::string port;
    int selector = 0;
    // The --prefer check admits only "pc" or "device", so empty is the only other value.
    std::string prefer; // pc, device, or empty: keep both
    bool dryRun = false;
    unsigned timeoutSeconds = kDefaultTimeoutSeconds;
};

// Reads the PC's section file and the base; a missing file is an empty section with no base.
int ReadPcSide(int selector, SyncSides& sides, std::ostream& out, std::ostream& err) {
    // A whole file or a missing file both carry on. An invalid header returns 2, and damaged
    // records return 3.
    switch (ReadSyncSides(selector, sides)) {
    case RawSectionRead::whole:
    case RawSectionRead::missing:
        break;
    case RawSectionRead::invalid:
        err << "q415v-cli: " << sides.path << " is not a section file (invalid header)\n";
        return kExitBadInput;
    case RawSectionRead::damaged:
        err << "q415v-cli: " << sides.path
            << " is damaged; q415v-cli dump shows its whole records, restore a version first\n";
        return kExitDamaged;
    }
    // A missing PC file takes precedence over the base state when choosing the message.
    if (sides.pcMissing) {
        out << "no section file on the PC yet: the device's records are taken as they are\n";
    } else if (sides.baseState == SyncBaseState::none) {
        out << "first sync of this section: records on either side are kept, equal ones once\n";
    } else if (sides.baseState == SyncBaseState::unreadable) {
        out << "the last exchange's copy is unreadable: merging as on a first sync\n";
    }
    return kExitOk;
}

// The device reports which section it sent through the sent variable. That number names the wrong
// section when the device sends another one. On every failure the PC's file stays untouched.
int ReceiveFromDevice(const SyncArgs& args, ConsoleTransfer& page, SyncSides& sides,
                      std::ostream& err) {
    err << "Start sending section " << args.selector << " (" << SectionName(args.selector)
        << ") on the device.\n";
    int sent = 0;
    const DeviceSideResult result =
        ReceiveDeviceSide(page, sides, ReceiveLimits{args.timeoutSeconds * 1000u}, sent);
    page.Finish();
    switch (result) {
    case DeviceSideResult::received:
        return kExitOk;
    case DeviceSideResult::fileError:
        // The observer may already have shown a file error; the extra message is printed only when
        // it has not.
        if (!page.FileErrorShown()) {
            err << "q415v-cli: cannot keep the section received beside " << sides.path
                << "; nothing changed\n";
        }
        return kExitBadInput;
    case DeviceSideResult::otherSection:
        err << "q415v-cli: the device sent section " << sent << " (" << SectionName(sent)
            << "), not section " << args.selector << "; nothing changed\n";
        return kExitFailed;
    case DeviceSideResult::failed:
        break;
    }
    // DeviceSideResult::failed ends here and uses the engine's fault when there is one, or else
    // the general reason.
    err << "q415v-cli: "
        << (page.Fault() ? FaultMessage(*page.Fault())
                         : "the section was not received completely (stopped, bad checksum "
                           "or mixed sections)")
        << "; nothing changed\n";
    return kExitFailed;
}

// Only tooManyRecords has its own text. RunSync calls this function only when the status is not
// merged, and every other such status gets the record-size text.
const char* MergeFailure(MergeStatus status) {
    return status == MergeStatus::tooManyRecords
               ? "the merged section would hold more than 65535 records, more than the device "
                 "takes"
               : "a merged record does not fit the device's 255 bytes";
}

// Both written and unchanged count as success. changedMeanwhile returns 1 so that the user can run
// sync again. A failure with EWOULDBLOCK means the data folder's lock stayed busy, which also
// returns 1. Any other error number returns 2.
int WriteMerged(const SyncSides& sides, const std::vector<std::string>& records,
                std::ostream& err) {
    int error = 0;
    switch (WriteMergedSection(sides, records, error)) {
    case MergedWrite::written:
    case MergedWrite::unchanged:
        return kExitOk;
    case MergedWrite::changedMeanwhile:
        err << "q415v-cli: " << sides.path
            << " changed while the sync ran; nothing written, run sync again\n";
        return kExitFailed;
    case MergedWrite::failed:
        break;
    }
    if (error == EWOULDBLOCK) {
        err << "q415v-cli: another program is writing in the data folder; nothing written, run "
               "sync again\n";
        return kExitFailed;
    }
    err << "q415v-cli: cannot write " << sides.path << ": " << std::strerror(error)
        << "; the file is unchanged\n";
    return kExitBadInput;
}

int SendMerged(const SyncArgs& args, ConsoleTransfer& page, const SyncSides& sides,
               std::ostream& out, std::ostream& err) {
    err << "Set the device to receive section " << args.selector << " ("
        << SectionName(args.selector) << ").\n";
    // A timeout of 0 becomes the largest 32-bit value, the longest first wait the limit can hold.
    // Otherwise 120 seconds becomes 120000 ms. Later requests get kLaterRequestMs.
    const std::uint32_t firstMs = args.timeoutSeconds == 0
                                      ? std::numeric_limits<std::uint32_t>::max()
                                      : args.timeoutSeconds * 1000u;
    // The send reads sides.path, the file that WriteMerged has just replaced. On failure the PC
    // therefore keeps the merged records.
    const bool sent = SendSectionFile(page, sides.path, RequestLimits{firstMs, kLaterRequestMs});
    page.Finish();
    if (page.FileErrorShown()) {
        return kExitBadInput;
    }
    if (!sent) {
        err << "q415v-cli: "
            << (page.Fault() ? FaultMessage(*page.Fault())
                             : "the merged section was not sent completely (stopped, or the "
                               "device did not ask for the records in time)")
            << "; the PC keeps the merged section (the old file is in the history): run sync "
               "again\n";
        return kExitFailed;
    }
    out << "synced section " << args.selector << ": the device and the PC hold the same "
        << "records\n";
    return kExitOk;
}

// Any value other than "pc" or "device", here only the empty default, keeps both versions of a
// conflict.
SyncPreference Preference(const std::string& prefer) {
    return prefer == "pc"       ? SyncPreference::pc
           : prefer == "device" ? SyncPreference::device
                                : SyncPreference::keepBoth;
}

// Statuses pass through in order, and the first one that is not zero ends the run. The port is
// closed for every path that opened it.
int RunSync(const SyncArgs& args, std::ostream& out, std::ostream& err) {
    const SyncPreference preference = Preference(args.prefer);
    SyncSides sides;
    if (const int status = ReadPcSide(args.selector, sides, out, err); status != kExitOk) {
        return status;
    }
    if (!OpenTransferPort(args.port, err)) {
        return kExitBadInput;
    }
    ConsoleTransfer page(err);
    int status = ReceiveFromDevice(args, page, sides, err);
    if (status == kExitOk) {
        const SectionMerge merge = MergeSections(
            args.selector, sides.base.records, sides.device.records, sides.pc.records, preference);
        PrintSyncReport(args.selector, merge, preference, out);
        if (merge.status != MergeStatus::merged) {
            err << "q415v-cli: " << MergeFailure(merge.status) << "; nothing changed\n";
            status = kExitFailed;
        } else if (args.dryRun) {
            out << "dry run: nothing changed\n";
        } else if (page.StopRequested()) {
            err << "q415v-cli: stopped; nothing changed\n";
            status = kExitFailed;
        } else if (status = WriteMerged(sides, merge.records, err); status == kExitOk) {
            status = SendMerged(args, page, sides, out, err);
        }
    }
    ClosePort();
    return status;
}

Runner DefineSync(CLI::App& command) {
    auto args = std::make_shared<SyncArgs>();
    AddPortOption(command, args->port);
    AddSectionOption(command, args->selector)->required();
    command
        .add_option("--prefer", args->prefer,
                    "decide records both sides changed differently (default: keep both)")
        ->check(CLI::IsMember({"pc", "device"}))
        ->type_name("SIDE");
    command.add_flag("--dry-run", args->dryRun, "receive and show the merge, change nothing");
    command
        .add_option("--timeout", args->timeoutSeconds,
                    "give up after this many seconds without the device (0: wait for ever)")
        ->check(CLI::Range(0u, kMaxTimeoutSeconds))
        ->capture_default_str()
        ->type_name("SECONDS");
    return [args](std::ostream& out, std::ostream& err) { return RunSync(*args, out, err); };
}

} // namespace

const Command kSyncCommand = {
    "sync",
    "merge the device's and the PC's edits of a section record by record",
    "Merges the section N that the device holds with the PC's section file, record by\n"
    "record, against the version both held after their last exchange (every send and\n"
    "receive keeps that copy in the section's history folder). It asks you to start\n"
    "sending the section on the device, receives it (another section is refused), and\n"
    "shows what each side added, changed and deleted. A record both sides changed\n"
    "differently, or one side deleted and the other changed, is a conflict: both\n"
    "versions are kept, unless --prefer pc or --prefer device decides. The merged section\n"
    "replaces the PC's file (the old one stays in the history); then it asks you to set\n"
    "the device to receive and sends it. With --dry-run it only receives and shows the\n"
    "merge. A failure or Ctrl+C leaves the PC's file as it was or merged, and the last\n"
    "exchange's copy as it was until the send succeeded: run sync again to finish.\n",
    DefineSync,
};

} // namespace q415v::cli
