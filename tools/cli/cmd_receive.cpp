#include "link/receive_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"

namespace q415v::cli {
namespace {

int RunReceive(Args args, std::ostream& out, std::ostream& err) {
    std::string port;
    std::string unused;
    if (!ParseTransferArgs(args, nullptr, port, unused, err)) {
        return kExitTransferUsage;
    }
    if (!OpenTransferPort(port, err)) {
        return kExitTransferUsage;
    }
    ConsoleTransfer page(err);
    ReceivedSection received;
    const bool done = ReceiveSectionFile(page, &received);
    page.Finish();
    ClosePort();
    if (page.FileErrorShown()) {
        return kExitTransferUsage;
    }
    if (!done) {
        err << "q415v-cli: the section was not received completely (stopped, bad checksum "
               "or mixed sections); the section file is unchanged\n";
        return kExitTransferFailed;
    }
    if (received.path.empty()) {
        out << "the device sent no records; no file written\n";
    } else {
        out << "received " << received.count << " records into " << received.path << "\n";
    }
    return kExitOk;
}

} // namespace

const Command kReceiveCommand = {
    "receive",
    "receive the section that the device sends",
    "Usage: q415v-cli receive --port PORT\n\n"
    "Receives the section that the device sends and replaces that section's file in the\n"
    "data directory (the device decides which section arrives). The records are collected\n"
    "in qzz415v.$$$ in the current directory first. PORT is COM1 to COM4 or the path of a\n"
    "serial device. Progress goes to standard error; Ctrl+C stops the transfer.\n\n"
    "Exit status: 0 received, 1 transfer failed or stopped, 2 wrong usage, port or file.\n",
    RunReceive,
};

} // namespace q415v::cli
