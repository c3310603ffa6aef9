/*
 * Turns command-line text into sections and files: selectors from a number or from a section
 * file's path, and a section's version from "current", a history number or a kept version's name.
 */
#include "tools/cli/section_args.h"

#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"

#include <algorithm>
#include <vector>

namespace q415v::cli {
namespace {

std::string Basename(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<int> SelectorFromName(const std::string& name) {
    const int code = FileSectionCodeFromName(name);
    return code < 0 ? std::nullopt : std::optional<int>(code + 1);
}

} // namespace

std::optional<int> ParseSelector(const std::string& text) {
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        // Matching the decimal text exactly refuses forms such as "01" or "+3".
        if (text == std::to_string(selector)) {
            return selector;
        }
    }
    return std::nullopt;
}

std::optional<int> SelectorFromPath(const std::string& path) {
    if (const std::optional<int> selector = SelectorFromName(Basename(path))) {
        return selector;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const std::string folder = path.substr(0, slash);
    const std::size_t parent = folder.find_last_of('/');
    // True when the folder sits directly in one named history: for "d/history/q415v.3/v" the
    // folder's last slash has "history" right before it, so "q415v.3" names the section.
    const bool inHistory = parent != std::string::npos && parent >= 7 &&
                           folder.compare(parent - 7, 8, "history/") == 0;
    return inHistory ? SelectorFromName(folder.substr(parent + 1)) : std::nullopt;
}

std::string ResolveVersion(int selector, const std::string& version, std::ostream& err) {
    const std::string sectionPath = SectionFilePath(selector);
    if (version == "current") {
        return sectionPath;
    }
    const std::vector<HistoryVersion> versions = ListHistory(sectionPath);
    // Fewer than seven digits keeps stoul far from overflow; the number counts from 1 in the order
    // ListHistory returns.
    const bool isNumber =
        !version.empty() && version.size() < 7 &&
        std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (isNumber) {
        const std::size_t number = std::stoul(version);
        if (number >= 1 && number <= versions.size()) {
            return versions[number - 1].path;
        }
    }
    // A text that is no valid number, or a number out of range, is tried as a version's name.
    for (const HistoryVersion& kept : versions) {
        if (kept.name == version) {
            return kept.path;
        }
    }
    err << "q415v-cli: section " << selector << " has no version '" << version
        << "' (q415v-cli history --section " << selector << " lists them)\n";
    return {};
}

CLI::Option* AddSectionOption(CLI::App& app, int& selector) {
    // The range check lets CLI11 refuse selectors outside kFirstSelector to kLastSelector before
    // the command runs.
    return app.add_option("--section", selector, "the section's selector, 1 to 11")
        ->check(CLI::Range(kFirstSelector, kLastSelector))
        ->type_name("N");
}

} // namespace q415v::cli
