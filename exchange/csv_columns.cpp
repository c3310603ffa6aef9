/*
 * Decides, for one section, which field each column of a CSV header row fills. MapColumns first
 * compares the folded header with the section's field captions in each given language. A caption
 * match uses the field itself as the group, with rank -1, so it beats every header from the table.
 * Otherwise, for the two telephone books only, KnownUse looks the folded header up in a table of
 * address-book headers. The header's meaning and kind then give a field (FieldOf), a group and a
 * rank (RankOf). FoldHeader folds both sides the same way so they can be compared.
 */
#include "exchange/csv_columns.h"

#include "data/sections.h"
#include "texts/utf8.h"

#include <array>
#include <string_view>

namespace q415v {
namespace {

// Meaning and kind together make a header's group, one per pair. So first, middle and last name
// (all kind any) join into one name, while business and home street parts build separate
// addresses.
enum class Meaning { name, namePart, organisation, phone, mobile, fax, address, addressPart, note };
enum class Kind { any, home, work };

struct KnownHeader {
    std::string_view folded;
    Meaning meaning;
    Kind kind;
    // The place of a part in its joined value, e.g. first name 0, middle name 1, last name 2.
    int order;
};

using M = Meaning;
using K = Kind;

// Headers of the address books of common programs, folded (see FoldHeader).
constexpr KnownHeader kKnownHeaders[] = {
    {"name", M::name, K::any, 0},
    {"full name", M::name, K::any, 0},
    {"display name", M::name, K::any, 0},
    {"anzeigename", M::name, K::any, 0},
    {"vollständiger name", M::name, K::any, 0},
    {"фио", M::name, K::any, 0},
    {"first name", M::namePart, K::any, 0},
    {"given name", M::namePart, K::any, 0},
    {"vorname", M::namePart, K::any, 0},
    {"middle name", M::namePart, K::any, 1},
    {"additional name", M::namePart, K::any, 1},
    {"weitere vornamen", M::namePart, K::any, 1},
    {"отчество", M::namePart, K::any, 1},
    {"last name", M::namePart, K::any, 2},
    {"family name", M::namePart, K::any, 2},
    {"surname", M::namePart, K::any, 2},
    {"nachname", M::namePart, K::any, 2},
    {"фамилия", M::namePart, K::any, 2},
    {"company", M::organisation, K::any, 0},
    {"organization", M::organisation, K::any, 0},
    {"organisation", M::organisation, K::any, 0},
    {"organization 1 - name", M::organisation, K::any, 0},
    {"firma", M::organisation, K::any, 0},
    {"unternehmen", M::organisation, K::any, 0},
    {"организация", M::organisation, K::any, 0},
    {"компания", M::organisation, K::any, 0},
    {"phone", M::phone, K::any, 0},
    {"telephone", M::phone, K::any, 0},
    {"telefon", M::phone, K::any, 0},
    {"primary phone", M::phone, K::any, 0},
    {"phone 1 - value", M::phone, K::any, 0},
    {"business phone", M::phone, K::work, 0},
    {"work phone", M::phone, K::work, 0},
    {"telefon geschäftlich", M::phone, K::work, 0},
    {"telefon (geschäftlich)", M::phone, K::work, 0},
    {"рабочий телефон", M::phone, K::work, 0},
    {"home phone", M::phone, K::home, 0},
    {"telefon privat", M::phone, K::home, 0},
    {"telefon (privat)", M::phone, K::home, 0},
    {"домашний телефон", M::phone, K::home, 0},
    {"mobile phone", M::mobile, K::any, 0},
    {"mobile number", M::mobile, K::any, 0},
    {"mobile", M::mobile, K::any, 0},
    {"cell phone", M::mobile, K::any, 0},
    {"mobiltelefon", M::mobile, K::any, 0},
    {"handy", M::mobile, K::any, 0},
    {"мобильный телефон", M::mobile, K::any, 0},
    {"fax", M::fax, K::any, 0},
    {"fax number", M::fax, K::any, 0},
    {"business fax", M::fax, K::work, 0},
    {"fax geschäftlich", M::fax, K::work, 0},
    {"home fax", M::fax, K::home, 0},
    {"fax privat", M::fax, K::home, 0},
    {"факс", M::fax, K::any, 0},
    {"address", M::address, K::any, 0},
    {"adresse", M::address, K::any, 0},
    {"address 1 - formatted", M::address, K::any, 0},
    {"адрес", M::address, K::any, 0},
    {"business address", M::address, K::work, 0},
    {"adresse geschäftlich", M::address, K::work, 0},
    {"home address", M::address, K::home, 0},
    {"adresse privat", M::address, K::home, 0},
    {"business street", M::addressPart, K::work, 0},
    {"business postal code", M::addressPart, K::work, 1},
    {"business city", M::addressPart, K::work, 2},
    {"business country/region", M::addressPart, K::work, 3},
    {"straße geschäftlich", M::addressPart, K::work, 0},
    {"postleitzahl geschäftlich", M::addressPart, K::work, 1},
    {"ort geschäftlich", M::addressPart, K::work, 2},
    {"home street", M::addressPart, K::home, 0},
    {"home postal code", M::addressPart, K::home, 1},
    {"home city", M::addressPart, K::home, 2},
    {"straße privat", M::addressPart, K::home, 0},
    {"postleitzahl privat", M::addressPart, K::home, 1},
    {"ort privat", M::addressPart, K::home, 2},
    {"notes", M::note, K::any, 0},
    {"notizen", M::note, K::any, 0},
};

// Further headers of a note column. They map to the book's note field with group 1 and rank 0.
constexpr std::array<std::string_view, 6> kMoreNotes = {"note",     "notiz",      "bemerkung",
                                                        "comments", "примечание", "заметки"};

// The field of a meaning in the telephone book, -1 where it has none.
int FieldOf(Meaning meaning, bool business) {
    // Personal book fields as returned here: 0 name, 1 telephone, 2 mobile, 3 address, 4 note.
    // Business book: 0 name, 1 organisation, 2 telephone, 3 fax, 4 address, 5 note. Organisation
    // and fax have no field in the personal book, so such columns are reported as not kept.
    switch (meaning) {
    case Meaning::name:
    case Meaning::namePart:
        return 0;
    case Meaning::organisation:
        return business ? 1 : -1;
    case Meaning::phone:
        return business ? 2 : 1;
    case Meaning::mobile:
        return 2; // the personal book's mobile, the business book's telephone
    case Meaning::fax:
        return business ? 3 : -1;
    case Meaning::address:
    case Meaning::addressPart:
        return business ? 4 : 3;
    case Meaning::note:
        return business ? 5 : 4;
    }
    // Reached only for a value outside the enumerators.
    return -1;
}

// Own kind first (work numbers in the business book, home ones in the personal book), then
// untyped, then the other kind; a whole value before one built of parts.
int RankOf(const KnownHeader& header, bool business) {
    // Worked ranks in the business book: Business Phone 0, Phone 2, Home Phone 4, Mobile 6, so a
    // mobile number fills the telephone field only when no other number does. A part adds 1, so
    // Business Street (1) loses to a whole Business Address (0).
    int rank = 2;
    if (header.kind != Kind::any) {
        rank = (header.kind == Kind::work) == business ? 0 : 4;
    }
    if (header.meaning == Meaning::mobile && business) {
        rank = 6;
    }
    return rank + (header.meaning == Meaning::namePart || header.meaning == Meaning::addressPart);
}

std::optional<ColumnUse> KnownUse(const std::string& folded, int selector) {
    const Section section = SectionOf(selector);
    // Outside the telephone books there is no header table, so only captions can name a column.
    if (section != Section::personalPhoneBook && section != Section::businessPhoneBook) {
        return std::nullopt;
    }
    const bool business = section == Section::businessPhoneBook;
    // These columns describe another column. They count as known but are silent: never used and
    // never reported.
    if (folded.ends_with(" - type") || folded.ends_with(" - label")) {
        return ColumnUse{-1, 0, 0, 0, true};
    }
    for (const std::string_view note : kMoreNotes) {
        if (folded == note) {
            return ColumnUse{FieldOf(Meaning::note, business), 1, 0, 0, false};
        }
    }
    for (const KnownHeader& header : kKnownHeaders) {
        if (header.folded == folded) {
            // Kind has three values, so meaning * 3 + kind is unique per pair. For example, home
            // street parts are addressPart (7) and home (1), giving group 10 + 22 = 32.
            const int group = static_cast<int>(header.meaning) * 3 + static_cast<int>(header.kind);
            return ColumnUse{FieldOf(header.meaning, business), 10 + group,
                             RankOf(header, business), header.order, false};
        }
    }
    return std::nullopt;
}

// Each of these capitals lies 0x20 below its small letter: A–Z, Cyrillic А–Я, and Ä, Ö, Ü. Ё is
// handled separately because its small form ё lies 0x50 above it. Any other character, such as ß,
// stays as it is.
char32_t FoldChar(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0x0410 && c <= 0x042F) || c == 0xC4 || c == 0xD6 ||
        c == 0xDC) {
        return c + 0x20;
    }
    return c == 0x0401 ? 0x0451 : c;
}

} // namespace

std::string FoldHeader(const std::string& utf8) {
    std::string folded;
    for (const char32_t c : DecodeUtf8Lenient(utf8)) {
        AppendUtf8(folded, FoldChar(c));
    }
    // Only spaces and TABs are trimmed, at both ends: "  Vorname " folds to "vorname", and an
    // all-blank header gives an empty string.
    const std::size_t first = folded.find_first_not_of(" \t");
    const std::size_t last = folded.find_last_not_of(" \t");
    return first == std::string::npos ? "" : folded.substr(first, last - first + 1);
}

std::vector<ColumnUse> MapColumns(const std::vector<std::string>& header, int selector,
                                  const std::vector<std::vector<std::string>>& captionSets,
                                  std::size_t& known) {
    std::vector<ColumnUse> uses(header.size());
    // One flag per section field means each caption can be claimed by one column only. A second
    // column with the same caption falls through to the header table.
    std::vector<bool> captionTaken(SectionFieldCount(selector), false);
    known = 0;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string folded = FoldHeader(header[column]);
        bool found = false;
        // Caption sets are tried in turn, one per interface language. Once a match is found, the
        // inner loop's condition skips all remaining sets.
        for (const std::vector<std::string>& captions : captionSets) {
            for (std::size_t field = 0; field < captions.size() && !found; ++field) {
                // Captions beyond the section's field count are ignored.
                if (field < captionTaken.size() && !captionTaken[field] &&
                    FoldHeader(captions[field]) == folded) {
                    captionTaken[field] = true;
                    // Rank -1 is below every rank RankOf gives, so a caption-matched column wins
                    // its field over any table header.
                    uses[column] = {static_cast<int>(field), static_cast<int>(field), -1, 0, false};
                    found = true;
                }
            }
        }
        if (!found) {
            const std::optional<ColumnUse> use = KnownUse(folded, selector);
            found = use.has_value();
            // A column known nowhere keeps the default use (field -1) and is reported when it has
            // a value.
            uses[column] = use.value_or(ColumnUse{});
        }
        known += found ? 1 : 0;
    }
    return uses;
}

} // namespace q415v
