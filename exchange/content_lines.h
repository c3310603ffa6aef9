#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace q415v {

// The text of a vCard or iCalendar file as its logical lines: folded lines joined (a line
// break followed by a space or TAB continues the line), each with the number of the physical
// line it starts on.
struct ContentLine {
    std::size_t number = 0;
    std::string text;
};
// Hands each line to visit as it is read, without keeping them; a line ends at LF, CRLF or a
// lone CR. visit returns false to stop.
void ForEachUnfoldedLine(std::string_view text,
                         const std::function<bool(const ContentLine&)>& visit);

// Appends one content line, folded so that no physical line passes 75 octets (never inside
// a UTF-8 character), with CRLF after each.
void AppendFolded(std::string& out, std::string_view line);

// A property or parameter name in ASCII upper case, as names are compared whatever their case.
std::string Upper(std::string_view text);

} // namespace q415v
