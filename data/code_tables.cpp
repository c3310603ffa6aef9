#include "data/code_tables.h"

#include "data/field_list.h"
#include "data/sections.h"
#include "platform/profile.h"

#include <algorithm>

namespace q415v {
namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

// Converts the text fields of a record in place: every byte through the map, then a field that
// holds a CR afterwards is rebuilt.
template <typename Rebuild>
void ConvertFields(std::vector<std::string>& fields, int selector, std::size_t n,
                   const CharMap& map, Rebuild rebuild) {
    for (std::size_t i = 0; i < n && i < fields.size(); ++i) {
        if (!IsConvertedField(selector, i)) {
            continue;
        }
        std::string& field = fields[i];
        for (char& c : field) {
            c = map(c);
        }
        if (field.find(kCr) != std::string::npos) {
            field = rebuild(field);
        }
    }
}

std::string WithLfAfterCr(const std::string& field) {
    const auto crs = static_cast<std::size_t>(std::count(field.begin(), field.end(), kCr));
    std::string out(field.size() + crs, kLf);
    std::size_t at = 0;
    for (char c : field) {
        out[at] = c;
        // A CR keeps the LF already in place behind it.
        at += c == kCr ? 2 : 1;
    }
    return out;
}

// Takes back exactly the LF that WithLfAfterCr put after each CR. Any other LF is a byte of the
// device text and stays, so that a record nobody edited goes back as it came.
std::string WithoutLfAfterCr(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != kLf || i == 0 || field[i - 1] != kCr) {
            out.push_back(field[i]);
        }
    }
    return out;
}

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

std::string FieldToPcText(std::string_view device, const CharMap& map) {
    // Counted first, so that the string is allocated once at its final size.
    std::size_t crs = 0;
    for (char c : device) {
        crs += map(c) == kCr ? 1 : 0;
    }
    std::string out(device.size() + crs, kLf);
    char* to = out.data();
    for (char c : device) {
        const char pc = map(c);
        *to = pc;
        // A CR keeps the LF already in place behind it.
        to += pc == kCr ? 2 : 1;
    }
    return out;
}

void FieldList::DeviceCharToPc(char& c) const {
    c = CharMap(DeviceTable(), PcTable())(c);
}

void FieldList::PcCharToDevice(char& c) const {
    c = CharMap(PcTable(), DeviceTable())(c);
}

void FieldList::ToPcText(int selector, std::size_t n) {
    ConvertFields(m_fields, selector, n, CharMap(DeviceTable(), PcTable()), WithLfAfterCr);
}

void FieldList::ToDeviceText(int selector, std::size_t n) {
    ConvertFields(m_fields, selector, n, CharMap(PcTable(), DeviceTable()), WithoutLfAfterCr);
}

} // namespace q415v
