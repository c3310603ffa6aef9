#include "texts/text_encoding.h"

#include "texts/code_pages.h"
#include "texts/utf8.h"

#include <algorithm>
#include <cctype>

namespace q415v {

std::optional<TextEncoding> ParseEncodingName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "utf-8" || lower == "utf8") {
        return TextEncoding::utf8;
    }
    if (lower == "windows-1251" || lower == "cp1251") {
        return TextEncoding::windows1251;
    }
    if (lower == "windows-1252" || lower == "cp1252") {
        return TextEncoding::windows1252;
    }
    return std::nullopt;
}

TextEncoding DetectEncoding(std::string_view bytes) {
    if (DecodeUtf8(bytes)) {
        return TextEncoding::utf8;
    }
    std::size_t ascii = 0;
    std::size_t high = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        ascii += std::isalpha(byte) != 0 && byte < 0x80 ? 1 : 0;
        high += byte >= 0xC0 ? 1 : 0;
    }
    // German text has a few umlauts among many ASCII letters; Russian text is mostly 0xC0..0xFF.
    return high > ascii ? TextEncoding::windows1251 : TextEncoding::windows1252;
}

std::optional<std::string> DecodeToUtf8(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::utf8) {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        return DecodeUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    }
    const CodePage page =
        encoding == TextEncoding::windows1251 ? CodePage::windows1251 : CodePage::windows1252;
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = CodePageCharacter(page, byte);
        if (code == kNoCharacter && byte != 0) {
            return std::nullopt;
        }
        AppendUtf8(out, code);
    }
    return out;
}

const char* EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return "UTF-8";
    case TextEncoding::windows1251:
        return "Windows-1251";
    case TextEncoding::windows1252:
        return "Windows-1252";
    }
    return "UTF-8";
}

} // namespace q415v
