#include "exchange/content_lines.h"

namespace q415v {
namespace {

constexpr std::size_t kMaxOctets = 75;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::vector<ContentLine> UnfoldLines(std::string_view text) {
    std::vector<ContentLine> lines;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++number;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back().text += line.substr(1);
        } else if (!line.empty()) {
            lines.push_back({number, std::string(line)});
        }
        start = end + 1;
    }
    return lines;
}

void AppendFolded(std::string& out, std::string_view line) {
    std::size_t limit = kMaxOctets;
    while (line.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && IsContinuationByte(line[cut])) {
            --cut;
        }
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = kMaxOctets - 1; // the space that starts a continuation counts
    }
    out.append(line);
    out += "\r\n";
}

} // namespace q415v
