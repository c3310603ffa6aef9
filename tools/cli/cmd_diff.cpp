/*
 * Compares two section files record by record and prints what was added, removed or changed.
 * RunDiff turns each argument into a path through SourcePath: a file as given, or a kept version
 * when --section is set and no such file exists. It settles the selector from the option or from
 * either path's name, loads both files whole through LoadWhole and hands their records to
 * PrintChanges. DefineDiff binds the options to a shared DiffArgs that the returned runner reads
 * once the command line has been parsed.
 */
#include "data/record_diff.h"
#include "data/section_io.h"
#include "tools/cli/commands.h"
#include "tools/cli/escape.h"
#include "tools/cli/section_args.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sys/stat.h>

namespace q415v::cli {
namespace {

// Any existing path counts, a folder too, since only the success of stat is tested.
bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// A path as it stands, or a version of the section when no such file exists.
std::string SourcePath(const std::string& text, int selector, std::ostream& err) {
    // Without a selector there is no section to look versions up in, so the text passes on as a
    // path and a missing file is reported when it is loaded.
    if (IsFile(text) || selector == 0) {
        return text;
    }
    return ResolveVersion(selector, text, err);
}

// Loads a whole section file; false with a message otherwise.
bool LoadWhole(const std::string& path, int selector, RecordStore& store, std::ostream& err) {
    // Both files are loaded with the one selector chosen for the pair; a damaged file is refused
    // rather than compared in part.
    switch (LoadSectionFileAt(path, selector, store, UserDateLocale())) {
    case LoadResult::loaded:
        return true;
    case LoadResult::missing:
        err << "q415v-cli: cannot open " << path << "\n";
        return false;
    case LoadResult::invalid:
        err << "q415v-cli: " << path << " is not a section file (invalid header)\n";
        return false;
    case LoadResult::damaged:
        // store.Count() here is the number of whole records read before the damage.
        err << "q415v-cli: " << path << " is damaged after record " << store.Count()
            << "; q415v-cli dump shows the whole records\n";
        return false;
    }
    // Reached only for a value outside the four cases.
    return false;
}

void PrintChanges(const std::vector<FieldList>& a, const std::vector<FieldList>& b,
                  std::ostream& out) {
    // Indexed by the enum value, so the summary line relies on added, removed and changed being 0,
    // 1 and 2 in that order.
    std::size_t counts[3] = {0, 0, 0};
    for (const RecordChange& change : DiffRecords(a, b)) {
        ++counts[static_cast<int>(change.kind)];
        switch (change.kind) {
        case RecordChangeKind::added:
            // Indices from DiffRecords are 0-based; the +1 prints each record's number in its
            // file, so index 0 of B prints as B 1.
            out << "added   B " << change.newIndex + 1 << ": " << RecordLine(b[change.newIndex])
                << "\n";
            break;
        case RecordChangeKind::removed:
            out << "removed A " << change.oldIndex + 1 << ": " << RecordLine(a[change.oldIndex])
                << "\n";
            break;
        case RecordChangeKind::changed:
            out << "changed A " << change.oldIndex + 1 << ": " << RecordLine(a[change.oldIndex])
                << "\n     to B " << change.newIndex + 1 << ": " << RecordLine(b[change.newIndex])
                << "\n";
            break;
        }
    }
    out << counts[0] << " added, " << counts[1] << " removed, " << counts[2] << " changed\n";
}

struct DiffArgs {
    int selector = 0;
    std::string first;
    std::string second;
};

int RunDiff(const DiffArgs& args, std::ostream& out, std::ostream& err) {
    int selector = args.selector;
    const std::string& first = args.first;
    const std::string& second = args.second;
    const std::string pathA = SourcePath(first, selector, err);
    const std::string pathB = SourcePath(second, selector, err);
    // An empty path is how a failed version lookup shows up here; err was passed to ResolveVersion
    // for its own message.
    if (pathA.empty() || pathB.empty()) {
        return kExitBadInput;
    }
    if (selector == 0) {
        // A's name wins over B's, and B's name is consulted only when A's tells nothing; the
        // selector stays 0 only when neither name tells a section.
        selector = SelectorFromPath(pathA).value_or(SelectorFromPath(pathB).value_or(0));
    }
    if (selector == 0) {
        err << "q415v-cli diff: the names do not tell the section; give --section N\n";
        return kExitUsage;
    }
    RecordStore a;
    RecordStore b;
    // B is loaded only after A loaded, so only the first failure is reported.
    if (!LoadWhole(pathA, selector, a, err) || !LoadWhole(pathB, selector, b, err)) {
        return kExitBadInput;
    }
    PrintChanges(a.Records(), b.Records(), out);
    return kExitOk;
}

Runner DefineDiff(CLI::App& command) {
    // Shared so the parsed values outlive this call and reach the runner after parsing.
    auto parsed = std::make_shared<DiffArgs>();
    AddSectionOption(command, parsed->selector);
    command.add_option("A", parsed->first, "a section file or version")->required();
    command.add_option("B", parsed->second, "a section file or version")->required();
    return [parsed](std::ostream& out, std::ostream& err) { return RunDiff(*parsed, out, err); };
}

} // namespace

const Command kDiffCommand = {
    "diff",
    "compare two section files or kept versions record by record",
    "Compares the records of A with those of B in store order and prints each record\n"
    "added to B, removed from A or changed, as q415v-cli dump prints it, with its number\n"
    "in its file, then the counts. A and B are section files, or with --section N the\n"
    "versions that q415v-cli history lists (a number, a name, or current for the\n"
    "section file itself). The section comes from --section or the files' names.\n",
    DefineDiff,
};

} // namespace q415v::cli
