/*
 * Recognizes text files from outside the program and decodes them into UTF-8. DetectEncoding tries
 * the kMarks table, then strict UTF-8, then weighs whether high bytes cluster, which tells
 * Cyrillic words apart from accented Latin ones. DecodeToUtf8 converts under that encoding or a
 * named one, and returns nothing rather than partial text when any byte or unit is invalid. The
 * same table serves both, so UTF-16 and UTF-32 are accepted only behind their mark.
 * ParseEncodingName and EncodingName translate between names and the enum.
 */
#include "texts/text_encoding.h"

#include "texts/code_pages.h"
#include "texts/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace q415v {
namespace {

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

// UTF-32 before UTF-16: FF FE 00 00 also starts with the UTF-16 little-endian mark.
constexpr std::array<ByteOrderMark, 5> kMarks = {{
    {std::string_view("\xFF\xFE\x00\x00", 4), TextEncoding::utf32le},
    {std::string_view("\x00\x00\xFE\xFF", 4), TextEncoding::utf32be},
    {"\xFF\xFE", TextEncoding::utf16le},
    {"\xFE\xFF", TextEncoding::utf16be},
    {"\xEF\xBB\xBF", TextEncoding::utf8},
}};

// Returns the first table entry the bytes start with; input shorter than a mark simply fails that
// entry.
std::optional<TextEncoding> MarkedEncoding(std::string_view bytes) {
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.starts_with(mark.bytes)) {
            return mark.encoding;
        }
    }
    return std::nullopt;
}

bool IsHighLetter(unsigned char byte) {
    return byte >= 0xC0;
}

// UTF-16 or UTF-32 after its byte order mark; nothing for a cut unit, a lone surrogate or a
// code point beyond Unicode.
std::optional<std::string> DecodeWide(std::string_view bytes, std::size_t unit, bool little) {
    // The mark is as long as one unit, two or four bytes; DecodeToUtf8 checks it before calling.
    bytes.remove_prefix(unit == 2 ? 2 : 4);
    // A body that is not a whole number of units, such as five bytes of UTF-16, is rejected.
    if (bytes.size() % unit != 0) {
        return std::nullopt;
    }
    const auto read = [&](std::size_t at) {
        char32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k) {
            // Little-endian reads a unit's bytes last to first: 41 00 gives 0x0041.
            const auto byte = static_cast<unsigned char>(bytes[at + (little ? unit - 1 - k : k)]);
            value = (value << 8) | byte;
        }
        return value;
    };
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += unit) {
        char32_t code = read(at);
        // A high surrogate pairs only with a following unit; one in the last unit stays alone and
        // fails below.
        if (unit == 2 && code >= 0xD800 && code < 0xDC00 && at + 2 < bytes.size()) {
            const char32_t low = read(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // Catches unpaired surrogates of either kind and UTF-32 values past Unicode.
        if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) {
            return std::nullopt;
        }
        AppendUtf8(out, code);
    }
    return out;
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
    // ISO-8859-1 and Latin-1 names are accepted as Windows-1252.
    if (lower == "windows-1252" || lower == "cp1252" || lower == "iso-8859-1" ||
        lower == "latin1") {
        return TextEncoding::windows1252;
    }
    return std::nullopt;
}

TextEncoding DetectEncoding(std::string_view bytes) {
    // A mark decides alone; the bytes after it are not checked here.
    if (const std::optional<TextEncoding> marked = MarkedEncoding(bytes)) {
        return *marked;
    }
    // Pure ASCII and empty input are valid UTF-8, so they report UTF-8.
    if (IsValidUtf8(bytes)) {
        return TextEncoding::utf8;
    }
    // Russian words are runs of bytes 0xC0..0xFF; in German or French text such a byte is an
    // umlaut or accent between ASCII letters.
    std::size_t paired = 0;
    std::size_t single = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!IsHighLetter(static_cast<unsigned char>(bytes[i]))) {
            continue;
        }
        // A high byte counts as paired when either neighbour is also a high byte.
        const bool before = i > 0 && IsHighLetter(static_cast<unsigned char>(bytes[i - 1]));
        const bool after =
            i + 1 < bytes.size() && IsHighLetter(static_cast<unsigned char>(bytes[i + 1]));
        (before || after ? paired : single) += 1;
    }
    // Ties, including text with no high bytes, go to Windows-1252; "Привет" in Windows-1251 gives
    // six paired bytes, "Müller" in Windows-1252 one single.
    return paired > single ? TextEncoding::windows1251 : TextEncoding::windows1252;
}

std::optional<std::string> DecodeToUtf8(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
    case TextEncoding::utf32le:
    case TextEncoding::utf32be:
        // Bytes FF FE 00 00 count as the UTF-32LE mark, so such input is refused as UTF-16LE.
        if (MarkedEncoding(bytes) != encoding) {
            return std::nullopt; // read only after their mark
        }
        return DecodeWide(
            bytes, encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be ? 2 : 4,
            encoding == TextEncoding::utf16le || encoding == TextEncoding::utf32le);
    case TextEncoding::utf8:
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        // Valid text is copied out of the view; the rvalue overload avoids that copy.
        return IsValidUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    case TextEncoding::windows1251:
    case TextEncoding::windows1252:
        break;
    }
    const CodePage page =
        encoding == TextEncoding::windows1251 ? CodePage::windows1251 : CodePage::windows1252;
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = CodePageCharacter(page, byte);
        // One byte without a character fails the whole text; byte 0 is exempt.
        if (code == kNoCharacter && byte != 0) {
            return std::nullopt;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::optional<std::string> DecodeToUtf8(std::string&& bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::utf8) {
        // Other encodings build a new string, so the moved-in bytes are only read.
        return DecodeToUtf8(std::string_view(bytes), encoding);
    }
    // Erasing zero or three bytes in place keeps the same buffer without a second copy.
    bytes.erase(0, std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? 3 : 0);
    return IsValidUtf8(bytes) ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

const char* EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return "UTF-8";
    case TextEncoding::windows1251:
        return "Windows-1251";
    case TextEncoding::windows1252:
        return "Windows-1252";
    case TextEncoding::utf16le:
        return "UTF-16LE";
    case TextEncoding::utf16be:
        return "UTF-16BE";
    case TextEncoding::utf32le:
        return "UTF-32LE";
    case TextEncoding::utf32be:
        return "UTF-32BE";
    }
    return "UTF-8";
}

} // namespace q415v
