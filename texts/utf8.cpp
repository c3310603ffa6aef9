/*
 * Validates, decodes and encodes UTF-8 on top of ReadUtf8Sequence. The strict readers stop at the
 * first sequence IsValid rejects, the lenient one keeps U+FFFD for broken ones, and AppendUtf8
 * writes the reverse direction.
 */
#include "texts/utf8.h"

namespace q415v {
namespace {

bool IsValid(const Utf8Sequence& sequence) {
    // The smallest code point each length may carry, indexed by sequence length; C0 80 decodes to
    // 0 with length 2 and is rejected as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t code = sequence.codePoint;
    // Broken sequences fail on whole before the table is read; lead bytes F5 to F7 pass the reader
    // but exceed 0x10FFFF here.
    return sequence.whole && code >= kSmallest[sequence.length] && code <= 0x10FFFF &&
           (code < 0xD800 || code > 0xDFFF);
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, i);
        if (!IsValid(sequence)) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, i);
        if (!IsValid(sequence)) {
            return std::nullopt;
        }
        out += sequence.codePoint;
        i += sequence.length;
    }
    return out;
}

std::u32string DecodeUtf8Lenient(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, i);
        // Every sequence has a length of at least 1, so the loop always advances.
        out += sequence.codePoint;
        i += sequence.length;
    }
    return out;
}

// The output length follows the code point's size: é, U+00E9, becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace q415v
