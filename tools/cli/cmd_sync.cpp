#include "data/raw_section.h"
#include "data/section_history.h"
#include "data/section_merge.h"
#include "data/sections.h"
#include "data/sync_base.h"
#include "link/receive_engine.h"
#include "link/send_engine.h"
#include "platform/app_paths.h"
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
#include <unistd.h>

namespace q415v::cli {
namespace {

constexpr unsigned kDefaultTimeoutSeconds = 120;
constexpr unsigned kMaxTimeoutSeconds = 1000000;
// The device needs a moment to switch from sending to receiving; later records come quickly.
constexpr std::uint32_t kLaterRequestMs = 5000;

struct SyncArgs {
    std::string port;
    int selector = 0;
    std::string prefer; // pc, device, or empty: keep both
    bool dryRun = false;
    unsigned timeoutSeconds = kDefaultTimeoutSeconds;
};

// The three versions a sync merges.
struct SyncInputs {
    std::string pcPath;
    std::string pcBytes; // the section file as read, to see whether it changed meanwhile
    RawSection pc;
    RawSection base;
    RawSection device;
};

// Reads the PC's section file and the base. A missing file is an empty section with no base:
// its records come from the device alone, so nothing the device holds is taken for deleted.
int ReadPcSide(int selector, SyncInputs& in, std::ostream& out, std::ostream& err) {
    in.pcPath = SectionFilePath(selector);
    in.pc.fileSectionCode = FileSectionCode(selector);
    switch (ReadRawSectionFile(in.pcPath, in.pc, in.pcBytes)) {
    case RawSectionRead::whole:
        break;
    case RawSectionRead::missing:
        in.pc.records.clear();
        out << "no section file on the PC yet: the device's records are taken as they are\n";
        return kExitOk;
    case RawSectionRead::invalid:
        err << "q415v-cli: " << in.pcPath << " is not a section file (invalid header)\n";
        return kExitBadInput;
    case RawSectionRead::damaged:
        err << "q415v-cli: " << in.pcPath
            << " is damaged; q415v-cli dump shows its whole records, restore a version first\n";
        return kExitDamaged;
    }
    std::string baseBytes;
    const SyncBaseState state = ReadSyncBase(in.pcPath, baseBytes);
    if (state == SyncBaseState::found &&
        ParseRawSection(baseBytes, in.base) == RawSectionRead::whole) {
        return kExitOk;
    }
    in.base.records.clear();
    out << (state == SyncBaseState::none
                ? "first sync of this section: records on either side are kept, equal ones once\n"
                : "the last exchange's copy is unreadable: merging as on a first sync\n");
    return kExitOk;
}

// Receives the device's section into a file beside the base; nothing else is written.
int ReceiveDeviceSide(const SyncArgs& args, ConsoleTransfer& page, SyncInputs& in,
                      std::ostream& err) {
    const std::string copy = HistoryDirOf(in.pcPath) + "/received";
    if (!MakeDirectories(HistoryDirOf(in.pcPath))) {
        err << "q415v-cli: cannot create " << HistoryDirOf(in.pcPath) << ": "
            << std::strerror(errno) << "\n";
        return kExitBadInput;
    }
    err << "Start sending section " << args.selector << " (" << SectionName(args.selector)
        << ") on the device.\n";
    ReceivedSection received;
    const bool done =
        ReceiveSectionFile(page, &received, ReceiveLimits{args.timeoutSeconds * 1000u}, copy);
    page.Finish();
    std::string bytes;
    const RawSectionRead read = done && received.count > 0
                                    ? ReadRawSectionFile(copy, in.device, bytes)
                                    : RawSectionRead::whole;
    unlink(copy.c_str());
    if (page.FileErrorShown()) {
        return kExitBadInput;
    }
    if (!done) {
        err << "q415v-cli: "
            << (page.Fault() ? FaultMessage(*page.Fault())
                             : "the section was not received completely (stopped, bad checksum "
                               "or mixed sections)")
            << "; nothing changed\n";
        return kExitFailed;
    }
    if (received.count > 0 && received.fileSectionCode != FileSectionCode(args.selector)) {
        err << "q415v-cli: the device sent section " << received.fileSectionCode + 1 << " ("
            << SectionName(received.fileSectionCode + 1) << "), not section " << args.selector
            << "; nothing changed\n";
        return kExitFailed;
    }
    if (read != RawSectionRead::whole) {
        err << "q415v-cli: cannot read the section received; nothing changed\n";
        return kExitBadInput;
    }
    in.device.fileSectionCode = FileSectionCode(args.selector);
    return kExitOk;
}

const char* MergeFailure(MergeStatus status) {
    return status == MergeStatus::tooManyRecords
               ? "the merged section would hold more than 65535 records, more than the device "
                 "takes"
               : "a merged record does not fit the device's 255 bytes";
}

// Writes the merged section over the PC's file (the old one kept in the history), unless it
// is the same or the file changed since it was read.
int WriteMerged(const SyncInputs& in, const RawSection& merged, std::ostream& err) {
    std::string now;
    RawSection unused;
    const RawSectionRead read = ReadRawSectionFile(in.pcPath, unused, now);
    if (read != RawSectionRead::missing ? now != in.pcBytes : !in.pcBytes.empty()) {
        err << "q415v-cli: " << in.pcPath
            << " changed while the sync ran; nothing written, run sync again\n";
        return kExitFailed;
    }
    if (read == RawSectionRead::whole && unused.records == merged.records) {
        return kExitOk;
    }
    const SaveResult saved = SaveRawSectionFile(in.pcPath, merged);
    if (!saved) {
        err << "q415v-cli: cannot write " << in.pcPath << ": " << std::strerror(saved.error)
            << "; the file is unchanged\n";
        return kExitBadInput;
    }
    return kExitOk;
}

int SendMerged(const SyncArgs& args, ConsoleTransfer& page, const SyncInputs& in, std::ostream& out,
               std::ostream& err) {
    err << "Set the device to receive section " << args.selector << " ("
        << SectionName(args.selector) << ").\n";
    const std::uint32_t firstMs = args.timeoutSeconds == 0
                                      ? std::numeric_limits<std::uint32_t>::max()
                                      : args.timeoutSeconds * 1000u;
    const bool sent = SendSectionFile(page, in.pcPath, RequestLimits{firstMs, kLaterRequestMs});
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

SyncPreference Preference(const std::string& prefer) {
    return prefer == "pc"       ? SyncPreference::pc
           : prefer == "device" ? SyncPreference::device
                                : SyncPreference::keepBoth;
}

int RunSync(const SyncArgs& args, std::ostream& out, std::ostream& err) {
    const SyncPreference preference = Preference(args.prefer);
    SyncInputs in;
    if (const int status = ReadPcSide(args.selector, in, out, err); status != kExitOk) {
        return status;
    }
    if (!OpenTransferPort(args.port, err)) {
        return kExitBadInput;
    }
    ConsoleTransfer page(err);
    int status = ReceiveDeviceSide(args, page, in, err);
    if (status == kExitOk) {
        const SectionMerge merge = MergeSections(args.selector, in.base.records, in.device.records,
                                                 in.pc.records, preference);
        PrintSyncReport(args.selector, merge, preference, out);
        if (merge.status != MergeStatus::merged) {
            err << "q415v-cli: " << MergeFailure(merge.status) << "; nothing changed\n";
            status = kExitFailed;
        } else if (args.dryRun) {
            out << "dry run: nothing changed\n";
        } else if (page.StopRequested()) {
            err << "q415v-cli: stopped; nothing changed\n";
            status = kExitFailed;
        } else if (status = WriteMerged(in, {in.pc.fileSectionCode, merge.records}, err);
                   status == kExitOk) {
            status = SendMerged(args, page, in, out, err);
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
