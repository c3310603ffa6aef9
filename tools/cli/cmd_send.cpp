/*
 * Implements the send command. It opens the transfer port, sends the data directory's file of the
 * chosen section through SendSectionFile with a ConsoleTransfer observer, ends the progress line,
 * closes the port, and then maps the outcome to an exit status. The section selector is checked
 * against kFirstSelector to kLastSelector while the options are parsed.
 */
#include "data/section_file.h"
#include "data/sections.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"

#include <memory>

namespace q415v::cli {
namespace {

struct SendArgs {
    std::string port;
    int selector = 0;
};

// The result is read in a fixed order. A file error already shown returns 2. A failure with a
// named fault prints that fault and returns 1. Any other failure prints the general reason and
// returns 1. Success prints the path of the sent file.
int RunSend(const SendArgs& args, std::ostream& out, std::ostream& err) {
    if (!OpenTransferPort(args.port, err)) {
        return kExitBadInput;
    }
    ConsoleTransfer page(err);
    const bool sent = SendSectionFile(page, args.selector);
    // The progress line is ended before the port closes and before any message is printed.
    page.Finish();
    ClosePort();
    if (page.FileErrorShown()) {
        return kExitBadInput;
    }
    if (!sent && page.Fault()) {
        err << "q415v-cli: " << FaultMessage(*page.Fault())
            << "; the section was not sent completely\n";
        return kExitFailed;
    }
    if (!sent) {
        err << "q415v-cli: the section was not sent completely (stopped, or the device did "
               "not ask for the records in time)\n";
        return kExitFailed;
    }
    out << "sent " << SectionFilePath(args.selector) << "\n";
    return kExitOk;
}

Runner DefineSend(CLI::App& command) {
    // The shared arguments outlive this function inside the returned lambda, because CLI11 fills
    // them in later while parsing.
    auto args = std::make_shared<SendArgs>();
    AddPortOption(command, args->port);
    command.add_option("--section", args->selector, "the section's selector, 1 to 11")
        ->required()
        ->check(CLI::Range(kFirstSelector, kLastSelector))
        ->type_name("SELECTOR");
    return [args](std::ostream& out, std::ostream& err) { return RunSend(*args, out, err); };
}

} // namespace

const Command kSendCommand = {
    "send",
    "send a section file to the device",
    "Sends the section file of SELECTOR (1 to 11) from the data directory to the device,\n"
    "which must be waiting to receive. Only a regular file is sent. PORT is COM1 to COM4 (as the "
    "program resolves them)\n"
    "or the path of a serial device, e.g. /dev/ttyUSB0. Progress goes to standard error;\n"
    "Ctrl+C stops the transfer and tells the device so.\n",
    DefineSend,
};

} // namespace q415v::cli
