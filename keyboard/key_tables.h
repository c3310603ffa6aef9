#pragma once

#include "texts/ansi_row.h"

#include <array>

namespace q415v {

// The scan codes of the non-letter keys, in the order of the non-letter table: the key left of
// 1, the digits, minus, equals, the brackets, backslash, semicolon, quote, comma, period, slash
// and the extra key of 102-key keyboards.
inline constexpr std::size_t kPunctKeyCount = 22;
inline constexpr std::array<unsigned, kPunctKeyCount> kPunctScanCodes = {
    0x29, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x27, 0x28, 0x33, 0x34, 0x35, 0x56,
};

// The position of a scan code in kPunctScanCodes, or -1 for any other key.
int PunctKeyIndex(unsigned scanCode);

// What the non-letter keys type in one layout, by Shift level.
using PunctRow = std::array<unsigned char, kPunctKeyCount>;
struct PunctColumn {
    std::array<PunctRow, 2> level;
};

inline constexpr PunctColumn kUsPunct = {{
    AnsiRow<kPunctKeyCount>(u8"`1234567890-=[]\\;',./\\"),
    AnsiRow<kPunctKeyCount>(u8"~!@#$%^&*()_+{}|:\"<>?|"),
}};
inline constexpr PunctColumn kGermanPunct = {{
    AnsiRow<kPunctKeyCount>(u8"^1234567890ß’ü+#öä,.-<"),
    AnsiRow<kPunctKeyCount>(u8"°!\"§$%&/()=?‘Ü*'ÖÄ;:_>"),
}};
// AltGr on a German keyboard: level 0 only.
inline constexpr PunctRow kGermanAltGrPunct = AnsiRow<kPunctKeyCount>(u8"——²³———{[]}\\———~—————|");
inline constexpr PunctColumn kRussianStandardPunct = {{
    AnsiRow<kPunctKeyCount>(u8"`1234567890-=хъ\\жэбю.\\"),
    AnsiRow<kPunctKeyCount>(u8"~!\"№;%:?*()_+ХЪ/ЖЭБЮ,|"),
}};
inline constexpr PunctColumn kRussianTypewriterPunct = {{
    AnsiRow<kPunctKeyCount>(u8"`1234567890-ъющэьж;.=\\"),
    AnsiRow<kPunctKeyCount>(u8"~№!/\":«»?()_ЪЮЩЭЬЖ',%|"),
}};
inline constexpr PunctColumn kUsInternationalAltGrPunct = {{
    AnsiRow<kPunctKeyCount>(u8"—¡²³¤€¼½¾‘’¥×«»¬¶´ç—¿—"),
    AnsiRow<kPunctKeyCount>(u8"—¹——£———————÷——¦º¨Ç———"),
}};

// What the letter keys A to Z type in one layout, by Shift level.
inline constexpr std::size_t kLetterCount = 26;
using LetterRow = std::array<unsigned char, kLetterCount>;
struct LetterColumn {
    std::array<LetterRow, 2> level;
};

inline constexpr LetterColumn kRussianStandardLetters = {{
    AnsiRow<kLetterCount>(u8"фисвуапршолдьтщзйкыегмцчня"),
    AnsiRow<kLetterCount>(u8"ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ"),
}};
inline constexpr LetterColumn kRussianTypewriterLetters = {{
    AnsiRow<kLetterCount>(u8"абцдефгчийклмнопярстувшхыз"),
    AnsiRow<kLetterCount>(u8"АБЦДЕФГЧИЙКЛМНОПЯРСТУВШХЫЗ"),
}};
inline constexpr LetterColumn kUsInternationalAltGrLetters = {{
    AnsiRow<kLetterCount>(u8"á—©ðé———í——øµñóöä®ßþú—å—üæ"),
    AnsiRow<kLetterCount>(u8"Á—¢ÐÉ———Í——Ø—ÑÓÖÄ—§ÞÚ—Å—ÜÆ"),
}};

// True for the virtual-key codes of the letter keys ("A" to "Z").
constexpr bool IsLetterKey(unsigned virtualKey) {
    return virtualKey >= 'A' && virtualKey <= 'Z';
}

} // namespace q415v
