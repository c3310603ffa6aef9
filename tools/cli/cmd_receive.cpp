#include "link/receive_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"

#include <memory>

namespace q415v::cli {
namespace {

int RunReceive(const std::string& port, std::ostream& out, std::ostream& err) {
    if (!OpenTransferPort(port, err)) {
        return kExitBadInput;
    }
    ConsoleTransfer page(err);
    ReceivedSection received;
    const bool done = ReceiveSectionFile(page, &received);
    page.Finish();
    ClosePort();
    if (page.FileErrorShown()) {
        return kExitBadInput;
    }
    if (!done) {
        err << "q415v-cli: the section was not received completely (stopped, bad checksum "
               "or mixed sections); the section file is unchanged\n";
        return kExitFailed;
    }
    if (received.path.empty()) {
        out << "the device sent no records; no file written\n";
    } else {
        out << "received " << received.count << " records into " << received.path << "\n";
    }
    return kExitOk;
}

Runner DefineReceive(CLI::App& command) {
    auto port = std::make_shared<std::string>();
    AddPortOption(command, *port);
    return [port](std::ostream& out, std::ostream& err) { return RunReceive(*port, out, err); };
}

} // namespace

const Command kReceiveCommand = {
    "receive",
    "receive the section that the device sends",
    "Receives the section that the device sends and replaces that section's file in the\n"
    "data directory (the device decides which section arrives). The records are collected\n"
    "in qzz415v.$$$ in the current directory first. PORT is COM1 to COM4 or the path of a\n"
    "serial device. Progress goes to standard error; Ctrl+C stops the transfer.\n",
    DefineReceive,
};

} // namespace q415v::cli
