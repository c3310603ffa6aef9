/*
 * Reads a vCard, iCalendar or CSV file into a section. RunImport refuses the account book
 * sections, then reads the file (size-limited, decoded to UTF-8 from the given or a detected
 * encoding) and tells its format from the name and text. Unless this is a dry run, it holds the
 * data folder lock from loading the section until writing it. An ImportSink maps each record into
 * the store and gathers notes into a report written to err in pieces. The result is checked
 * against the record limit, then shown (--dry-run) or saved through Write.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "exchange/exchange_formats.h"
#include "exchange/import_filter.h"
#include "platform/app_paths.h"
#include "platform/regular_file.h"
#include "texts/text_encoding.h"
#include "tools/cli/commands.h"
#include "tools/cli/data_folder_lock.h"
#include "tools/cli/escape.h"
#include "tools/cli/section_args.h"
#include "tools/cli/section_texts.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <memory>
#include <string>

namespace q415v::cli {
namespace {

// No section needs more: 65,535 records of at most 255 bytes, even written out as text with
// field names, fit well within it.
constexpr std::size_t kMaxImportBytes = 64u << 20;

struct ImportArgs {
    int selector = 0;
    std::string input;
    bool replace = false;
    bool append = false;
    bool dryRun = false;
    bool allowEmpty = false;
    std::string encoding;
};

// Reads the input, a regular file of a size some section could hold; false with a message
// naming it otherwise (a folder, a FIFO or a device is refused before any read).
bool ReadImportFile(const std::string& path, std::string& bytes, std::ostream& err) {
    const RegularFileRead read = ReadRegularFile(path, kMaxImportBytes, bytes);
    switch (read.status) {
    case RegularFileStatus::read:
        return true;
    case RegularFileStatus::notRegular:
        err << "q415v-cli: " << path << " is " << read.kind
            << ", not a regular file; nothing imported\n";
        return false;
    case RegularFileStatus::tooLarge:
        // kMaxImportBytes / (1024 * 1024) turns the 64u << 20 byte limit into 64 for the message.
        err << "q415v-cli: " << path << " is larger than " << kMaxImportBytes / (1024 * 1024)
            << " MB, more than any section can hold; nothing imported\n";
        return false;
    case RegularFileStatus::cannotOpen:
    // Open and read failures both fall through to the one message built from read.error.
    case RegularFileStatus::readFailed:
        break;
    }
    err << "q415v-cli: cannot read " << path << ": " << std::strerror(read.error)
        << "; nothing imported\n";
    return false;
}

// The input as UTF-8; nothing with a message when it cannot be read.
std::optional<std::string> ReadInput(const ImportArgs& args, std::ostream& err) {
    std::string bytes;
    if (!ReadImportFile(args.input, bytes, err)) {
        return std::nullopt;
    }
    std::optional<TextEncoding> encoding = ParseEncodingName(args.encoding);
    // Only a given name that does not parse is refused; an unset encoding is left to
    // ImportEncodingOf.
    if (!args.encoding.empty() && !encoding) {
        err << "q415v-cli import: unknown --encoding '" << args.encoding
            << "' (utf-8, windows-1251, windows-1252)\n";
        return std::nullopt;
    }
    // Names the encoding's source in the report line; ImportEncodingOf receives it by reference
    // when it picks the encoding.
    std::string how = "--encoding";
    const TextEncoding used = encoding ? *encoding : ImportEncodingOf(bytes, how);
    // The raw bytes are moved into the decoder, and nothing comes back when they are not valid in
    // the chosen encoding.
    std::optional<std::string> text = DecodeToUtf8(std::move(bytes), used);
    if (!text) {
        err << "q415v-cli: " << args.input << " is not valid " << EncodingName(used)
            << "; nothing imported\n";
    } else {
        // The encoding is reported on err even on success, which leaves out for the import's
        // result.
        err << args.input << ": read as " << EncodingName(used) << " (" << how << ")\n";
    }
    return text;
}

// The records already in the section file when appending; false when it cannot be kept.
bool LoadExisting(const std::string& path, int selector, RecordStore& store, std::ostream& err) {
    const LoadResult loaded = LoadSectionFileAt(path, selector, store, kExchangeLocale);
    // A missing file is treated as an empty section to append to; an invalid or damaged one is not
    // appended to.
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

// Writes the report gathered so far once it makes a piece, or whatever there is with all set.
void WriteReport(std::string& report, std::ostream& err, bool all) {
    // With all false the report waits until it reaches 64 KiB; with all true it is emptied
    // whatever its size.
    if (all || report.size() >= kReportPiece) {
        err << report;
        report.clear();
    }
}

// Turns a record read into one of the section, adding what it lost to the report.
void MapRecord(ImportedRecord& record, int selector, RecordStore& store, std::string& report) {
    const std::optional<FieldList> mapped = ToSectionRecord(record, selector);
    // The notes are reported with the record's line in the input, even when the record cannot be
    // mapped and is left out.
    for (const std::string& note : record.notes) {
        report += "line " + std::to_string(record.line) + ": " + note + "\n";
    }
    if (mapped) {
        store.Append(*mapped);
    }
}

int Write(const std::string& path, int selector, const RecordStore& store, std::ostream& err) {
    if (!EnsureDataDir()) {
        err << "q415v-cli: cannot create the data directory: " << std::strerror(errno) << "\n";
        return kExitBadInput;
    }
    // WithHistory wraps the save, which writes the whole store, so the file being replaced goes
    // into the history.
    const SaveResult saved = WithHistory(
        path, [&] { return SaveSectionFileAt(path, selector, store, kExchangeLocale); });
    if (!saved) {
        // saved.record is 0-based, so a failure at index 4 is reported as record 5.
        err << "q415v-cli: " << path << " was not written (record " << saved.record + 1
            << "): " << std::strerror(saved.error) << "\n";
        return kExitBadInput;
    }
    return kExitOk;
}

int RunImport(const ImportArgs& parsed, std::ostream& out, std::ostream& err) {
    // Checked before anything is read, so nothing else is touched for sections 6 to 9.
    if (IsReadOnlySection(parsed.selector)) {
        err << "q415v-cli import: the account book (sections 6 to 9) changes only by a receive\n";
        return kExitUsage;
    }
    const std::optional<std::string> text = ReadInput(parsed, err);
    if (!text) {
        return kExitBadInput;
    }
    const ExchangeFormat format = ImportFormatOf(parsed.input, *text);
    // The message names vCard or iCalendar, the formats that fit only some sections.
    if (!FormatFitsSection(format, parsed.selector)) {
        err << "q415v-cli import: " << parsed.input << " is "
            << (format == ExchangeFormat::vcard ? "vCard" : "iCalendar") << ", which fits "
            << SectionsFitting(format) << "; section " << parsed.selector
            << " takes CSV; nothing imported\n";
        return kExitBadInput;
    }
    // Held from reading the section to writing it back: another writer in between would
    // lose its records or ours.
    std::unique_ptr<WriterLock> lock;
    // A dry run writes nothing and takes no lock; otherwise the lock lives in the unique_ptr until
    // this function returns, on every path.
    if (!parsed.dryRun && !(lock = LockDataFolder(err))) {
        return kExitFailed;
    }
    const std::string path = SectionFilePath(parsed.selector);
    RecordStore store;
    // With --replace the store starts empty and the old file is never read, so even an invalid or
    // damaged file can be replaced.
    if (!parsed.replace && !LoadExisting(path, parsed.selector, store, err)) {
        return kExitBadInput;
    }
    // Counts the existing records so that added and the dry-run listing cover only the new ones.
    const std::size_t before = store.Count();
    // Records are mapped as they are read, and reading stops past what a section holds.
    std::size_t read = 0;
    std::string report;
    const ImportSink sink{[&](const std::string& note) {
                              report += parsed.input + ": " + note + "\n";
                              WriteReport(report, err, false);
                          },
                          [&](ImportedRecord&& record) {
                              // read counts every record the reader delivers, mapped or not;
                              // returning false at the first one past kMaxRecordCount stops the
                              // reader, so read ends at kMaxRecordCount + 1 when the file holds
                              // more.
                              if (++read > kMaxRecordCount) {
                                  return false;
                              }
                              MapRecord(record, parsed.selector, store, report);
                              WriteReport(report, err, false);
                              return true;
                          }};
    const std::optional<std::string> problem = ReadImport(
        *text, format, parsed.selector, FieldCaptionsInEveryLanguage(parsed.selector), sink);
    // The remaining notes are written before any error below, so they come ahead of the final
    // message.
    WriteReport(report, err, true);
    if (problem) {
        err << "q415v-cli: " << parsed.input << " cannot be read: " << *problem
            << "; nothing imported\n";
        return kExitBadInput;
    }
    if (read > kMaxRecordCount) {
        err << "q415v-cli: " << parsed.input << " holds more than the " << kMaxRecordCount
            << " records a section holds; nothing imported\n";
        return kExitBadInput;
    }
    // With --allow-empty and no records, --replace writes an empty section, while an append writes
    // the existing records back unchanged.
    if (read == 0 && !parsed.allowEmpty) {
        err << "q415v-cli: no records found in " << parsed.input
            << "; nothing imported (--allow-empty with --replace empties the section)\n";
        return kExitBadInput;
    }
    const std::size_t added = store.Count() - before;
    // Existing and new records can together pass the limit even when the file alone stays within
    // it.
    if (store.Count() > kMaxRecordCount) {
        err << "q415v-cli: " << store.Count() << " records are more than a section holds ("
            << kMaxRecordCount << "); nothing imported\n";
        return kExitBadInput;
    }
    if (parsed.dryRun) {
        // Shows only the records this import added, one line each, as dump prints them.
        for (std::size_t i = before; i < store.Count(); ++i) {
            out << RecordLine(store.Records()[i]) << "\n";
        }
        // added falls short of read when records cannot be mapped: 10 read with 1 dropped prints 9
        // of 10.
        out << "dry run: " << added << " of " << read << " records would be "
            << (parsed.replace ? "written" : "appended") << "; nothing written\n";
        return kExitOk;
    }
    const int status = Write(path, parsed.selector, store, err);
    if (status == kExitOk) {
        out << "imported " << added << " of " << read << " records; " << path << " holds "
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
    // --replace and --append cannot be given together; appending is what happens whenever
    // --replace is absent.
    command.add_flag("--replace", parsed->replace, "in place of the section's records")
        ->excludes(append);
    command.add_flag("--dry-run", parsed->dryRun, "report and show, write nothing");
    command.add_flag("--allow-empty", parsed->allowEmpty,
                     "accept a file without records (with --replace: empty the section)");
    command.add_option("--encoding", parsed->encoding, "utf-8, windows-1251 or windows-1252")
        ->type_name("ENCODING");
    return [parsed](std::ostream& out, std::ostream& err) { return RunImport(*parsed, out, err); };
}

} // namespace

const Command kImportCommand = {
    "import",
    "read vCard, iCalendar or CSV into a section",
    "Reads the records of FILE (vCard for sections 1 and 2, iCalendar for 4 and 5, CSV with\n"
    "a header row for every section; told by the name's extension or the first line) into\n"
    "section N: appended to its records (the default) or in place of them with --replace.\n"
    "CSV columns are taken by their header (the field captions, or the usual address book\n"
    "headers such as First Name, Vorname, Mobile Phone), else by position; the separator\n"
    "(comma, semicolon, TAB) is detected. Calendar times with a TZID become local time.\n"
    "Each field passes the filter of typing in the editor: upper case, accents folded, Ё as\n"
    "Е, typographic quotes and dashes as \" and -, characters the device cannot show\n"
    "dropped; a record over the section's length budget is cut. Every record that loses\n"
    "anything is listed on standard error with its line. --dry-run prints that report and\n"
    "the records without writing. The text is UTF-8, UTF-16/32 with a byte order mark, or\n"
    "Windows-1251/1252 (detected, or given with --encoding utf-8|windows-1251|\n"
    "windows-1252); the report names the one used. A file without records is refused\n"
    "unless --allow-empty is given. The section file is written whole or not at all, and\n"
    "the file it replaces is kept in the history.\n",
    DefineImport,
};

} // namespace q415v::cli
