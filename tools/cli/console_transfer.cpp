/*
 * Implements ConsoleTransfer, the terminal's TransferObserver. A SIGINT handler sets a flag that
 * StopRequested reports. Status text passes through a ProgressThrottle and is rewritten in place
 * on one line with a carriage return. Finish flushes any count still waiting and ends that line.
 * The constructor installs the handler and the destructor restores the previous one, so the
 * transfer must run while the object lives. The same file opens the port by COM name or path,
 * explains open failures, and maps LinkFault values to messages.
 */
#include "tools/cli/console_transfer.h"

#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "tools/cli/section_texts.h"

#include <csignal>

namespace q415v::cli {

namespace {

// The flag is the only thing the signal handler writes.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void Interrupt(int) {
    g_interrupted = 1;
}

// Holds the SIGINT action that was in place before the constructor ran, so that the destructor can
// put it back.
struct sigaction g_previous {};

} // namespace

ConsoleTransfer::ConsoleTransfer(std::ostream& err) : m_err(err) {
    // The flag is cleared so that a Ctrl+C from before this transfer does not stop it.
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previous);
}

ConsoleTransfer::~ConsoleTransfer() {
    sigaction(SIGINT, &g_previous, nullptr);
}

void ConsoleTransfer::SetStatusText(const std::string& text) {
    // The text is stored, and it is printed only when the throttle's interval has passed.
    m_progress.SetText(text);
    PumpMessage();
}

void ConsoleTransfer::PumpMessage() {
    if (m_progress.Due(GetTickCount())) {
        ShowCount();
    }
}

void ConsoleTransfer::ShowCount() {
    const ProgressThrottle::Values values = m_progress.Take(GetTickCount());
    // Take may have no text to show, and then nothing is written.
    if (values.text) {
        m_err << "\r" << *values.text << std::flush;
        // The open line is recorded so that Finish and ShowFileError start their output on a new
        // line.
        m_lineOpen = true;
    }
}

std::string ConsoleTransfer::UiText(const std::string& key) {
    return UiTextUtf8(key);
}

bool ConsoleTransfer::StopRequested() {
    return g_interrupted != 0;
}

void ConsoleTransfer::ShowFileError(const std::string& messageKey) {
    // Finish is called first, so the error message does not run on from the progress line.
    Finish();
    m_err << "q415v-cli: " << UiText(messageKey) << "\n";
    m_fileError = true;
}

void ConsoleTransfer::Finish() {
    // A count the throttle is still holding back is written before the line ends.
    if (m_progress.Waiting()) {
        ShowCount();
    }
    if (m_lineOpen) {
        m_err << "\n";
        m_lineOpen = false;
    }
}

void AddPortOption(CLI::App& command, std::string& port) {
    command.add_option("--port", port, "COM1 to COM4, or the path of a serial device")
        ->required()
        ->type_name("PORT");
}

bool OpenTransferPort(const std::string& port, std::ostream& err) {
    // Only the exact names "COM1" to "COM4" are COM names. "COM5" or "com1" go to OpenPortPath as
    // paths, while "COM3" becomes OpenPort(3).
    const bool isComName =
        port.size() == 4 && port.compare(0, 3, "COM") == 0 && port[3] >= '1' && port[3] <= '4';
    PortHolder holder;
    const bool opened =
        isComName ? OpenPort(port[3] - '0', &holder) : OpenPortPath(port.c_str(), &holder);
    if (opened) {
        return true;
    }
    // The explanations are tried in order: first a lock file, then a process holding the port, and
    // finally the general causes.
    if (!holder.lockPath.empty()) {
        err << "q415v-cli: the port " << port << " is locked: the lock file " << holder.lockPath
            << " " << holder.lockProblem << "; remove it with\n    sudo rm " << holder.lockPath
            << "\n";
    } else if (holder.pid != 0) {
        err << "q415v-cli: the port " << port << " is in use by "
            << (holder.name.empty() ? "" : holder.name + " ") << "(process " << holder.pid
            << "); end that program first\n";
    } else {
        err << "q415v-cli: cannot open the port " << port
            << " (wrong port, no cable, or no permission: is the user in the dialout group?)\n";
    }
    return false;
}

// deviceSilent, and any value the switch does not list, get the --timeout message.
std::string FaultMessage(LinkFault fault) {
    switch (fault) {
    case LinkFault::lineLost:
        return "the connection to the device was lost (cable pulled or adapter removed)";
    case LinkFault::recordsOutOfTurn:
        return "the device sent records without being asked for them, which would have been "
               "lost";
    case LinkFault::senderGaveUp:
        return "the device gave up before its last record (its short end run)";
    case LinkFault::deviceSilent:
        break;
    }
    return "the device sent nothing for the time given with --timeout";
}

} // namespace q415v::cli
