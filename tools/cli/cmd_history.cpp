/*
 * Lists the kept versions of one section's file, or of every section that has any. PrintVersions
 * asks ListHistory for the versions of the section file in the data directory. It prints a header
 * line with the count and the history folder, then one numbered row per version. Without --section
 * every selector from first to last is checked, and sections with no versions are left out.
 */
#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"
#include "tools/cli/commands.h"
#include "tools/cli/section_args.h"
#include "tools/cli/section_texts.h"

#include <CLI/CLI.hpp>
#include <iomanip>
#include <memory>

namespace q415v::cli {
namespace {

void PrintVersions(int selector, std::ostream& out) {
    const std::string path = SectionFilePath(selector);
    const std::vector<HistoryVersion> versions = ListHistory(path);
    out << "section " << selector << " (" << SectionName(selector) << "): " << versions.size()
        << (versions.size() == 1 ? " version" : " versions") << " in " << HistoryDirOf(path)
        << "\n";
    std::size_t number = 0;
    for (const HistoryVersion& version : versions) {
        // Numbers start at 1 in the order ListHistory returns; a negative record count prints as
        // invalid.
        out << std::setw(4) << ++number << "  " << version.time << "  " << std::setw(7)
            << (version.records < 0 ? std::string("invalid") : std::to_string(version.records))
            << " records  " << std::setw(9) << version.size << " bytes  " << version.name << "\n";
    }
}

int RunHistory(int selector, std::ostream& out) {
    if (selector != 0) {
        PrintVersions(selector, out);
        return kExitOk;
    }
    // Each listed section's history is read twice, once to test for versions and again in
    // PrintVersions; the status is kExitOk even when nothing is printed.
    for (int each = kFirstSelector; each <= kLastSelector; ++each) {
        if (!ListHistory(SectionFilePath(each)).empty()) {
            PrintVersions(each, out);
        }
    }
    return kExitOk;
}

Runner DefineHistory(CLI::App& command) {
    auto selector = std::make_shared<int>(0);
    AddSectionOption(command, *selector);
    return [selector](std::ostream& out, std::ostream&) { return RunHistory(*selector, out); };
}

} // namespace

const Command kHistoryCommand = {
    "history",
    "list the kept versions of the section files",
    "Lists the versions kept of a section's file (or of every section that has any), oldest\n"
    "first: the number to name it by, when it was kept (UTC), its record count, its size\n"
    "and its name. A version is kept whenever a receive, a save, an import or a restore is\n"
    "about to replace the file, in history/q415v.K/ under the data directory. The profile\n"
    "key historyversions in [interface] sets how many are kept per section (default 50,\n"
    "0 keeps none); the oldest go first.\n",
    DefineHistory,
};

} // namespace q415v::cli
