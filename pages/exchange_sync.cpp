// The exchange page's sync: the section chosen on the page is received from the device beside
// its base, merged with the PC's file record by record, written back and sent to the device.
// The send and receive of the page are left as they are.
#include "data/sections.h"
#include "link/section_sync.h"
#include "link/send_engine.h"
#include "pages/editor_message.h"
#include "pages/exchange_page.h"
#include "pages/settings_page.h"
#include "platform/serial_port.h"
#include "texts/section_names.h"
#include "texts/text_keys.h"

#include <string_view>

namespace q415v {
namespace {

// This file's own copy of the separator, in its unnamed namespace.
constexpr char kCrLf[] = "\r\n";

// The order must match the placeholders of kSyncSummary: device added, changed, deleted, then PC
// added, changed, deleted, then the conflict count; 2 added records on the device give "2" first.
std::vector<std::string> Counts(const SectionMerge& merge) {
    const auto text = [](std::size_t n) { return std::to_string(n); };
    return {text(merge.device.added),    text(merge.device.changed), text(merge.device.deleted),
            text(merge.pc.added),        text(merge.pc.changed),     text(merge.pc.deleted),
            text(merge.conflicts.size())};
}

} // namespace

// Same guard and set-up as OnOK, but the section controls are disabled whatever the direction.
void ExchangePage::OnSync() {
    if (m_inTransfer) {
        return;
    }
    m_inTransfer = true;
    EnableDirectionControls(false);
    EnableSectionControls(false);
    m_stopRequested = false;
    Controls().SetProgressPos(0);
    Controls().SetText(exchange_id::kCounter, "");
    Controls().SetFocus(exchange_id::kStop);
    Controls().Invalidate();
    RunSync();
    // Gives the section controls back the state the direction allows: enabled only for sending.
    EnableSectionControls(m_direction == kSend);
    EnableDirectionControls(true);
    Controls().SetFocus(exchange_id::kSync);
    m_inTransfer = false;
}

void ExchangePage::RunSync() {
    SyncSides sides;
    // Read before the port is opened, so a section file that is not read whole fails without
    // touching the port.
    if (ReadSyncSides(CurrentSectionSelector(), sides) != RawSectionRead::whole) {
        ShowFileError(text_key::kSectionFileMissing);
        return;
    }
    if (!OpenPort(Settings().ComIndex() + 1)) {
        ShowFileError(text_key::kPortNotOpened);
        return;
    }
    Controls().SetText(exchange_id::kProgressGroup, UiText(text_key::kSyncGroup));
    Controls().SetText(exchange_id::kStop, UiText(text_key::kCancel));
    ShowTransferControls(true);
    Controls().SetFocus(exchange_id::kStop);
    // A decline skips straight to hiding the controls and closing the port, with no message.
    if (ConfirmSyncStep(UiText(text_key::kSyncPrompt), text_key::kStartSendingOnDevice)) {
        Host().SetTransferMode(0);
        m_fault.reset();
        std::string detail;
        // Every outcome, success or not, ends in this one box; detail fills its placeholder and
        // stays empty unless the device sent another section.
        const char* result = SyncSteps(sides, detail);
        // Compares the text of the keys, not the pointers.
        const bool done = std::string_view(result) == text_key::kSyncDone;
        Host().ShowMessage(false, done ? MessageKind::information : MessageKind::stop,
                           UiText(text_key::kOk), "", FillInMessage(UiText(result), {detail}));
        Host().SetTransferMode(1);
    }
    ShowTransferControls(false);
    ClosePort();
}

// Failures before the merged file is written return kSyncNothingChanged. Once it is written, a
// declined or failed send returns kSyncRunAgain, because the PC side is merged but the device is
// not.
const char* ExchangePage::SyncSteps(SyncSides& sides, std::string& detail) {
    int sent = 0;
    // sent receives the selector of the section the device actually sent.
    switch (ReceiveDeviceSide(*this, sides, {}, sent)) {
    case DeviceSideResult::received:
        break;
    case DeviceSideResult::otherSection:
        // If the device sent selector 3 while 5 is chosen, detail is the name of section 3.
        detail = SectionName(sent, Language());
        return text_key::kSyncOtherSection;
    case DeviceSideResult::failed:
        // Only an engine failure adds its fault message; fileError shows none here.
        ShowFault();
        return text_key::kSyncNothingChanged;
    case DeviceSideResult::fileError:
        return text_key::kSyncNothingChanged;
    }
    // keepBoth is the default for every conflict without a choice. The first merge only finds the
    // conflicts; the second applies the user's answers.
    const auto merge = [&sides](const std::vector<SyncPreference>& choices) {
        return MergeSections(sides.selector, sides.base.records, sides.device.records,
                             sides.pc.records, SyncPreference::keepBoth, choices);
    };
    SectionMerge merged = merge({});
    if (!merged.conflicts.empty()) {
        const auto choices = Host().ResolveConflicts(sides.selector, merged.conflicts);
        if (!choices) {
            // The user cancelled before anything was written.
            return text_key::kSyncNothingChanged;
        }
        merged = merge(*choices);
    }
    // Checked on the final merge; any status other than merged is reported as too large.
    if (merged.status != MergeStatus::merged) {
        return text_key::kSyncTooLarge;
    }
    int error = 0;
    switch (WriteMergedSection(sides, merged.records, error)) {
    // The PC file differs from the one ReadSyncSides read, and this gets its own message.
    case MergedWrite::changedMeanwhile:
        return text_key::kSyncFileChanged;
    case MergedWrite::failed:
        return text_key::kSyncNothingChanged;
    case MergedWrite::written:
    // An unchanged PC file is still sent, so the device gets the merged records.
    case MergedWrite::unchanged:
        break;
    }
    // Cleared so that the summary prompt does not sit beside the receive's last status.
    Controls().SetText(exchange_id::kCounter, "");
    if (!ConfirmSyncStep(FillInMessage(UiText(text_key::kSyncSummary), Counts(merged)),
                         text_key::kSetDeviceToReceive)) {
        return text_key::kSyncRunAgain;
    }
    // Sends the file at sides.path, the one just written, not the selector used by RunTransfer.
    if (!SendSectionFile(*this, sides.path)) {
        ShowFault();
        return text_key::kSyncRunAgain;
    }
    return text_key::kSyncDone;
}

// Same layout and consent rule as ConfirmPrompt, but the caller gives the first line and the
// device instruction.
bool ExchangePage::ConfirmSyncStep(const std::string& firstLine, const char* deviceLine) {
    const std::string prompt = firstLine + kCrLf + kCrLf + UiText(text_key::kConnectCable) + " " +
                               UiText(text_key::kSwitchDeviceOn) + kCrLf + UiText(deviceLine) +
                               kCrLf + kCrLf + UiText(text_key::kOkStartsTransfer);
    return Host().ShowMessage(true, MessageKind::information, UiText(text_key::kOk),
                              UiText(text_key::kCancel), prompt) == kFirstButton;
}

} // namespace q415v
