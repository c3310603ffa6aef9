#include "pages/exchange_page.h"

#include "data/sections.h"
#include "link/receive_engine.h"
#include "link/send_engine.h"
#include "pages/settings_page.h"
#include "platform/serial_port.h"
#include "texts/section_names.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"

#include <array>
#include <poll.h>

namespace q415v {

namespace {

// Stands in for the window while the page has none: nothing shows, every prompt is declined.
class DetachedControls : public ExchangeControls {
public:
    void SetText(int, const std::string&) override {}
    void SetChecked(int, bool) override {}
    void SetEnabled(int, bool) override {}
    void SetVisible(int, bool) override {}
    void SetFocus(int) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void Invalidate() override {}
};

// ShowMessage returns 2, the second-button or Escape answer, so ConfirmPrompt and ConfirmSyncStep
// both see a decline and no engine ever runs detached.
class DetachedHost : public ExchangeHost {
public:
    void SetTransferMode(int) override {}
    int ShowMessage(bool, MessageKind, const std::string&, const std::string&,
                    const std::string&) override {
        return 2;
    }
    void PumpEvents() override {}
    // There are no window events here, so this returns only on input on fd or after maxMs; the
    // poll result and any error are ignored.
    void WaitForEvents(int fd, int maxMs) override {
        pollfd input{fd, POLLIN, 0};
        poll(&input, 1, maxMs); // a negative fd simply sleeps
    }
};

// Shared by every page that is detached; they hold no state, so sharing is harmless.
DetachedControls g_detachedControls;
DetachedHost g_detachedHost;
// Without settings no language is chosen (every text reads "error") and COM1 is used.
const SettingsPage g_noSettings;

// Line separator of the message box texts built below.
constexpr char kCrLf[] = "\r\n";

// What differs between the two directions of a transfer.
struct DirectionTexts {
    const char* groupCaption; // G: caption of the progress group
    const char* firstLine;    // P: first line of the prompt
    const char* fourthLine;   // Q: fourth line of the prompt
    const char* success;      // S
    const char* failure;      // F
    // Caption of the start button, set by UpdateStartCaption.
    const char* startCaption;
};

constexpr DirectionTexts kSendTexts{text_key::kSendingGroup,       text_key::kToDevice,
                                    text_key::kSetDeviceToReceive, text_key::kSendDone,
                                    text_key::kSendFailed,         text_key::kSendButton};
constexpr DirectionTexts kReceiveTexts{text_key::kReceivingGroup,       text_key::kFromDevice,
                                       text_key::kStartSendingOnDevice, text_key::kReceiveDone,
                                       text_key::kReceiveFailed,        text_key::kReceiveButton};

// Any value other than kReceive gets the send texts.
const DirectionTexts& TextsFor(ExchangePage::Direction direction) {
    return direction == ExchangePage::kReceive ? kReceiveTexts : kSendTexts;
}

// The controls that only show during a transfer.
constexpr std::array<int, 4> kTransferControls = {exchange_id::kProgressGroup,
                                                  exchange_id::kProgressBar, exchange_id::kStop,
                                                  exchange_id::kCounter};

// Disabled together for the length of a transfer or sync, so no direction change and no second
// start can come from them.
constexpr std::array<int, 5> kDirectionControls = {
    exchange_id::kDownload, exchange_id::kUpload, exchange_id::kStart, exchange_id::kDirectionGroup,
    exchange_id::kSync};

// Upper end of the progress range set at initialisation; an engine may replace it through
// SetProgressRange.
constexpr int kProgressEnd = 200;

// The message that explains a failure the engine could name; the page's failure message
// follows it.
const char* FaultTextKey(LinkFault fault) {
    switch (fault) {
    case LinkFault::lineLost:
        return text_key::kLineLost;
    case LinkFault::recordsOutOfTurn:
        return text_key::kRecordsOutOfTurn;
    case LinkFault::senderGaveUp:
        return text_key::kDeviceGaveUp;
    case LinkFault::deviceSilent:
        break; // the window waits without limit: its engines never give up for silence
    }
    // nullptr makes ShowFault show nothing, leaving only the page's own failure message.
    return nullptr;
}

} // namespace

// Default for hosts that do not override it: one keepBoth per conflict, in the same order, so 3
// conflicts give 3 keepBoth. It never returns nothing, so it never cancels a sync.
std::optional<std::vector<SyncPreference>>
ExchangeHost::ResolveConflicts(int, const std::vector<SyncConflict>& conflicts) {
    return std::vector<SyncPreference>(conflicts.size(), SyncPreference::keepBoth);
}

void ExchangePage::Attach(ExchangeControls* controls, ExchangeHost* host) {
    m_controls = controls;
    m_host = host;
}

ExchangeControls& ExchangePage::Controls() const {
    return m_controls != nullptr ? *m_controls : g_detachedControls;
}

ExchangeHost& ExchangePage::Host() const {
    return m_host != nullptr ? *m_host : g_detachedHost;
}

const SettingsPage& ExchangePage::Settings() const {
    return m_settings != nullptr ? *m_settings : g_noSettings;
}

// Read on every text lookup, so a language change shows at the next UpdateTexts.
InterfaceLanguage ExchangePage::Language() const {
    return Settings().Language();
}

void ExchangePage::OnInitDialog() {
    // A port left open by anyone before the page existed is closed, not leaked.
    ClosePort();
    // Set before UpdateTexts because the progress group and start captions depend on the
    // direction.
    m_direction = kSend;
    UpdateTexts();
    Controls().SetChecked(exchange_id::kUpload, true);
    // Checks the radio of the selector set below, keeping radio and selector in step.
    Controls().SetChecked(exchange_id::SectionRadio(kFirstSelector), true);
    ShowTransferControls(false);
    Controls().SetProgressRange(0, kProgressEnd);
    SetCurrentSectionSelector(kFirstSelector);
}

// The section radios stay enabled only for sending, since a receive is never given a selector.
void ExchangePage::OnUpload() {
    m_direction = kSend;
    UpdateStartCaption();
    EnableSectionControls(true);
}

void ExchangePage::OnDownload() {
    m_direction = kReceive;
    UpdateStartCaption();
    EnableSectionControls(false);
}

void ExchangePage::OnSection(int selector) {
    SetCurrentSectionSelector(selector);
}

// Re-sets every caption in the current language; call again after the language changes.
void ExchangePage::UpdateTexts() {
    ExchangeControls& controls = Controls();
    controls.SetText(exchange_id::kDirectionGroup, UiText(text_key::kDirectionGroup));
    controls.SetText(exchange_id::kUpload, UiText(text_key::kToDevice));
    controls.SetText(exchange_id::kDownload, UiText(text_key::kFromDevice));
    controls.SetText(exchange_id::kProgressGroup, UiText(TextsFor(m_direction).groupCaption));
    controls.SetText(exchange_id::kStop, UiText(text_key::kCancel));
    controls.SetText(exchange_id::kSectionGroup, UiText(text_key::kExchangeSectionGroup));
    controls.SetText(exchange_id::kSync, UiText(text_key::kSyncButton));
    // SectionRadio indexes selector - 1, so this range must stay within 1 to 11.
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        controls.SetText(exchange_id::SectionRadio(selector), SectionName(selector, Language()));
    }
    UpdateStartCaption();
}

void ExchangePage::UpdateStartCaption() {
    Controls().SetText(exchange_id::kStart, UiText(TextsFor(m_direction).startCaption));
}

void ExchangePage::EnableDirectionControls(bool enable) {
    for (const int id : kDirectionControls) {
        Controls().SetEnabled(id, enable);
    }
}

void ExchangePage::EnableSectionControls(bool enable) {
    Controls().SetEnabled(exchange_id::kSectionGroup, enable);
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        Controls().SetEnabled(exchange_id::SectionRadio(selector), enable);
    }
}

void ExchangePage::OnOK() {
    // Enter reaches the page while an engine pumps events: a second transfer must not start
    // inside the first one.
    if (m_inTransfer) {
        return;
    }
    // Set before anything below can pump events, so a re-entered OnOK or OnSync returns at once.
    m_inTransfer = true;
    EnableDirectionControls(false);
    m_stopRequested = false;
    Controls().SetProgressPos(0);
    Controls().SetText(exchange_id::kCounter, "");
    Controls().SetFocus(exchange_id::kStop);
    Controls().Invalidate();
    // The section controls are already disabled for a receive (OnDownload), so only a send
    // disables them and enables them again afterwards.
    if (m_direction == kSend) {
        EnableSectionControls(false);
        RunTransfer();
        EnableSectionControls(true);
    } else if (m_direction == kReceive) {
        RunTransfer();
    }
    // Enabled before it takes the focus: a disabled button cannot hold it.
    EnableDirectionControls(true);
    Controls().SetFocus(exchange_id::kStart);
    m_inTransfer = false;
}

void ExchangePage::RunTransfer() {
    // ComIndex is zero-based here: index 0 opens port 1.
    if (!OpenPort(Settings().ComIndex() + 1)) {
        // Nothing has been shown or opened yet, so there is nothing to undo.
        Host().ShowMessage(false, MessageKind::stop, UiText(text_key::kOk), "",
                           UiText(text_key::kPortNotOpened));
        return;
    }
    const DirectionTexts& texts = TextsFor(m_direction);
    // Set again because a sync replaces the group caption with its own.
    Controls().SetText(exchange_id::kProgressGroup, UiText(texts.groupCaption));
    Controls().SetText(exchange_id::kStop, UiText(text_key::kCancel));
    ShowTransferControls(true);
    // STOP takes the focus once it shows (a hidden button cannot hold it).
    Controls().SetFocus(exchange_id::kStop);
    if (!ConfirmPrompt()) {
        ShowTransferControls(false);
        // Declined: the port is not kept open for nothing (another program may want it).
        ClosePort();
        return;
    }
    Host().SetTransferMode(0);
    // Cleared so that a fault left by an earlier transfer is not reported for this one.
    m_fault.reset();
    bool success = false;
    if (m_direction == kSend) {
        // The send takes the chosen section's selector; the receive is given none.
        success = SendSectionFile(*this, CurrentSectionSelector());
    } else {
        success = ReceiveSectionFile(*this);
    }
    // The result shows while the transfer controls are still visible and the port still open; both
    // are undone only after.
    ShowResult(success);
    Host().SetTransferMode(1);
    ShowTransferControls(false);
    ClosePort();
}

bool ExchangePage::ConfirmPrompt() {
    const DirectionTexts& texts = TextsFor(m_direction);
    const std::string prompt =
        UiText(texts.firstLine) + kCrLf + kCrLf + UiText(text_key::kConnectCable) + " " +
        UiText(text_key::kSwitchDeviceOn) + kCrLf + UiText(texts.fourthLine) + kCrLf + kCrLf +
        UiText(text_key::kOkStartsTransfer);
    const int answer = Host().ShowMessage(true, MessageKind::information, UiText(text_key::kOk),
                                          UiText(text_key::kCancel), prompt);
    // Only the first button counts as consent; the second button, Escape and the detached host's 2
    // all decline.
    return answer == kFirstButton;
}

void ExchangePage::ShowFault() {
    // Silent when no fault was recorded or the fault has no text.
    const char* faultKey = m_fault ? FaultTextKey(*m_fault) : nullptr;
    if (faultKey != nullptr) {
        Host().ShowMessage(false, MessageKind::stop, UiText(text_key::kOk), "", UiText(faultKey));
    }
}

// On failure up to two boxes follow each other: a lineLost fault gives kLineLost first, then the
// direction's failure text.
void ExchangePage::ShowResult(bool success) {
    const DirectionTexts& texts = TextsFor(m_direction);
    if (!success) {
        ShowFault();
    }
    Host().ShowMessage(false, success ? MessageKind::information : MessageKind::stop,
                       UiText(text_key::kOk), "", UiText(success ? texts.success : texts.failure));
}

void ExchangePage::ShowTransferControls(bool visible) {
    for (const int id : kTransferControls) {
        Controls().SetVisible(id, visible);
    }
}

void ExchangePage::SetProgressRange(int low, int high) {
    Controls().SetProgressRange(low, high);
}

void ExchangePage::SetProgressPos(int pos) {
    Controls().SetProgressPos(pos);
}

void ExchangePage::SetStatusText(const std::string& text) {
    // The counter field, which OnOK and OnSync clear at the start.
    Controls().SetText(exchange_id::kCounter, text);
}

std::string ExchangePage::UiText(const std::string& key) {
    // Qualified so that it calls the free lookup with the current language, not this method again.
    return q415v::UiText(Language(), key);
}

void ExchangePage::PumpMessage() {
    // Detached, this dispatches nothing, so the engine only sees STOP if it was already set.
    Host().PumpEvents();
}

void ExchangePage::Idle(int fd, int maxMs) {
    // Engines pass -1 for fd to wait only for window events or the timeout.
    Host().WaitForEvents(fd, maxMs);
}

void ExchangePage::ShowFileError(const std::string& messageKey) {
    // Also used by the sync for a missing section file and an unopened port, with the same stop
    // box as an engine's file error.
    Host().ShowMessage(false, MessageKind::stop, UiText(text_key::kOk), "", UiText(messageKey));
}

} // namespace q415v
