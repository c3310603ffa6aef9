#include "keyboard/device_char_filter.h"

#include <array>

namespace q415v {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDropped = 0;

// Latin side: Windows-1252 codes (upper case by now) to what the device takes; 0 drops.
constexpr std::array<unsigned char, 256> MakeLatinTable() {
    std::array<unsigned char, 256> t{};
    t[138] = t[154] = 'S';
    t[159] = t[221] = t[255] = 'Y';
    t[192] = t[193] = t[194] = t[195] = t[197] = 'A';
    t[196] = 128;
    t[199] = 'C';
    t[200] = t[201] = t[202] = t[203] = 'E';
    t[204] = t[205] = t[206] = t[207] = 'I';
    t[208] = 'D';
    t[209] = 'N';
    t[210] = t[211] = t[212] = t[213] = t[216] = 'O';
    t[214] = 129;
    t[217] = t[218] = t[219] = 'U';
    t[220] = 130;
    t[223] = 131;
    return t;
}
constexpr std::array<unsigned char, 256> kLatinTable = MakeLatinTable();

} // namespace

bool DeviceCharFilter(unsigned char& c, KeyboardSide side) {
    if (c == kBackspace || (c >= 31 && c <= 96) || (c >= 123 && c <= 126)) {
        return true;
    }
    if (c >= 'a' && c <= 'z') {
        c = static_cast<unsigned char>(c - 32);
        return true;
    }
    // Lower-case letters of both code pages sit 32 above their capitals (255 has none there).
    if (c >= 224 && c <= 254) {
        c = static_cast<unsigned char>(c - 32);
    }
    if (side == KeyboardSide::cyrillic) {
        if (c == 255) {
            c = 223;
        }
        return c >= 192 && c <= 223;
    }
    c = kLatinTable[c];
    return c != kDropped;
}

} // namespace q415v
