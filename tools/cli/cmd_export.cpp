#include "data/section_file.h"
#include "data/section_io.h"
#include "exchange/exchange_formats.h"
#include "platform/atomic_file.h"
#include "tools/cli/commands.h"
#include "tools/cli/section_args.h"
#include "tools/cli/section_texts.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <memory>

namespace q415v::cli {
namespace {

struct ExportArgs {
    int selector = 0;
    std::string format;
    std::string output;
    std::string file;
};

int RunExport(const ExportArgs& args, std::ostream& out, std::ostream& err) {
    const int selector = args.selector;
    const std::string& formatName = args.format;
    const std::string& output = args.output;
    const std::string& file = args.file;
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
        return loaded == LoadResult::damaged ? kExitDamaged : kExitBadInput;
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
        return kExitBadInput;
    }
    out << "exported " << store.Count() - skipped.size() << " records to " << output << "\n";
    return kExitOk;
}

Runner DefineExport(CLI::App& command) {
    auto parsed = std::make_shared<ExportArgs>();
    AddSectionOption(command, parsed->selector)->required();
    command.add_option("--format", parsed->format, "vcard, ical, csv or text")
        ->required()
        ->type_name("FORMAT");
    command.add_option("-o,--output", parsed->output, "the file to write (- or none: stdout)")
        ->type_name("FILE");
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
    "Dates are written as 2024-05-17 and times as 09:30 whatever the locale. A damaged\n"
    "section file is refused.\n",
    DefineExport,
};

} // namespace q415v::cli
