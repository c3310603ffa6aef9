#pragma once

#include "data/section_merge.h"
#include "link/transfer_observer.h"
#include "pages/message_kind.h"
#include "texts/interface_language.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace q415v {

class SettingsPage;
struct SyncSides;

// Control ids of the exchange page (template 129).
namespace exchange_id {
inline constexpr int kStart = 1;
inline constexpr int kStop = 1046;
inline constexpr int kUpload = 1063;
inline constexpr int kDownload = 1064;
inline constexpr int kDirectionGroup = 1068;
inline constexpr int kProgressBar = 1116;
inline constexpr int kProgressGroup = 1117;
inline constexpr int kSectionGroup = 1119;
inline constexpr int kCounter = 1131;
// Beyond the template of the Parts: the button that starts a sync of the chosen section.
inline constexpr int kSync = 1132;
// The section radios, by selector 1 to 11.
inline constexpr std::array<int, 11> kSectionRadios = {1120, 1121, 1127, 1128, 1129, 1130,
                                                       1126, 1125, 1124, 1123, 1122};
constexpr int SectionRadio(int selector) {
    return kSectionRadios[static_cast<std::size_t>(selector - 1)];
}
} // namespace exchange_id

// The controls of the page as its logic sees them; the page's window implements this. Texts
// are bytes in the interface encoding.
class ExchangeControls {
public:
    virtual ~ExchangeControls() = default;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual void SetVisible(int id, bool visible) = 0;
    virtual void SetFocus(int id) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressPos(int pos) = 0;
    // Repaints the whole page, background included.
    virtual void Invalidate() = 0;
};

// What the page needs of the window around it and of the main window.
class ExchangeHost {
public:
    virtual ~ExchangeHost() = default;
    // The main window's transfer mode: 0 before an engine runs, 1 after it returned.
    virtual void SetTransferMode(int enable) = 0;
    // Runs a message box of that kind (the tall one for the start prompt); returns 1 for the
    // first button, 2 for the second or Escape.
    virtual int ShowMessage(bool tall, MessageKind kind, const std::string& firstButton,
                            const std::string& secondButton, const std::string& message) = 0;
    // Dispatches the window events that are waiting, once.
    virtual void PumpEvents() = 0;
    // Waits until fd (if not -1) has input, a window event arrives, or maxMs have passed.
    virtual void WaitForEvents(int fd, int maxMs) = 0;
    // Lets the user decide each conflict of a sync of selector's section; nothing when the
    // user cancels. A host without a dialog keeps both versions of each.
    virtual std::optional<std::vector<SyncPreference>>
    ResolveConflicts(int selector, const std::vector<SyncConflict>& conflicts);
};

// The exchange page: the direction and section of a transfer, the start and Stop buttons, and
// the transfer itself, run inside the start handler while the engines pump window events.
class ExchangePage : public TransferObserver {
public:
    enum Direction : unsigned char { kSend = 1, kReceive = 2 };

    void Attach(ExchangeControls* controls, ExchangeHost* host);
    void Detach() { Attach(nullptr, nullptr); }
    // The settings whose language the texts are read in and whose port a transfer opens;
    // without them every text reads "error" and COM1 is used.
    void UseSettings(const SettingsPage* settings) { m_settings = settings; }

    // The page's initialisation: texts, UPLOAD and the first section checked, transfer
    // controls hidden, current section selector 1.
    void OnInitDialog();
    void OnUpload();
    void OnDownload();
    void OnStop() { m_stopRequested = true; }
    // A section radio: selector 1 to 11.
    void OnSection(int selector);
    // The start button and Enter. Does nothing while a transfer runs.
    void OnOK();
    // The sync button: merges the chosen section on the device and on the PC record by record
    // (exchange_sync.cpp). Does nothing while a transfer runs.
    void OnSync();

    void UpdateTexts();
    void UpdateStartCaption();
    void EnableDirectionControls(bool enable);
    void EnableSectionControls(bool enable);

    Direction TransferDirection() const { return m_direction; }
    bool InTransfer() const { return m_inTransfer; }

    // TransferObserver
    void SetProgressRange(int low, int high) override;
    void SetProgressPos(int pos) override;
    void SetStatusText(const std::string& text) override;
    std::string UiText(const std::string& key) override;
    bool StopRequested() override { return m_stopRequested; }
    void PumpMessage() override;
    void Idle(int fd, int maxMs) override;
    void ShowFileError(const std::string& messageKey) override;
    void ReportFault(LinkFault fault) override { m_fault = fault; }

private:
    ExchangeControls& Controls() const;
    ExchangeHost& Host() const;
    const SettingsPage& Settings() const;
    InterfaceLanguage Language() const;
    // One transfer in the direction of m_direction: port, prompt, engine, result, port closed.
    void RunTransfer();
    bool ConfirmPrompt();
    void ShowTransferControls(bool visible);
    void ShowResult(bool success);
    void ShowFault();
    void RunSync();
    // The steps of a sync after its prompt; returns the key of the message that ends it.
    const char* SyncSteps(SyncSides& sides, std::string& detail);
    bool ConfirmSyncStep(const std::string& firstLine, const char* deviceLine);

    ExchangeControls* m_controls = nullptr;
    ExchangeHost* m_host = nullptr;
    Direction m_direction = kSend;
    // Set by STOP, cleared at the start of every transfer, read by the engines' wait loops.
    bool m_stopRequested = false;
    const SettingsPage* m_settings = nullptr;
    bool m_inTransfer = false;
    // Why the engine of the running transfer failed, where it could tell.
    std::optional<LinkFault> m_fault;
};

} // namespace q415v
