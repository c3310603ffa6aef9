/*
 * Writes one section as vCard, iCalendar, CSV or text. RunExport checks that the format fits the
 * section, then loads the section file (the data directory's, or --file) with the exchange locale,
 * so dates and times do not follow the user's locale. Output takes one of three routes: one file
 * per item into an existing folder, everything to standard output, or a single file through
 * WriteFile. Records the exporters skip are gathered and named on standard error after the output.
 * A summary is printed only when the data went somewhere other than standard output.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "exchange/exchange_formats.h"
#include "platform/atomic_file.h"
#include "tools/cli/commands.h"
#include "tools/cli/section_args.h"
#include "tools/cli/section_texts.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace q415v::cli {
namespace {

struct ExportArgs {
    int selector = 0;
    std::string format;
    std::string output;
    std::string file;
};

// A new export file gets the mode the user's umask gives, as any program's output does (the
// atomic writer's temporary file starts private).
void FollowUmask(const std::string& path) {
    // umask can only be read by setting it, so it is set to 0 and the old mask is put straight
    // back.
    const mode_t mask = umask(0);
    umask(mask);
    // With a mask of 022 this gives 0666 & ~022 = 0644.
    chmod(path.c_str(), 0666 & ~mask);
}

// Writes text through the atomic writer; a message and false when it fails.
bool WriteFile(const std::string& path, const std::function<void(AtomicFileWriter&)>& fill,
               std::ostream& err) {
    // Checked before the writer runs, since afterwards the file exists either way; only a new file
    // takes its mode from the umask.
    const bool existed = std::filesystem::exists(path);
    AtomicFileWriter target(path);
    fill(target);
    // What fill wrote is kept only if Commit succeeds; Error() supplies the errno that strerror
    // turns into the message.
    if (!target.Commit()) {
        err << "q415v-cli: cannot write " << path << ": " << std::strerror(target.Error()) << "\n";
        return false;
    }
    if (!existed) {
        FollowUmask(path);
    }
    return true;
}

// One card or event per file, named after its UID, as vdir address books and calendars
// keep them.
bool WriteItems(const std::string& folder, const RecordStore& store, int selector,
                ExchangeFormat format, std::vector<SkippedRecord>& skipped, std::ostream& err) {
    // Only vcard and ical reach here, since RunExport checks FormatHasItems first, so any format
    // that is not vCard is written as iCalendar.
    const std::string extension = format == ExchangeFormat::vcard ? ".vcf" : ".ics";
    bool written = true;
    ExportItems(
        store, selector, format,
        [&](const std::string& uid, std::string_view text) {
            // After the first failed write the && skips WriteFile for every later item, though
            // ExportItems still calls back for each of them.
            written = written && WriteFile(
                                     folder + "/" + uid + extension,
                                     [&](AtomicFileWriter& target) { target.Write(text); }, err);
        },
        skipped);
    return written;
}

int RunExport(const ExportArgs& args, std::ostream& out, std::ostream& err) {
    const int selector = args.selector;
    const std::string& formatName = args.format;
    const std::string& output = args.output;
    const std::string& file = args.file;
    const std::optional<ExchangeFormat> format = ParseExchangeFormat(formatName);
    // A name ParseExchangeFormat does not know gets the same message as a format that does not fit
    // the section.
    if (!format || !FormatFitsSection(*format, selector)) {
        err << "q415v-cli export: section " << selector << " (" << SectionName(selector)
            << ") cannot be written as '" << formatName
            << "': vcard takes sections 1 and 2, ical 4 and 5, csv and text every section\n";
        return kExitUsage;
    }
    // Only an existing folder selects one file per item; a path that does not exist yet is written
    // as a single file.
    const bool toFolder = !output.empty() && std::filesystem::is_directory(output);
    if (toFolder && !FormatHasItems(*format)) {
        err << "q415v-cli export: " << output
            << " is a folder; one file per record is written for vcard and ical only\n";
        return kExitUsage;
    }
    const std::string path = file.empty() ? SectionFilePath(selector) : file;
    RecordStore store;
    // A damaged file is refused whole rather than exported in part, and it has an exit status of
    // its own.
    const LoadResult loaded = LoadSectionFileAt(path, selector, store, kExchangeLocale);
    if (loaded != LoadResult::loaded) {
        err << "q415v-cli: " << path
            << (loaded == LoadResult::missing ? " cannot be opened"
                : loaded == LoadResult::invalid
                    ? " is not a section file (invalid header)"
                    : " is damaged after record " + std::to_string(store.Count()))
            << "; nothing exported\n";
        return loaded == LoadResult::damaged ? kExitDamaged : kExitBadInput;
    }
    std::vector<SkippedRecord> skipped;
    const std::vector<std::string> captions = FieldCaptions(selector);
    bool written = true;
    if (toFolder) {
        written = WriteItems(output, store, selector, *format, skipped, err);
    } else if (output.empty() || output == "-") {
        ExportRecords(
            store, selector, *format, captions, [&](std::string_view text) { out << text; },
            skipped);
    } else {
        written = WriteFile(
            output,
            [&](AtomicFileWriter& target) {
                ExportRecords(
                    store, selector, *format, captions,
                    [&](std::string_view text) { target.Write(text); }, skipped);
            },
            err);
    }
    // Skipped records are named after the output, whichever route was taken, and even when a write
    // failed.
    for (const SkippedRecord& record : skipped) {
        err << "q415v-cli: record " << record.number << " not exported: " << record.reason << "\n";
    }
    if (!written) {
        return kExitBadInput;
    }
    // No summary is written to out when the data itself went there.
    if (!output.empty() && output != "-") {
        // Subtracts the skipped records: 40 records with 2 skipped print as exported 38.
        out << "exported " << store.Count() - skipped.size() << " records to " << output
            << (toFolder ? " (one file each)" : "") << "\n";
    }
    return kExitOk;
}

Runner DefineExport(CLI::App& command) {
    auto parsed = std::make_shared<ExportArgs>();
    AddSectionOption(command, parsed->selector)->required();
    command.add_option("--format", parsed->format, "vcard, ical, csv or text")
        ->required()
        ->type_name("FORMAT");
    command
        .add_option("-o,--output", parsed->output,
                    "the file to write (- or none: stdout), or a folder for one file per record")
        ->type_name("FILE|DIR");
    command.add_option("--file", parsed->file, "a section file in place of the data directory's")
        ->type_name("SECTIONFILE");
    return [parsed](std::ostream& out, std::ostream& err) { return RunExport(*parsed, out, err); };
}

} // namespace

const Command kExportCommand = {
    "export",
    "write a section as vCard, iCalendar, CSV or text",
    "Writes the records of section N (its file in the data directory, or SECTIONFILE) in a\n"
    "format desktop programs read, as UTF-8, to FILE or standard output:\n"
    "  vcard  vCard 4.0, one card per record (telephone books, sections 1 and 2)\n"
    "  ical   iCalendar: yearly all-day events (anniversaries, 4) or events with start,\n"
    "         end and reminder (schedule, 5)\n"
    "  csv    CSV with a header row of the field captions (every section)\n"
    "  text   caption: value lines, a blank line between records (every section)\n"
    "Dates are written as 2024-05-17 and times as 09:30 whatever the locale. When DIR is an\n"
    "existing folder, vcard and ical write one file per record named after its UID, as vdir\n"
    "address books and calendars (khard, khal, vdirsyncer) keep them. A record whose date or\n"
    "time is no real one is left out of a calendar and named on standard error. A damaged\n"
    "section file is refused.\n",
    DefineExport,
};

} // namespace q415v::cli
