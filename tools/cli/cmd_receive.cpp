/*
 * Implements the receive command. It opens the transfer port and then takes one of two paths.
 * Without --all, it receives one section into its file through ReceiveSectionFile, with a
 * ConsoleTransfer as observer. With --all, it hands the whole run to ReceiveAllSections. CLI11
 * parses the options into a shared ReceiveArgs that the returned Runner captures. Both run paths
 * close the port before returning their status.
 */
#include "link/receive_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"
#include "tools/cli/receive_all.h"

#include <memory>

namespace q415v::cli {
namespace {

// The maximum is kept at a million seconds so that the conversion to milliseconds (times 1000)
// stays at 1,000,000,000, within a 32-bit unsigned value.
constexpr unsigned kDefaultTimeoutSeconds = 120;
constexpr unsigned kMaxTimeoutSeconds = 1000000;

// idleSeconds stays 0 unless --idle is given, and --idle is accepted only together with --all.
struct ReceiveArgs {
    std::string port;
    bool all = false;
    int idleSeconds = 0;
    unsigned timeoutSeconds = kDefaultTimeoutSeconds;
};

// The checks run in a fixed order. A file error returns 2. A failure the engine could name prints
// that fault. Any other failure prints a general reason. In both of the last two cases the status
// is 1.
int RunReceive(const ReceiveArgs& args, std::ostream& out, std::ostream& err) {
    if (!OpenTransferPort(args.port, err)) {
        return kExitBadInput;
    }
    ConsoleTransfer page(err);
    ReceivedSection received;
    // The limit is in milliseconds: the default 120 seconds becomes 120000 ms.
    const ReceiveLimits limits{args.timeoutSeconds * 1000u};
    const bool done = ReceiveSectionFile(page, &received, limits);
    // Finish writes the last count and ends the progress line before any message below is printed,
    // so messages start on their own line.
    page.Finish();
    ClosePort();
    // ShowFileError has already printed the message, so only the status remains to return.
    if (page.FileErrorShown()) {
        return kExitBadInput;
    }
    if (!done && page.Fault()) {
        err << "q415v-cli: " << FaultMessage(*page.Fault()) << "; the section file is unchanged\n";
        return kExitFailed;
    }
    if (!done) {
        err << "q415v-cli: the section was not received completely (stopped, bad checksum "
               "or mixed sections); the section file is unchanged\n";
        return kExitFailed;
    }
    // A completed transfer with no path means no records arrived, so nothing was written.
    if (received.path.empty()) {
        out << "the device sent no records; no file written\n";
    } else {
        out << "received " << received.count << " records into " << received.path << "\n";
    }
    return kExitOk;
}

// ReceiveAllSections reports on out and err and chooses the exit status itself. This function only
// opens the port and closes it afterwards.
int RunReceiveAll(const ReceiveArgs& args, std::ostream& out, std::ostream& err) {
    if (!OpenTransferPort(args.port, err)) {
        return kExitBadInput;
    }
    const int status = ReceiveAllSections(args.idleSeconds, out, err);
    ClosePort();
    return status;
}

Runner DefineReceive(CLI::App& command) {
    // CLI11 writes into these fields while parsing, after this function has returned. The
    // shared_ptr captured by the returned lambda keeps them alive until then.
    auto args = std::make_shared<ReceiveArgs>();
    AddPortOption(command, args->port);
    CLI::Option* all =
        command.add_flag("--all", args->all, "store every section the device sends in a row");
    command.add_option("--idle", args->idleSeconds, "with --all: end when no section comes")
        ->check(CLI::Range(1, 86400))
        ->type_name("SECONDS")
        ->needs(all);
    // --timeout and --all exclude each other, so an --all run is ended by --idle or Ctrl+C, not by
    // this option.
    command
        .add_option("--timeout", args->timeoutSeconds,
                    "give up after this many seconds without a byte from the device (0: wait "
                    "for ever)")
        ->check(CLI::Range(0u, kMaxTimeoutSeconds))
        ->capture_default_str()
        ->type_name("SECONDS")
        ->excludes(all);
    return [args](std::ostream& out, std::ostream& err) {
        return args->all ? RunReceiveAll(*args, out, err) : RunReceive(*args, out, err);
    };
}

} // namespace

const Command kReceiveCommand = {
    "receive",
    "receive the section that the device sends",
    "Receives the section that the device sends and replaces that section's file in the\n"
    "data directory (the device decides which section arrives) once the device has ended\n"
    "the transfer properly; the records are collected in a hidden file in the data\n"
    "directory first, which no way out leaves behind. A device that gives up (its short end\n"
    "run) fails the transfer. PORT is COM1 to COM4 or the path of a serial device. Progress goes "
    "to standard error; Ctrl+C stops the transfer. The\n"
    "transfer gives up when no byte comes from the device for --timeout SECONDS (default\n"
    "120; 0 waits for ever).\n\n"
    "With --all it stores section after section as the device sends them (a whole-device\n"
    "backup; each file replaced is kept in the history) until Ctrl+C, or until no section\n"
    "comes for --idle SECONDS, and ends with a summary of what was stored. A section cut\n"
    "short (by Ctrl+C, --idle or the device) counts as failed, and the exit status is then 1.\n",
    DefineReceive,
};

} // namespace q415v::cli
