/*
 * Decodes the transfer encodings of vCard and iCalendar values, quoted-printable and base64, into
 * bytes. Also turns bytes in a named or detected charset into UTF-8.
 */
#include "exchange/encoded_values.h"

#include "texts/text_encoding.h"

#include <array>

namespace q415v {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

} // namespace

std::string DecodeQuotedPrintable(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An escape needs two hex digits after '='. For example, =C3=A9 gives the bytes C3 A9,
        // while =4 at the end or =G1 is copied unchanged.
        const int high = i + 2 < value.size() && value[i] == '=' ? HexDigit(value[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(value[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view value) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (const char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=') {
            continue;
        }
        const int digit = Base64Digit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit adds six bits, and each full eight make a byte. TWE= gives 'M', then 'a', and
        // the two bits left over are dropped. Padding is skipped wherever it appears.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset,
                                         std::string& used) {
    std::optional<TextEncoding> encoding = ParseEncodingName(charset);
    // An unknown charset name fails with the name itself reported in used. Only an empty name
    // falls back to detection.
    if (!charset.empty() && !encoding) {
        used = std::string(charset);
        return std::nullopt;
    }
    const TextEncoding chosen = encoding.value_or(DetectEncoding(bytes));
    used = EncodingName(chosen);
    return DecodeToUtf8(bytes, chosen);
}

} // namespace q415v
