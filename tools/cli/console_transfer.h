#pragma once

#include "link/progress_throttle.h"
#include "link/transfer_observer.h"
#include "tools/cli/command.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace q415v::cli {

// A transfer run from the terminal: progress on the error stream, Ctrl+C as the Stop button.
class ConsoleTransfer : public TransferObserver {
public:
    explicit ConsoleTransfer(std::ostream& err);
    ~ConsoleTransfer() override;
    ConsoleTransfer(const ConsoleTransfer&) = delete;
    ConsoleTransfer& operator=(const ConsoleTransfer&) = delete;

    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void SetStatusText(const std::string& text) override;
    std::string UiText(const std::string& key) override;
    bool StopRequested() override;
    // Writes a waiting count once its time has come. The wait for the device is not cut short
    // for it: a count at most one record late costs less than a wake-up of its own.
    void PumpMessage() override;
    void ShowFileError(const std::string& messageKey) override;
    void ReportFault(LinkFault fault) override { m_fault = fault; }

    bool FileErrorShown() const { return m_fileError; }
    // Why the transfer failed, where the engine could tell.
    const std::optional<LinkFault>& Fault() const { return m_fault; }
    // Writes the last count and ends the progress line.
    void Finish();

private:
    // Rewrites the progress line with the waiting count.
    void ShowCount();

    std::ostream& m_err;
    // A few counts a second read as well as one for every record, at a fraction of the writes.
    ProgressThrottle m_progress{kProgressIntervalMs};
    static constexpr std::uint32_t kProgressIntervalMs = 250;
    bool m_fileError = false;
    bool m_lineOpen = false;
    std::optional<LinkFault> m_fault;
};

// Declares the required "--port PORT" option of a transfer command.
void AddPortOption(CLI::App& command, std::string& port);
// Opens COM1..COM4 or a device path; false with a message (naming the process that holds
// the port, where the system tells it).
bool OpenTransferPort(const std::string& port, std::ostream& err);
// The message about a failure that the engine could name.
std::string FaultMessage(LinkFault fault);

} // namespace q415v::cli
