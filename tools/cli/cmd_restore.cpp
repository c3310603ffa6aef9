#include "data/section_file.h"
#include "data/section_io.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "tools/cli/commands.h"
#include "tools/cli/section_args.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace q415v::cli {
namespace {

int RunRestore(Args args, std::ostream& out, std::ostream& err) {
    CLI::App app("", "restore");
    int selector = 0;
    std::string version;
    AddSectionOption(app, selector)->required();
    app.add_option("VERSION", version)->required();
    if (!ParseCommand(app, args, err)) {
        return kExitUsage;
    }
    const std::string source = ResolveVersion(selector, version, err);
    if (source.empty()) {
        return kExitBadFile;
    }
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        err << "q415v-cli: cannot read " << source << "\n";
        return kExitBadFile;
    }
    if (!CheckSectionHeader(std::string_view(bytes))) {
        err << "q415v-cli: warning: " << source << " has no valid section header\n";
    }
    const std::string target = SectionFilePath(selector);
    if (!EnsureDataDir()) {
        err << "q415v-cli: cannot create the data directory: " << std::strerror(errno) << "\n";
        return kExitBadFile;
    }
    const SaveResult result = WithHistory(target, [&]() -> SaveResult {
        AtomicFileWriter file(target);
        file.Write(bytes);
        return file.Commit() ? SaveResult{} : SaveResult{SaveStatus::writeFailed, 0, file.Error()};
    });
    if (!result) {
        err << "q415v-cli: " << target << " was not replaced: " << std::strerror(result.error)
            << "\n";
        return kExitBadFile;
    }
    out << "restored " << source << " to " << target << " (" << bytes.size() << " bytes)\n";
    return kExitOk;
}

} // namespace

const Command kRestoreCommand = {
    "restore",
    "put a kept version back as the section file",
    "Usage: q415v-cli restore --section N VERSION\n\n"
    "Replaces the file of section N in the data directory with VERSION, byte for byte.\n"
    "VERSION is a number or a name that q415v-cli history lists. The file it replaces is\n"
    "kept in the history first, so a restore can be undone by another restore.\n\n"
    "Exit status: 0 restored, 1 wrong usage, 2 no such version or the file not written.\n",
    RunRestore,
};

} // namespace q415v::cli
