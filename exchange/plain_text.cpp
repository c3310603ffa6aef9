#include "exchange/plain_text.h"

namespace q415v {

std::string WritePlainText(const std::vector<ExchangeFields>& records,
                           const std::vector<std::string>& captions) {
    std::string out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        out += r > 0 ? "\n" : "";
        for (std::size_t i = 0; i < records[r].size(); ++i) {
            out += (i < captions.size() ? captions[i] : "") + ": ";
            for (const char c : records[r][i]) {
                out += c == '\n' ? std::string("\n    ") : std::string(1, c);
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace q415v
