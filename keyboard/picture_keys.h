#pragma once

#include "platform/keyboard_side.h"

#include <optional>

namespace q415v {

// The on-screen keyboard: five rows of keys in a 240 x 80 picture, each row 16 pixels high.
// Keys are named by row and column and by the US key they stand for.
inline constexpr int kPictureWidth = 240;
inline constexpr int kPictureHeight = 80;
inline constexpr int kPictureRows = 5;
inline constexpr int kPictureRowHeight = 16;

// Layout ids of the picture.
inline constexpr int kLatinLayout = 4;
inline constexpr int kCyrillicLayout = 3;

constexpr int PictureLayoutOf(KeyboardSide side) {
    return side == KeyboardSide::latin ? kLatinLayout : kCyrillicLayout;
}

struct PictureKey {
    int left;
    int width;
    // The virtual-key code it sends (0 for the variant key).
    unsigned virtualKey;
};

int PictureRowLength(int row);
// The key at row and column; both must be in range.
const PictureKey& PictureKeyAt(int row, int column);

// Row and column of a key.
struct KeyPos {
    int row;
    int column;
    bool operator==(const KeyPos&) const = default;
};

inline constexpr KeyPos kCapsKey{2, 0};
inline constexpr KeyPos kShiftKey{3, 0};
inline constexpr KeyPos kLayoutKey{4, 0};
inline constexpr KeyPos kVariantKey{4, 1};
inline constexpr KeyPos kEnterUpper{2, 12};
inline constexpr KeyPos kEnterLower{3, 11};
inline constexpr KeyPos kSpaceBar{4, 4};

// The key under a point of the picture (0 <= x < 240, 0 <= y < 80): the last key of the row
// whose left edge lies left of x, the first key when none does. Nothing outside the picture.
std::optional<KeyPos> PictureHitTest(int x, int y);

// The byte a key types in a layout (4 Latin, 3 Cyrillic), its variant (0 plain or standard, 1
// accented or typewriter) and level (0, 1); 0 for keys that type no character.
unsigned char PictureKeyCharacter(int layoutId, int variant, int level, KeyPos key);

} // namespace q415v
