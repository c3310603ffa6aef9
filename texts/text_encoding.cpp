#include "texts/text_encoding.h"

#include "texts/interface_codec.h"
#include "texts/utf8.h"

#include <algorithm>
#include <cctype>

namespace q415v {
namespace {

// Windows-1252 at 0x80..0x9F; 0 where the code page has no character.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Windows-1251 at 0x80..0x83, which the interface encoding uses for Ä Ö Ü ß.
constexpr char32_t kWindows1251Low[4] = {0x0402, 0x0403, 0x201A, 0x0453};

char32_t Windows1251(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x83 ? kWindows1251Low[byte - 0x80]
                                        : InterfaceByteToUnicode(byte);
}

char32_t Windows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

} // namespace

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
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code =
            encoding == TextEncoding::windows1251 ? Windows1251(byte) : Windows1252(byte);
        if ((code == 0 && byte != 0) || code == 0xFFFD) {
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
