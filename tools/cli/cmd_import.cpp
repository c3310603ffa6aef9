#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "exchange/exchange_formats.h"
#include "exchange/import_filter.h"
#include "platform/app_paths.h"
#include "texts/text_encoding.h"
#include "tools/cli/commands.h"
#include "tools/cli/escape.h"
#include "tools/cli/section_args.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace q415v::cli {
namespace {

struct ImportArgs {
    int selector = 0;
    std::string input;
    bool replace = false;
    bool append = false;
    bool dryRun = false;
    std::string encoding;
};

// The input as UTF-8; nothing with a message when it cannot be read.
std::optional<std::string> ReadInput(const ImportArgs& args, std::ostream& err) {
    std::ifstream in(args.input, std::ios::binary);
    if (!in) {
        err << "q415v-cli: cannot open " << args.input << "; nothing imported\n";
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<TextEncoding> encoding = ParseEncodingName(args.encoding);
    if (!args.encoding.empty() && !encoding) {
        err << "q415v-cli import: unknown --encoding '" << args.encoding
            << "' (utf-8, windows-1251, windows-1252)\n";
        return std::nullopt;
    }
    const TextEncoding used = encoding.value_or(DetectEncoding(bytes));
    std::optional<std::string> text = DecodeToUtf8(bytes, used);
    if (!text) {
        err << "q415v-cli: " << args.input << " is not valid " << EncodingName(used)
            << "; nothing imported\n";
    }
    return text;
}

// The records already in the section file when appending; false when it cannot be kept.
bool LoadExisting(const std::string& path, int selector, RecordStore& store, std::ostream& err) {
    const LoadResult loaded = LoadSectionFileAt(path, selector, store, kExchangeLocale);
    if (loaded == LoadResult::loaded || loaded == LoadResult::missing) {
        return true;
    }
    err << "q415v-cli: " << path << " is "
        << (loaded == LoadResult::invalid ? "invalid" : "damaged")
        << "; use --replace to write a new file (the old one is kept in the history)\n";
    return false;
}

// The report is gathered and written in pieces of this size: standard error is unbuffered, so
// a write per line would cost system calls by the million on a large import.
constexpr std::size_t kReportPiece = 64 * 1024;

// Turns what was read into records, reporting every record that lost something.
void MapRecords(std::vector<ImportedRecord>& read, int selector, RecordStore& store,
                std::ostream& report) {
    std::string lines;
    for (ImportedRecord& record : read) {
        const std::optional<FieldList> mapped = ToSectionRecord(record, selector);
        for (const std::string& note : record.notes) {
            lines += "line " + std::to_string(record.line) + ": " + note + "\n";
        }
        if (lines.size() >= kReportPiece) {
            report << lines;
            lines.clear();
        }
        if (mapped) {
            store.Append(*mapped);
        }
    }
    report << lines;
}

int Write(const std::string& path, int selector, const RecordStore& store, std::ostream& err) {
    if (!EnsureDataDir()) {
        err << "q415v-cli: cannot create the data directory: " << std::strerror(errno) << "\n";
        return kExitBadInput;
    }
    const SaveResult saved = WithHistory(
        path, [&] { return SaveSectionFileAt(path, selector, store, kExchangeLocale); });
    if (!saved) {
        err << "q415v-cli: " << path << " was not written (record " << saved.record + 1
            << "): " << std::strerror(saved.error) << "\n";
        return kExitBadInput;
    }
    return kExitOk;
}

int RunImport(const ImportArgs& parsed, std::ostream& out, std::ostream& err) {
    if (IsReadOnlySection(parsed.selector)) {
        err << "q415v-cli import: the account book (sections 6 to 9) changes only by a receive\n";
        return kExitUsage;
    }
    const std::optional<std::string> text = ReadInput(parsed, err);
    if (!text) {
        return kExitBadInput;
    }
    std::vector<ImportedRecord> read;
    if (!ReadImport(*text, ImportFormatOf(parsed.input, *text), parsed.selector, read)) {
        err << "q415v-cli: " << parsed.input << " cannot be read; nothing imported\n";
        return kExitBadInput;
    }
    const std::string path = SectionFilePath(parsed.selector);
    RecordStore store;
    if (!parsed.replace && !LoadExisting(path, parsed.selector, store, err)) {
        return kExitBadInput;
    }
    const std::size_t before = store.Count();
    MapRecords(read, parsed.selector, store, err);
    const std::size_t added = store.Count() - before;
    if (store.Count() > kMaxRecordCount) {
        err << "q415v-cli: " << store.Count() << " records are more than a section holds ("
            << kMaxRecordCount << "); nothing imported\n";
        return kExitBadInput;
    }
    if (parsed.dryRun) {
        for (std::size_t i = before; i < store.Count(); ++i) {
            out << RecordLine(store.Records()[i]) << "\n";
        }
        out << "dry run: " << added << " of " << read.size() << " records would be "
            << (parsed.replace ? "written" : "appended") << "; nothing written\n";
        return kExitOk;
    }
    const int status = Write(path, parsed.selector, store, err);
    if (status == kExitOk) {
        out << "imported " << added << " of " << read.size() << " records; " << path << " holds "
            << store.Count() << " records\n";
    }
    return status;
}

Runner DefineImport(CLI::App& command) {
    auto parsed = std::make_shared<ImportArgs>();
    AddSectionOption(command, parsed->selector)->required();
    command.add_option("FILE", parsed->input, "a vCard, iCalendar or CSV file")->required();
    CLI::Option* append =
        command.add_flag("--append", parsed->append, "add to the section's records (default)");
    command.add_flag("--replace", parsed->replace, "in place of the section's records")
        ->excludes(append);
    command.add_flag("--dry-run", parsed->dryRun, "report and show, write nothing");
    command.add_option("--encoding", parsed->encoding, "utf-8, windows-1251 or windows-1252")
        ->type_name("ENCODING");
    return [parsed](std::ostream& out, std::ostream& err) { return RunImport(*parsed, out, err); };
}

} // namespace

const Command kImportCommand = {
    "import",
    "read vCard, iCalendar or CSV into a section",
    "Reads the records of FILE (vCard, iCalendar or CSV with a header row, told by the\n"
    "name's extension or the first line) into section N: appended to its records (the\n"
    "default) or in place of them with --replace. Each field passes the filter of typing in\n"
    "the editor: upper case, accents folded, characters the device cannot show dropped; a\n"
    "record over the section's length budget is cut. Every record that loses anything is\n"
    "listed on standard error with its line. --dry-run prints that report and the records\n"
    "without writing. The text is UTF-8, or Windows-1251/1252 (detected, or given with\n"
    "--encoding utf-8|windows-1251|windows-1252). The section file is written whole or not\n"
    "at all, and the file it replaces is kept in the history.\n",
    DefineImport,
};

} // namespace q415v::cli
