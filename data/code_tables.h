#pragma once

#include <array>
#include <string>
#include <string_view>

namespace q415v {

// The two parallel character code tables: the byte at position i of `device` is the device
// code of the character whose PC code is the byte at position i of `pc`.
struct CodeTables {
    std::string device;
    std::string pc;
};

// Reads "DVGeRuTable" and "PCGeRuTable" from the profile section "interface"; an absent key
// gives "!", which maps "!" to itself, so every character passes unchanged.
CodeTables ReadCodeTables();

// A 256-entry lookup built from a pair of tables, searching `from` and taking the byte at the
// same position of `to`. The first matching position wins. Positions beyond the shorter of the
// two tables are ignored, so unequal tables never read past either one.
class CharMap {
public:
    CharMap(std::string_view from, std::string_view to);
    char operator()(char c) const {
        return static_cast<char>(m_map[static_cast<unsigned char>(c)]);
    }

private:
    std::array<unsigned char, 256> m_map{};
};

// One text field in device form to PC form, as FieldList::ToPcText converts it, appended to
// out: every byte through map (device to PC), then an LF after each CR. For a caller that
// converts many fields with one map.
void AppendPcText(std::string_view device, const CharMap& map, std::string& out);

} // namespace q415v
