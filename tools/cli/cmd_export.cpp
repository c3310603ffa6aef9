#include "data/section_file.h"
#include "data/section_io.h"
#include "exchange/exchange_formats.h"
#include "platform/atomic_file.h"
#include "tools/cli/commands.h"
#include "tools/cli/field_captions.h"
#include "tools/cli/section_args.h"

#include <cstring>

namespace q415v::cli {
namespace {

int RunExport(Args args, std::ostream& out, std::ostream& err) {
    CLI::App app("", "export");
    int selector = 0;
    std::string formatName;
    std::string output;
    std::string file;
    AddSectionOption(app, selector)->required();
    app.add_option("--format", formatName)->required();
    app.add_option("-o,--output", output);
    app.add_option("--file", file);
    if (!ParseCommand(app, args, err)) {
        return kExitUsage;
    }
    const std::optional<ExchangeFormat> format = ParseExchangeFormat(formatName);
    if (!format || !FormatFitsSection(*format, selector)) {
        err << "q415v-cli export: section " << selector << " (" << SectionName(selector)
            << ") cannot be written as '" << formatName
            << "': vcard takes sections 1 and 2, ical 4 and 5, csv and text every section\n";
        return kExitUsage;
    }
    const std::string path = file.empty() ? SectionFilePath(selector) : file;
    RecordStore store;
    const LoadResult loaded = LoadSectionFileAt(path, selector, store, kExchangeLocale);
    if (loaded != LoadResult::loaded) {
        err << "q415v-cli: " << path
            << (loaded == LoadResult::missing ? " cannot be opened"
                : loaded == LoadResult::invalid
                    ? " is not a section file (invalid header)"
                    : " is damaged after record " + std::to_string(store.Count()))
            << "; nothing exported\n";
        return loaded == LoadResult::damaged ? kExitDamaged : kExitBadFile;
    }
    std::vector<std::size_t> skipped;
    const std::string text =
        ExportRecords(store, selector, *format, FieldCaptions(selector), skipped);
    for (const std::size_t record : skipped) {
        err << "q415v-cli: record " << record << " has no valid date; not exported\n";
    }
    if (output.empty() || output == "-") {
        out << text;
        return kExitOk;
    }
    AtomicFileWriter target(output);
    target.Write(text);
    if (!target.Commit()) {
        err << "q415v-cli: cannot write " << output << ": " << std::strerror(target.Error())
            << "\n";
        return kExitBadFile;
    }
    out << "exported " << store.Count() - skipped.size() << " records to " << output << "\n";
    return kExitOk;
}

} // namespace

const Command kExportCommand = {
    "export",
    "write a section as vCard, iCalendar, CSV or text",
    "Usage: q415v-cli export --section N --format FORMAT [-o FILE] [--file SECTIONFILE]\n\n"
    "Writes the records of section N (its file in the data directory, or SECTIONFILE) in a\n"
    "format desktop programs read, as UTF-8, to FILE or standard output:\n"
    "  vcard  vCard 4.0, one card per record (telephone books, sections 1 and 2)\n"
    "  ical   iCalendar: yearly all-day events (anniversaries, 4) or events with start,\n"
    "         end and reminder (schedule, 5)\n"
    "  csv    CSV with a header row of the field captions (every section)\n"
    "  text   caption: value lines, a blank line between records (every section)\n"
    "Dates are written as 2024-05-17 and times as 09:30 whatever the locale. A damaged\n"
    "section file is refused.\n\n"
    "Exit status: 0 exported, 1 wrong usage, 2 missing or invalid file, 3 damaged file.\n",
    RunExport,
};

} // namespace q415v::cli
