/*
 * Unfolds and folds iCalendar content lines. ForEachUnfoldedLine splits text on CR, LF or CRLF and
 * joins each line that starts with a space or tab onto the line before it. It then hands every
 * logical line, with the number of its first physical line, to visit. AppendFolded cuts a line
 * into pieces of at most 75 octets without splitting a UTF-8 sequence.
 */
#include "exchange/content_lines.h"

#include <algorithm>
#include <cctype>

namespace q415v {
namespace {

constexpr std::size_t kMaxOctets = 75;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void ForEachUnfoldedLine(std::string_view text,
                         const std::function<bool(const ContentLine&)>& visit) {
    ContentLine pending;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        // CRLF counts as one break, while a lone CR or LF also ends a line.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        ++number;
        // A continuation with nothing pending falls to the branch below and starts a line of its
        // own, with its leading blank kept; empty lines are skipped but still counted.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && pending.number != 0) {
            pending.text += line.substr(1);
        } else if (!line.empty()) {
            // A false from visit stops the walk before any further line is read.
            if (pending.number != 0 && !visit(pending)) {
                return;
            }
            pending.number = number;
            pending.text.assign(line); // keeps the buffer: no allocation per line
        }
    }
    if (pending.number != 0) {
        // The last line's result is ignored, since nothing follows it.
        visit(pending);
    }
}

void AppendFolded(std::string& out, std::string_view line) {
    std::size_t limit = kMaxOctets;
    while (line.size() > limit) {
        std::size_t cut = limit;
        // Backs off continuation bytes so a multibyte character starts the next piece; with a
        // 3-byte character at octets 73 to 75, the cut becomes 73.
        while (cut > 0 && IsContinuationByte(line[cut])) {
            --cut;
        }
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        // A 200-octet line thus splits into 75, 74 and 51 octets, and each physical line stays
        // within 75 octets.
        limit = kMaxOctets - 1; // the space that starts a continuation counts
    }
    out.append(line);
    out += "\r\n";
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char keeps bytes of 0x80 and above valid input for toupper.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace q415v
