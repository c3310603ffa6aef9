#pragma once

#include "tools/cli/command.h"

namespace q415v::cli {

// Each command lives in its own cmd_<name>.cpp; it joins the tool with one line here.
extern const Command kInfoCommand;
extern const Command kDumpCommand;
extern const Command kSendCommand;
extern const Command kReceiveCommand;
extern const Command kPortsCommand;
extern const Command kDoctorCommand;
extern const Command kHistoryCommand;
extern const Command kRestoreCommand;
extern const Command kDiffCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kSyncCommand;

inline const Command* const kCommands[] = {
    &kInfoCommand,  &kDumpCommand,   &kSendCommand,    &kReceiveCommand,
    &kPortsCommand, &kDoctorCommand, &kHistoryCommand, &kRestoreCommand,
    &kDiffCommand,  &kExportCommand, &kImportCommand,  &kSyncCommand,
};

} // namespace q415v::cli
