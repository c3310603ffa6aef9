#include "data/code_tables.h"

#include "data/field_list.h"
#include "data/sections.h"
#include "platform/profile.h"

#include <algorithm>

namespace q415v {
namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

} // namespace

CodeTables ReadCodeTables() {
    const Profile& profile = ApplicationProfile();
    return {profile.ReadString("interface", "DVGeRuTable", "!"),
            profile.ReadString("interface", "PCGeRuTable", "!")};
}

CharMap::CharMap(std::string_view from, std::string_view to) {
    for (std::size_t c = 0; c < m_map.size(); ++c) {
        m_map[c] = static_cast<unsigned char>(c);
    }
    const std::size_t length = std::min(from.size(), to.size());
    // Walk backwards so that the first occurrence of a byte is the one that stays.
    for (std::size_t i = length; i-- > 0;) {
        m_map[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(to[i]);
    }
}

void AppendPcText(std::string_view device, const CharMap& map, std::string& out) {
    // Room for an LF after every byte, cut back afterwards: one pass without a branch per byte.
    const std::size_t at = out.size();
    out.resize(at + 2 * device.size());
    char* to = out.data() + at;
    for (char c : device) {
        const char pc = map(c);
        to[0] = pc;
        to[1] = kLf;
        // A CR keeps the LF behind it.
        to += pc == kCr ? 2 : 1;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void FieldList::DeviceCharToPc(char& c) const {
    c = CharMap(DeviceTable(), PcTable())(c);
}

void FieldList::PcCharToDevice(char& c) const {
    c = CharMap(PcTable(), DeviceTable())(c);
}

void FieldList::ToPcText(int selector, std::size_t n) {
    const CharMap map(DeviceTable(), PcTable());
    FieldListBuilder built;
    for (std::size_t i = 0; i < Count(); ++i) {
        if (i < n && IsConvertedField(selector, i)) {
            AppendPcText(Field(i), map, built.Text());
        } else {
            built.Text().append(Field(i));
        }
        built.EndField();
    }
    SetFields(built);
}

// In place, since the device form is never longer: every byte through the map, and the LF
// right after a CR dropped. Any other LF is a byte of the device text and stays, so that a
// record nobody edited goes back as it came.
void FieldList::ToDeviceText(int selector, std::size_t n) {
    if (Count() == 0) {
        return;
    }
    const CharMap map(PcTable(), DeviceTable());
    const std::size_t start = TextStart();
    std::size_t to = start;
    std::size_t from = start; // the old ends are read before the new ones replace them
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::size_t end = start + Word(i + 1);
        const bool convert = i < n && IsConvertedField(selector, i);
        char previous = 0;
        for (; from < end; ++from) {
            char c = m_data[from];
            if (convert) {
                c = map(c);
                const bool lfAfterCr = c == kLf && previous == kCr;
                previous = c;
                if (lfAfterCr) {
                    continue;
                }
            }
            m_data[to++] = c;
        }
        SetWord(i + 1, static_cast<std::uint32_t>(to - start));
    }
    m_data.resize(to);
}

} // namespace q415v
