/*
 * Implements the restore command. ResolveVersion finds the kept version's file, which is read
 * whole and then replaces the section file byte for byte. A missing section header only brings a
 * warning. The write happens after the data directory exists and while the data folder's writer
 * lock is held. It runs inside WithHistory through an AtomicFileWriter.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "tools/cli/commands.h"
#include "tools/cli/data_folder_lock.h"
#include "tools/cli/section_args.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace q415v::cli {
namespace {

struct RestoreArgs {
    int selector = 0;
    std::string version;
};

int RunRestore(const RestoreArgs& args, std::ostream& out, std::ostream& err) {
    const int selector = args.selector;
    const std::string& version = args.version;
    // An empty path stops the command with status 2; ResolveVersion receives err for any message.
    const std::string source = ResolveVersion(selector, version, err);
    if (source.empty()) {
        return kExitBadInput;
    }
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching end of file sets eof along with fail, which is the normal end of a read. Fail
    // without eof, which includes a file that could not be opened, counts as a read error.
    if (!in.good() && !in.eof()) {
        err << "q415v-cli: cannot read " << source << "\n";
        return kExitBadInput;
    }
    // The bytes are restored even when the header check fails.
    if (!CheckSectionHeader(std::string_view(bytes))) {
        err << "q415v-cli: warning: " << source << " has no valid section header\n";
    }
    const std::string target = SectionFilePath(selector);
    if (!EnsureDataDir()) {
        err << "q415v-cli: cannot create the data directory: " << std::strerror(errno) << "\n";
        return kExitBadInput;
    }
    // The lock lives until RunRestore returns, so it covers the whole write. A null lock returns
    // 1, and LockDataFolder has already printed the reason.
    const std::unique_ptr<WriterLock> lock = LockDataFolder(err);
    if (!lock) {
        return kExitFailed;
    }
    // A failed Commit returns writeFailed with the writer's error number, which the message below
    // turns into text with strerror.
    const SaveResult result = WithHistory(target, [&]() -> SaveResult {
        AtomicFileWriter file(target);
        file.Write(bytes);
        return file.Commit() ? SaveResult{} : SaveResult{SaveStatus::writeFailed, 0, file.Error()};
    });
    if (!result) {
        err << "q415v-cli: " << target << " was not replaced: " << std::strerror(result.error)
            << "\n";
        return kExitBadInput;
    }
    out << "restored " << source << " to " << target << " (" << bytes.size() << " bytes)\n";
    return kExitOk;
}

Runner DefineRestore(CLI::App& command) {
    auto parsed = std::make_shared<RestoreArgs>();
    AddSectionOption(command, parsed->selector)->required();
    // VERSION is a required positional argument: a number or a name.
    command.add_option("VERSION", parsed->version, "a number or name that history lists")
        ->required();
    return [parsed](std::ostream& out, std::ostream& err) { return RunRestore(*parsed, out, err); };
}

} // namespace

const Command kRestoreCommand = {
    "restore",
    "put a kept version back as the section file",
    "Replaces the file of section N in the data directory with VERSION, byte for byte.\n"
    "VERSION is a number or a name that q415v-cli history lists. The file it replaces is\n"
    "kept in the history first, so a restore can be undone by another restore.\n",
    DefineRestore,
};

} // namespace q415v::cli
