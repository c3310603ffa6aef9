/*
 * Prints every record of one section file to standard output, one line per record, escaped through
 * FieldEscaper. RunDump takes the section from --section or else from the file's name and loads
 * the file with the user's date locale. When the file turns out damaged it still prints whatever
 * whole records were read, then returns a status of its own.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tools/cli/commands.h"
#include "tools/cli/escape.h"
#include "tools/cli/section_args.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

namespace q415v::cli {
namespace {

struct DumpArgs {
    std::string path;
    int selector = 0; // 0: from the file's name
};

// Lines are gathered and written in pieces of this size rather than one write each.
constexpr std::size_t kOutputPiece = 64 * 1024;

void PrintRecords(const RecordStore& store, std::ostream& out) {
    const FieldEscaper escaper;
    std::string lines;
    // Leaves room beyond the piece for the line that crosses the threshold, so the buffer seldom
    // grows.
    lines.reserve(kOutputPiece + 4096);
    for (const FieldList& record : store.Records()) {
        escaper.AppendLine(record, lines);
        // Writes once the gathered text reaches 64 KiB; the remainder goes out after the loop, and
        // an empty store writes nothing.
        if (lines.size() >= kOutputPiece) {
            out << lines;
            lines.clear();
        }
    }
    out << lines;
}

int RunDump(const DumpArgs& parsed, std::ostream& out, std::ostream& err) {
    // An explicit --section wins; the range check at parsing keeps a given value within 1 to 11,
    // so 0 means the option was absent.
    const std::optional<int> selector =
        parsed.selector != 0 ? parsed.selector : SelectorFromPath(parsed.path);
    if (!selector) {
        err << "q415v-cli dump: the name of " << parsed.path
            << " does not tell its section; give --section SELECTOR\n";
        return kExitUsage;
    }
    RecordStore store;
    const LoadResult result = LoadSectionFileAt(parsed.path, *selector, store, UserDateLocale());
    if (result == LoadResult::missing) {
        err << "q415v-cli: cannot open " << parsed.path << "\n";
        return kExitBadInput;
    }
    if (result == LoadResult::invalid) {
        err << "q415v-cli: " << parsed.path << " is not a section file (invalid header)\n";
        return kExitBadInput;
    }
    PrintRecords(store, out);
    // The records were printed before this check, so a damaged file still yields every whole
    // record, followed by the count on err.
    if (result == LoadResult::damaged) {
        err << "q415v-cli: " << parsed.path << " is damaged; printed the " << store.Count()
            << " whole records before the damage\n";
        return kExitDamaged;
    }
    return kExitOk;
}

Runner DefineDump(CLI::App& command) {
    auto parsed = std::make_shared<DumpArgs>();
    command.add_option("FILE", parsed->path, "a section file")->required();
    command.add_option("--section", parsed->selector, "the section's selector, 1 to 11")
        ->check(CLI::Range(kFirstSelector, kLastSelector))
        ->type_name("SELECTOR");
    return [parsed](std::ostream& out, std::ostream& err) { return RunDump(*parsed, out, err); };
}

} // namespace

const Command kDumpCommand = {
    "dump",
    "print every record of a section file, one line per record",
    "Prints every record in PC form, one line per record, its fields separated by a TAB,\n"
    "as UTF-8. A backslash, TAB, CR and LF inside a field appear as \\\\, \\t, \\r and \\n,\n"
    "other control bytes as \\xHH. Dates and times follow your LC_TIME locale.\n\n"
    "The section comes from the file's name (q415v.K is section K+1) unless --section\n"
    "gives its selector: 1 personal and 2 business telephone book, 3 memo,\n"
    "4 anniversaries, 5 schedule, 6 account, 7 deposits, 8 withdrawals, 9 transfers,\n"
    "10 German and 11 Russian user dictionary.\n",
    DefineDump,
};

} // namespace q415v::cli
