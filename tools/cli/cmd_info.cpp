/*
 * Reports what a section file's header says and whether its records are whole. RunInfo first loads
 * the file to learn whether it opens, whether its header is valid and whether the data is damaged.
 * It then reads the header bytes again directly to print the section code, its name and the record
 * count stored in the header.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "tools/cli/commands.h"
#include "tools/cli/section_texts.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>

namespace q415v::cli {
namespace {

int RunInfo(const std::string& path, std::ostream& out, std::ostream& err) {
    RecordStore store;
    // The structure of the records does not depend on the section: any selector will do.
    const LoadResult result = LoadSectionFileAt(path, 1, store, DateLocale{});
    if (result == LoadResult::missing) {
        err << "q415v-cli: cannot open " << path << "\n";
        return kExitBadInput;
    }
    out << "file: " << path << "\n";
    // The file name was already printed, so an invalid header still shows which file it was, and
    // it goes to out, not err.
    if (result == LoadResult::invalid) {
        out << "header: invalid\n";
        return kExitBadInput;
    }
    SectionHeader header{};
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const int code = HeaderSectionCode(header);
    // The header holds the section code, one less than the selector SectionName takes: code 0 is
    // section 1.
    out << "section: " << code << " (" << SectionName(code + 1) << ")\n"
        << "records: " << HeaderRecordCount(header) << "\n"
        << "header: valid\n"
        << "data: "
        << (result == LoadResult::loaded
                ? std::string("whole")
                : "damaged, " + std::to_string(store.Count()) + " whole records")
        << "\n";
    // A damaged file has printed its whole-record count above and returns kExitDamaged.
    return result == LoadResult::loaded ? kExitOk : kExitDamaged;
}

Runner DefineInfo(CLI::App& command) {
    auto path = std::make_shared<std::string>();
    command.add_option("FILE", *path, "a section file")->required();
    return [path](std::ostream& out, std::ostream& err) { return RunInfo(*path, out, err); };
}

} // namespace

const Command kInfoCommand = {
    "info",
    "show the section, record count and header state of a section file",
    "Prints the section named in the file's header (file section code and name), its\n"
    "record count, whether the header is valid and whether the records are whole.\n",
    DefineInfo,
};

} // namespace q415v::cli
