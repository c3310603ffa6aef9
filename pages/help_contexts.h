#pragma once

#include <string>

namespace q415v {

// Help contexts of the pages and the help file's anchor for each.
inline constexpr unsigned kHelpExchange = 0x201F8;
inline constexpr unsigned kHelpEditor = 0x201FA;
inline constexpr unsigned kHelpSettings = 0x201F4;
inline constexpr unsigned kHelpContents = 0x201FC;

// The context for the page on show (0 exchange, 1 editor, 2 settings, else the contents).
unsigned HelpContextForPage(int page);

// The anchor of a context in the HTML help ("contents" for an unknown one).
std::string HelpAnchor(unsigned context);

} // namespace q415v
