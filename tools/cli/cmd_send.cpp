#include "data/section_file.h"
#include "data/sections.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "tools/cli/commands.h"
#include "tools/cli/console_transfer.h"

#include <cstdlib>

namespace q415v::cli {
namespace {

int RunSend(Args args, std::ostream& out, std::ostream& err) {
    std::string port;
    std::string section;
    if (!ParseTransferArgs(args, "--section", port, section, err)) {
        return kExitTransferUsage;
    }
    char* end = nullptr;
    const long selector = std::strtol(section.c_str(), &end, 10);
    if (*end != '\0' || !SetCurrentSectionSelector(static_cast<int>(selector))) {
        err << "q415v-cli: --section takes a selector from 1 to 11\n";
        return kExitTransferUsage;
    }
    if (!OpenTransferPort(port, err)) {
        return kExitTransferUsage;
    }
    ConsoleTransfer page(err);
    const bool sent = SendSectionFile(page);
    page.Finish();
    ClosePort();
    if (page.FileErrorShown()) {
        return kExitTransferUsage;
    }
    if (!sent) {
        err << "q415v-cli: the section was not sent completely (stopped, or the device did "
               "not ask for the records in time)\n";
        return kExitTransferFailed;
    }
    out << "sent " << SectionFilePath() << "\n";
    return kExitOk;
}

} // namespace

const Command kSendCommand = {
    "send",
    "send a section file to the device",
    "Usage: q415v-cli send --port PORT --section SELECTOR\n\n"
    "Sends the section file of SELECTOR (1 to 11) from the data directory to the device,\n"
    "which must be waiting to receive. PORT is COM1 to COM4 (as the program resolves them)\n"
    "or the path of a serial device, e.g. /dev/ttyUSB0. Progress goes to standard error;\n"
    "Ctrl+C stops the transfer and tells the device so.\n\n"
    "Exit status: 0 sent, 1 transfer failed or stopped, 2 wrong usage, port or file.\n",
    RunSend,
};

} // namespace q415v::cli
