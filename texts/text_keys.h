#pragma once

// The keys of the UI texts in the profile's language sections, named for what the texts say.
// The keys themselves are the profile's and never change. Section names and field captions
// have keys of their own (texts/section_names.h).
namespace q415v::text_key {

// Buttons of the message boxes.
inline constexpr char kYes[] = "33";
inline constexpr char kNo[] = "34";
inline constexpr char kOk[] = "35";
inline constexpr char kCancel[] = "36";

// The main window: tab captions and the tooltips of its buttons. The side switch's tooltip is
// also the caption of the settings page's keyboard group.
inline constexpr char kExchangeTab[] = "72";
inline constexpr char kEditorTab[] = "14";
inline constexpr char kSettingsTab[] = "15";
inline constexpr char kKeyboardSides[] = "52";
inline constexpr char kKeyboardPictureTool[] = "26";
inline constexpr char kHelpTool[] = "27";
inline constexpr char kAboutTool[] = "28";
inline constexpr char kExitTool[] = "29";

// The exchange page.
inline constexpr char kDirectionGroup[] = "62";
inline constexpr char kToDevice[] = "13";
inline constexpr char kFromDevice[] = "12";
inline constexpr char kExchangeSectionGroup[] = "25";
inline constexpr char kSendButton[] = "40";
inline constexpr char kReceiveButton[] = "41";
inline constexpr char kSendingGroup[] = "63";
inline constexpr char kReceivingGroup[] = "64";
inline constexpr char kRecordsSent[] = "69";
inline constexpr char kRecordsReceived[] = "70";
inline constexpr char kConnectCable[] = "98";
inline constexpr char kSwitchDeviceOn[] = "99";
inline constexpr char kSetDeviceToReceive[] = "91";
inline constexpr char kStartSendingOnDevice[] = "90";
inline constexpr char kOkStartsTransfer[] = "92";
inline constexpr char kSendDone[] = "65";
inline constexpr char kReceiveDone[] = "66";
inline constexpr char kSendFailed[] = "67";
inline constexpr char kReceiveFailed[] = "68";
inline constexpr char kPortNotOpened[] = "47";
inline constexpr char kSectionFileMissing[] = "49";
inline constexpr char kTransferFileFailed[] = "50";
inline constexpr char kLineLost[] = "100";
inline constexpr char kRecordsOutOfTurn[] = "101";
inline constexpr char kDeviceGaveUp[] = "102";
inline constexpr char kReceiveFolderBusy[] = "103";

// The exchange page's sync: its button, progress caption, prompt, report and results, and the
// dialog that lists the conflicts.
inline constexpr char kSyncButton[] = "140";
inline constexpr char kSyncGroup[] = "141";
inline constexpr char kSyncPrompt[] = "142";
inline constexpr char kSyncSummary[] = "143";
inline constexpr char kSyncOtherSection[] = "144";
inline constexpr char kSyncTooLarge[] = "145";
inline constexpr char kSyncDone[] = "146";
inline constexpr char kSyncNothingChanged[] = "147";
inline constexpr char kSyncRunAgain[] = "148";
inline constexpr char kSyncFileChanged[] = "149";
inline constexpr char kConflictTitle[] = "150";
inline constexpr char kConflictIntro[] = "151";
inline constexpr char kConflictDevice[] = "152";
inline constexpr char kConflictPc[] = "153";
inline constexpr char kKeepBoth[] = "154";
inline constexpr char kTakePc[] = "155";
inline constexpr char kTakeDevice[] = "156";
inline constexpr char kConflictDeleted[] = "157";
inline constexpr char kConflictChoice[] = "158";

// The editor page.
inline constexpr char kEditorSectionGroup[] = "46";
inline constexpr char kLoadSection[] = "45";
inline constexpr char kNewRecordLine[] = "61";
inline constexpr char kSaveTool[] = "73";
inline constexpr char kInsertTool[] = "74";
inline constexpr char kDeleteTool[] = "75";
inline constexpr char kUndoTool[] = "76";
inline constexpr char kShowRecordTool[] = "77";
inline constexpr char kBackToListTool[] = "78";
inline constexpr char kListField[] = "125";
inline constexpr char kRecordsGroup[] = "126";
inline constexpr char kAskCreateEmpty[] = "48";
inline constexpr char kAskSave[] = "80";
inline constexpr char kDamagedFileRead[] = "120";
inline constexpr char kSaveFailed[] = "121";
inline constexpr char kSectionFull[] = "122";
inline constexpr char kOriginalNotKept[] = "123";
inline constexpr char kRecordTooLong[] = "124";
inline constexpr char kAskSaveOverChange[] = "127";
inline constexpr char kDataFolderBusy[] = "128";
// Why a file could not be written (texts/error_reasons.h).
inline constexpr char kNoSpace[] = "130";
inline constexpr char kNoPermission[] = "131";
inline constexpr char kReadOnlyFileSystem[] = "132";
inline constexpr char kNotADirectory[] = "133";
inline constexpr char kIsADirectory[] = "134";
inline constexpr char kInputOutputError[] = "135";
// The context menu of the fields.
inline constexpr char kMenuUndo[] = "510";
inline constexpr char kMenuCut[] = "511";
inline constexpr char kMenuCopy[] = "512";
inline constexpr char kMenuPaste[] = "513";
inline constexpr char kMenuDelete[] = "514";
inline constexpr char kMenuSelectAll[] = "515";

// The settings page.
inline constexpr char kLanguageGroup[] = "17";
inline constexpr char kGermanLanguage[] = "43ge";
inline constexpr char kRussianLanguage[] = "44ru";
inline constexpr char kPortGroup[] = "18";
inline constexpr char kCom1[] = "19";
inline constexpr char kCom2[] = "20";
inline constexpr char kCom3[] = "21";
inline constexpr char kCom4[] = "22";
inline constexpr char kLatinSide[] = "57ge";
inline constexpr char kSystemLayout[] = "53";
inline constexpr char kGermanLayout[] = "54ge";
inline constexpr char kUsInternationalLayout[] = "56";
inline constexpr char kApply[] = "24";
inline constexpr char kAskApplySettings[] = "81";

} // namespace q415v::text_key
