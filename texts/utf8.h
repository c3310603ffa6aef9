#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace q415v {

// One UTF-8 sequence as read: its code point, its length in bytes, and whether it was whole
// (a lead byte followed by all its continuation bytes). A broken sequence reads as U+FFFD and
// covers the bytes up to where it broke.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
    bool whole;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the sequence at pos (pos < text.size()). constexpr for tables written as UTF-8 text.
template <class Char>
constexpr Utf8Sequence ReadUtf8Sequence(std::basic_string_view<Char> text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const std::size_t extra = (lead & 0xE0) == 0xC0   ? 1
                              : (lead & 0xF0) == 0xE0 ? 2
                              : (lead & 0xF8) == 0xF0 ? 3
                                                      : 0;
    if (extra == 0) {
        return {kReplacementCharacter, 1, false};
    }
    char32_t code = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        if (pos + k >= text.size() || (static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) {
            return {kReplacementCharacter, k, false};
        }
        code = (code << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    }
    return {code, extra + 1, true};
}

// True for strictly valid UTF-8 (no overlong forms, no surrogates), without decoding it.
bool IsValidUtf8(std::string_view text);

// The code points of strictly valid UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The code points of UTF-8 read leniently: a broken sequence becomes U+FFFD, overlong forms
// and surrogates pass as their code points.
std::u32string DecodeUtf8Lenient(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace q415v
