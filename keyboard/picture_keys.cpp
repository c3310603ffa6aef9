/*
 * Describes the on-screen keyboard picture as five rows of keys, each with a left edge, a width
 * and a virtual-key code, plus what the character keys type in each layout, variant and level.
 * PictureHitTest turns a point into a row and column, and PictureKeyAt gives the key there.
 * PictureKeyCharacter maps the same position to a byte through one of eight character tables,
 * which skip the non-character keys at the start of each row.
 */
#include "keyboard/picture_keys.h"

#include "platform/message.h"
#include "texts/ansi_row.h"

#include <array>
#include <cstddef>

namespace q415v {
namespace {

// Left edges grow along each row; PictureHitTest depends on that order when it keeps the last key
// left of the point.
constexpr std::array<PictureKey, 14> kRow0 = {{
    {1, 18, VK_ESCAPE},
    {20, 16, '1'},
    {37, 16, '2'},
    {54, 16, '3'},
    {71, 16, '4'},
    {88, 16, '5'},
    {105, 16, '6'},
    {122, 16, '7'},
    {139, 16, '8'},
    {156, 16, '9'},
    {173, 16, '0'},
    {190, 15, VK_OEM_MINUS},
    {206, 15, VK_OEM_PLUS},
    {222, 17, VK_BACK},
}};
constexpr std::array<PictureKey, 13> kRow1 = {{
    {1, 24, VK_TAB},
    {26, 17, 'Q'},
    {44, 17, 'W'},
    {62, 17, 'E'},
    {80, 17, 'R'},
    {98, 17, 'T'},
    {116, 17, 'Y'},
    {134, 17, 'U'},
    {152, 17, 'I'},
    {170, 17, 'O'},
    {188, 17, 'P'},
    {206, 16, VK_OEM_4},
    {223, 16, VK_OEM_6},
}};
constexpr std::array<PictureKey, 13> kRow2 = {{
    {1, 28, VK_CAPITAL},
    {30, 17, 'A'},
    {48, 17, 'S'},
    {66, 17, 'D'},
    {84, 17, 'F'},
    {102, 17, 'G'},
    {120, 17, 'H'},
    {138, 17, 'J'},
    {156, 17, 'K'},
    {174, 17, 'L'},
    {192, 17, VK_OEM_1},
    {210, 17, VK_OEM_7},
    {228, 11, VK_RETURN},
}};
constexpr std::array<PictureKey, 12> kRow3 = {{
    {1, 32, VK_SHIFT},
    {34, 17, 'Z'},
    {52, 17, 'X'},
    {70, 17, 'C'},
    {88, 17, 'V'},
    {106, 17, 'B'},
    {124, 17, 'N'},
    {142, 17, 'M'},
    {160, 17, VK_OEM_COMMA},
    {178, 17, VK_OEM_PERIOD},
    {196, 17, VK_OEM_2},
    {214, 25, VK_RETURN},
}};
// Column 1 sends virtual key 0: it is the variant key (kVariantKey) and types nothing itself.
constexpr std::array<PictureKey, 9> kRow4 = {{
    {1, 21, VK_CONTROL},
    {23, 23, 0},
    {48, 18, VK_OEM_3},
    {66, 17, VK_OEM_5},
    {84, 83, VK_SPACE},
    {168, 17, VK_DOWN},
    {186, 17, VK_UP},
    {204, 17, VK_LEFT},
    {222, 17, VK_RIGHT},
}};

// A row as pointer and length, so rows of different sizes fit in one array indexed by row number.
struct RowView {
    const PictureKey* keys;
    int length;
};

constexpr std::array<RowView, kPictureRows> kRows = {{
    {kRow0.data(), static_cast<int>(kRow0.size())},
    {kRow1.data(), static_cast<int>(kRow1.size())},
    {kRow2.data(), static_cast<int>(kRow2.size())},
    {kRow3.data(), static_cast<int>(kRow3.size())},
    {kRow4.data(), static_cast<int>(kRow4.size())},
}};

// What the character keys type, row by row: row 0 keys 1 to 12, row 1 keys 1 to 12, row 2
// keys 1 to 11, row 3 keys 1 to 10, row 4 keys 2 and 3.
struct PictureCharacters {
    std::array<unsigned char, 12> row0;
    std::array<unsigned char, 12> row1;
    std::array<unsigned char, 11> row2;
    std::array<unsigned char, 10> row3;
    std::array<unsigned char, 2> row4;
};

// Each string must give exactly as many characters as its row holds; AnsiRow<N> builds the N-byte
// row from the u8 text.
template <std::size_t A, std::size_t B, std::size_t C, std::size_t D, std::size_t E>
constexpr PictureCharacters Chars(const char8_t (&r0)[A], const char8_t (&r1)[B],
                                  const char8_t (&r2)[C], const char8_t (&r3)[D],
                                  const char8_t (&r4)[E]) {
    return {AnsiRow<12>(r0), AnsiRow<12>(r1), AnsiRow<11>(r2), AnsiRow<10>(r3), AnsiRow<2>(r4)};
}

// By layout (Latin, Cyrillic), variant and level.
constexpr std::array<PictureCharacters, 8> kCharacters = {{
    Chars(u8"1234567890-=", u8"qwertyuiop[]", u8"asdfghjkl;'", u8"zxcvbnm,./", u8"`\\"),
    Chars(u8"!@#$%^&*()_+", u8"QWERTYUIOP{}", u8"ASDFGHJKL:\"", u8"ZXCVBNM<>?", u8"~|"),
    Chars(u8"¿¡œ¢£¥§°±µß=", u8"àáâãäåæçðñ[]", u8"èéêëìíîïþš'", u8"òóôõöùúûü/", u8"ýÿ"),
    Chars(u8"¿¡Œ¢£¥§°±µ_+", u8"ÀÁÂÃÄÅÆÇÐÑ{}", u8"ÈÉÊËÌÍÎÏÞŠ\"", u8"ÒÓÔÕÖÙÚÛÜ?", u8"ÝŸ"),
    Chars(u8"1234567890-=", u8"йцукенгшщзхъ", u8"фывапролджэ", u8"ячсмитьбю.", u8"`\\"),
    Chars(u8"!\"#;%:?*()_+", u8"ЙЦУКЕНГШЩЗХЪ", u8"ФЫВАПРОЛДЖЭ", u8"ЯЧСМИТЬБЮ,", u8"~/"),
    Chars(u8"1234567890-ъ", u8"яшертыуиопющ", u8"асдфгчйкльж", u8"зхцвбнм;.=", u8"`э"),
    Chars(u8"№!/\":«»?()_Ъ", u8"ЯШЕРТЫУИОПЮЩ", u8"АСДФГЧЙКЛЬЖ", u8"ЗХЦВБНМ',%", u8"~Э"),
}};

} // namespace

// A row outside 0 to 4 has length 0, so loops over it run zero times.
int PictureRowLength(int row) {
    return row >= 0 && row < kPictureRows ? kRows[static_cast<std::size_t>(row)].length : 0;
}

const PictureKey& PictureKeyAt(int row, int column) {
    return kRows[static_cast<std::size_t>(row)].keys[column];
}

// Example: x = 30, y = 20 gives row 1; keys 0 (left 1) and 1 (left 26) lie left of 30, so the
// result is column 1, the Q key. A point exactly on a key's left edge counts as the key before it:
// x = 26 gives column 0.
std::optional<KeyPos> PictureHitTest(int x, int y) {
    if (x < 0 || x >= kPictureWidth || y < 0 || y >= kPictureHeight) {
        return std::nullopt;
    }
    const int row = y / kPictureRowHeight;
    int column = 0;
    for (int c = 0; c < PictureRowLength(row); ++c) {
        if (PictureKeyAt(row, c).left < x) {
            column = c;
        }
    }
    return KeyPos{row, column};
}

unsigned char PictureKeyCharacter(int layoutId, int variant, int level, KeyPos key) {
    if ((layoutId != kLatinLayout && layoutId != kCyrillicLayout) || variant < 0 || variant > 1 ||
        level < 0 || level > 1) {
        return 0;
    }
    if (key == kSpaceBar) {
        return ' ';
    }
    // Tables 0 to 3 are Latin and 4 to 7 Cyrillic, each ordered variant 0 level 0, variant 0 level
    // 1, variant 1 level 0, variant 1 level 1. Example: Cyrillic, variant 1, level 0 gives 4 + 2 =
    // table 6.
    const std::size_t table =
        (layoutId == kLatinLayout ? 0 : 4) + static_cast<std::size_t>(variant * 2 + level);
    const PictureCharacters& chars = kCharacters[table];
    // Column 0 of rows 0 to 3 is a non-character key, so the tables start at column 1; row 4's
    // characters start at column 2, hence the extra c - 1 there.
    const int c = key.column - 1;
    switch (key.row) {
    case 0:
        return c >= 0 && c < 12 ? chars.row0[static_cast<std::size_t>(c)] : 0;
    case 1:
        return c >= 0 && c < 12 ? chars.row1[static_cast<std::size_t>(c)] : 0;
    case 2:
        return c >= 0 && c < 11 ? chars.row2[static_cast<std::size_t>(c)] : 0;
    case 3:
        return c >= 0 && c < 10 ? chars.row3[static_cast<std::size_t>(c)] : 0;
    case 4:
        return c >= 1 && c < 3 ? chars.row4[static_cast<std::size_t>(c - 1)] : 0;
    default:
        return 0;
    }
}

} // namespace q415v
