/*
 * Builds message texts. FillInMessage copies the text byte by byte, putting values[k-1] where %k
 * stands for a digit k from 1 to 9. So %10 gives the first value followed by 0, and inserted
 * values are never scanned again.
 */
#include "pages/editor_message.h"

#include "texts/interface_codec.h"

namespace q415v {

std::string FillInMessage(const std::string& text, const std::vector<std::string>& values) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            result += values[index];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string PathForMessage(const std::string& path) {
    return Utf8ToInterface(path);
}

} // namespace q415v
