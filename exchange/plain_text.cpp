/*
 * Renders one record as "caption: value" lines, with each further line of a value indented by four
 * spaces. first is true only for the opening record, so later records start with a blank line. A
 * field without a caption gets an empty one.
 */
#include "exchange/plain_text.h"

namespace q415v {

std::string PlainTextRecord(const ExchangeFields& record, const std::vector<std::string>& captions,
                            bool first) {
    std::string out = first ? "" : "\n";
    for (std::size_t i = 0; i < record.size(); ++i) {
        out += (i < captions.size() ? captions[i] : "") + ": ";
        for (const char c : record[i]) {
            out += c == '\n' ? std::string("\n    ") : std::string(1, c);
        }
        out += '\n';
    }
    return out;
}

} // namespace q415v
