#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace q415v::cli {

// The selector a text names ("1" to "11"), or nothing.
std::optional<int> ParseSelector(const std::string& text);

// The section a path stands for by its name: q415v.K, or a version kept in history/q415v.K/.
std::optional<int> SelectorFromPath(const std::string& path);

// The file that VERSION names for a section: "current" (the section file in the data
// directory), the number that `history` lists, or a version's name. Empty with a message
// when there is none.
std::string ResolveVersion(int selector, const std::string& version, std::ostream& err);

// Adds "--section N" (1 to 11) to a command's options.
CLI::Option* AddSectionOption(CLI::App& app, int& selector);

} // namespace q415v::cli
