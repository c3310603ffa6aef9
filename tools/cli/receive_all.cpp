/*
 * Runs a backup that receives sections one after another through ReceiveSectionFile until the user
 * stops it, no record arrives in time, the line is lost or a file cannot be written.
 * BackupObserver wraps the console's observer, passing every call through while timing records for
 * the idle limit and keeping the last link fault. The loop reads those after each section to count
 * it stored or failed and to word the summary.
 */
#include "tools/cli/receive_all.h"

#include "data/sections.h"
#include "link/receive_engine.h"
#include "platform/ticks.h"
#include "tools/cli/command.h"
#include "tools/cli/console_transfer.h"
#include "tools/cli/section_texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace q415v::cli {
namespace {

// The console's observer for a run of sections: it stops a receive that waited idleSeconds
// without a record as if Stop had been pressed, and tells the two stops apart.
class BackupObserver : public TransferObserver {
public:
    // The idle limit is kept in milliseconds, e.g. 30 seconds give 30000; 0 turns the idle stop
    // off.
    BackupObserver(ConsoleTransfer& console, int idleSeconds)
        : m_console(console), m_idleMs(static_cast<std::uint32_t>(idleSeconds) * 1000) {}

    // Must run before each section: restarts the idle clock and forgets the previous section's
    // fault.
    void StartSection() {
        m_lastRecord = GetTickCount();
        m_fault.reset();
    }
    bool IdleExpired() const { return m_idleExpired; }
    // Why the section's receive failed, where the engine could tell.
    const std::optional<LinkFault>& Fault() const { return m_fault; }

    void SetProgressRange(int low, int high) override { m_console.SetProgressRange(low, high); }
    void SetProgressPos(int pos) override {
        // Each progress step counts as a record arriving, so the idle clock restarts here.
        m_lastRecord = GetTickCount();
        m_console.SetProgressPos(pos);
    }
    void SetStatusText(const std::string& text) override { m_console.SetStatusText(text); }
    std::string UiText(const std::string& key) override { return m_console.UiText(key); }
    bool StopRequested() override {
        if (m_console.StopRequested()) {
            return true;
        }
        // Recomputed on each poll that the console's own stop did not answer; the loop reads the
        // last value once the receive returns.
        m_idleExpired = m_idleMs > 0 && GetTickCount() - m_lastRecord >= m_idleMs;
        return m_idleExpired;
    }
    void PumpMessage() override { m_console.PumpMessage(); }
    void Idle(int fd, int maxMs) override { m_console.Idle(fd, maxMs); }
    void ShowFileError(const std::string& key) override { m_console.ShowFileError(key); }
    void ReportFault(LinkFault fault) override { m_fault = fault; }

private:
    ConsoleTransfer& m_console;
    std::uint32_t m_idleMs;
    std::uint32_t m_lastRecord = 0;
    bool m_idleExpired = false;
    std::optional<LinkFault> m_fault;
};

struct Tally {
    unsigned stored = 0;
    unsigned failed = 0;
};

void ReportStored(const ReceivedSection& received, Tally& tally, std::ostream& out) {
    if (received.path.empty()) {
        out << "the device sent a section without records; no file written\n";
        return;
    }
    ++tally.stored;
    // File section codes start at 0 and selectors at 1, so code 2 is selector 3.
    const int selector = received.fileSectionCode + 1;
    out << "stored section " << selector << " ("
        << (IsValidSelector(selector) ? SectionName(selector) : "unknown section")
        << "): " << received.count << " records in " << received.path << "\n";
}

// Why a section's receive ended early.
std::string CutReason(const BackupObserver& page, bool stopped) {
    // A reported fault wins over the stop reasons; a failure with neither is put down to a
    // checksum or a mix of sections.
    if (page.Fault()) {
        return FaultMessage(*page.Fault());
    }
    if (stopped) {
        return page.IdleExpired() ? "no record for the --idle time" : "stopped by Ctrl+C";
    }
    return "bad checksum or mixed sections";
}

} // namespace

int ReceiveAllSections(int idleSeconds, std::ostream& out, std::ostream& err) {
    ConsoleTransfer console(err);
    BackupObserver page(console, idleSeconds);
    Tally tally;
    std::string why;
    for (;;) {
        page.StartSection();
        ReceivedSection received;
        const bool done = ReceiveSectionFile(page, &received);
        console.Finish();
        if (done) {
            ReportStored(received, tally, out);
            continue;
        }
        // A file error ends the whole backup and counts the section as failed.
        if (console.FileErrorShown()) {
            ++tally.failed;
            why = "a section file could not be written";
            break;
        }
        // A lost line takes every later section with it.
        if (page.Fault() == LinkFault::lineLost) {
            ++tally.failed;
            why = FaultMessage(LinkFault::lineLost);
            break;
        }
        // Either Ctrl+C or the idle limit counts as a stop; without one the receive failed on its
        // own and the loop goes on to the next section.
        const bool stopped = console.StopRequested() || page.IdleExpired();
        // A section cut short is a failure whatever cut it; a stop between sections ends the
        // backup.
        if (!stopped || received.count > 0) {
            ++tally.failed;
            out << "a section failed after " << received.count << " records ("
                << CutReason(page, stopped) << "); its file is unchanged\n";
        }
        if (!stopped) {
            continue;
        }
        why = console.StopRequested()
                  ? "stopped by Ctrl+C"
                  : "no section for " + std::to_string(idleSeconds) + " seconds";
        break;
    }
    out << "backup ended (" << why << "): " << tally.stored
        << (tally.stored == 1 ? " section" : " sections") << " stored, " << tally.failed
        << " failed\n";
    return tally.failed == 0 ? kExitOk : kExitFailed;
}

} // namespace q415v::cli
