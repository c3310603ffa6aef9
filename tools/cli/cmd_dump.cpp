#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tools/cli/commands.h"
#include "tools/cli/escape.h"

#include <optional>

namespace q415v::cli {
namespace {

struct DumpArgs {
    std::string path;
    std::optional<int> selector;
};

std::optional<int> ParseSelector(const std::string& text) {
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        if (text == std::to_string(selector)) {
            return selector;
        }
    }
    return std::nullopt;
}

// Reads FILE and --section SELECTOR (or --section=SELECTOR); false with a message otherwise.
bool ParseArgs(Args args, DumpArgs& parsed, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--section" && i + 1 < args.size()) {
            value = args[++i];
        } else if (args[i].starts_with("--section=")) {
            value = args[i].substr(10);
        } else if (!args[i].starts_with("-") && parsed.path.empty()) {
            parsed.path = args[i];
            continue;
        } else {
            err << "q415v-cli dump: unexpected argument '" << args[i] << "'\n";
            return false;
        }
        parsed.selector = ParseSelector(value);
        if (!parsed.selector) {
            err << "q415v-cli dump: --section takes a selector from 1 to 11\n";
            return false;
        }
    }
    if (parsed.path.empty()) {
        err << "q415v-cli dump: expected a FILE (see q415v-cli dump --help)\n";
        return false;
    }
    return true;
}

std::optional<int> SelectorFromName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const int code =
        FileSectionCodeFromName(slash == std::string::npos ? path : path.substr(slash + 1));
    return code < 0 ? std::nullopt : std::optional<int>(code + 1);
}

void PrintRecords(const RecordStore& store, std::ostream& out) {
    for (const FieldList& record : store.Records()) {
        for (std::size_t i = 0; i < record.Count(); ++i) {
            out << (i > 0 ? "\t" : "") << EscapeField(*record.Field(i));
        }
        out << "\n";
    }
}

int RunDump(Args args, std::ostream& out, std::ostream& err) {
    DumpArgs parsed;
    if (!ParseArgs(args, parsed, err)) {
        return kExitUsage;
    }
    const std::optional<int> selector =
        parsed.selector ? parsed.selector : SelectorFromName(parsed.path);
    if (!selector) {
        err << "q415v-cli dump: the name of " << parsed.path
            << " does not tell its section; give --section SELECTOR\n";
        return kExitUsage;
    }
    RecordStore store;
    const LoadResult result = LoadSectionFileAt(parsed.path, *selector, store, UserDateLocale());
    if (result == LoadResult::missing) {
        err << "q415v-cli: cannot open " << parsed.path << "\n";
        return kExitBadFile;
    }
    if (result == LoadResult::invalid) {
        err << "q415v-cli: " << parsed.path << " is not a section file (invalid header)\n";
        return kExitBadFile;
    }
    PrintRecords(store, out);
    if (result == LoadResult::damaged) {
        err << "q415v-cli: " << parsed.path << " is damaged; printed the " << store.Count()
            << " whole records before the damage\n";
        return kExitDamaged;
    }
    return kExitOk;
}

} // namespace

const Command kDumpCommand = {
    "dump",
    "print every record of a section file, one line per record",
    "Usage: q415v-cli dump FILE [--section SELECTOR]\n\n"
    "Prints every record in PC form, one line per record, its fields separated by a TAB,\n"
    "as UTF-8. A backslash, TAB, CR and LF inside a field appear as \\\\, \\t, \\r and \\n,\n"
    "other control bytes as \\xHH. Dates and times follow your LC_TIME locale.\n\n"
    "The section comes from the file's name (q415v.K is section K+1) unless --section\n"
    "gives its selector: 1 personal and 2 business telephone book, 3 memo,\n"
    "4 anniversaries, 5 schedule, 6 account, 7 deposits, 8 withdrawals, 9 transfers,\n"
    "10 German and 11 Russian user dictionary.\n\n"
    "Exit status: 0 success, 1 wrong usage, 2 missing file or invalid header,\n"
    "3 damaged file (after printing the whole records).\n",
    RunDump,
};

} // namespace q415v::cli
