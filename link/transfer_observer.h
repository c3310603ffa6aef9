#pragma once

#include <string>

namespace q415v {

// Why a transfer failed, where the engine can tell more than that it failed.
enum class LinkFault {
    lineLost,         // the port hung up or failed: cable pulled, adapter removed
    recordsOutOfTurn, // the device sent a whole record that was not asked for; it was dropped
    deviceSilent,     // no byte came from the device within the caller's limit
    senderGaveUp,     // the device ended with the short end run: it gave up, records are missing
};

// What a transfer engine needs of the window (or tool) that runs it: the progress bar, the
// record counter, the Stop flag, the message pump of its wait loops and the one message box
// that the engine shows itself. The exchange page and q415v-cli implement it.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;

    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressPos(int pos) = 0;
    // The record counter: a count, a space and a UI text.
    virtual void SetStatusText(const std::string& text) = 0;
    // The UI text of key in the current interface language.
    virtual std::string UiText(const std::string& key) = 0;

    // The Stop flag, read once per pass of a wait loop.
    virtual bool StopRequested() = 0;
    // Removes, translates and dispatches one waiting window message, if there is one.
    virtual void PumpMessage() = 0;
    // Called by a wait loop whose pass had nothing to do: returns when fd (if not -1) has
    // input, when a window event is waiting, or after about maxMs milliseconds. It need not
    // dispatch anything; the default waits on the serial port only.
    virtual void Idle(int fd, int maxMs);

    // The engine's own error about a local file: message text key, button "35", error icon.
    virtual void ShowFileError(const std::string& messageKey) = 0;
    // Told once, before the engine returns false, when it knows why the transfer failed. The
    // message about it is the caller's, with its own failure message.
    virtual void ReportFault(LinkFault fault) = 0;
};

} // namespace q415v
