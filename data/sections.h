#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace q415v {

// The organizer keeps eleven sections, named by a selector 1 to 11. The file section code
// (selector - 1) names the section file and is stored in its header.
inline constexpr int kFirstSelector = 1;
inline constexpr int kLastSelector = 11;
inline constexpr std::size_t kMaxFieldCount = 6;

// The sections by name; the value is the selector.
enum class Section {
    personalPhoneBook = 1,
    businessPhoneBook,
    memo,
    anniversaries,
    schedule,
    account,
    deposits,
    withdrawals,
    transfers,
    germanDictionary,
    russianDictionary,
};

// The section of a selector 1 to 11 (other values name no section).
constexpr Section SectionOf(int selector) {
    return static_cast<Section>(selector);
}
constexpr int SelectorOf(Section section) {
    return static_cast<int>(section);
}

enum class FieldKind { text, date, time };

struct SectionInfo {
    int selector;
    std::size_t fieldCount;
    std::array<FieldKind, kMaxFieldCount> kinds; // date and time fields are never translated
    int budget;    // largest total length of the field texts the editor shows
    bool readOnly; // the account book changes only by a download
};

bool IsValidSelector(int selector);

// The table row of a selector; selectors outside 1..11 give the row of selector 1.
const SectionInfo& SectionBySelector(int selector);

inline int FileSectionCode(int selector) {
    return selector - 1;
}

// Number of fields of every record of the section (n).
std::size_t SectionFieldCount(int selector);

FieldKind SectionFieldKind(int selector, std::size_t field);

// True for the fields that pass through the character code tables (text fields).
bool IsConvertedField(int selector, std::size_t field);

// Anniversaries, schedule and the dated account book sections: 4, 5, 7, 8, 9.
bool IsDatedSection(int selector);

bool IsReadOnlySection(int selector);

// The section the window's pages have chosen, shared by the editor and the exchange page (the
// editor's section radio follows a choice made on the exchange page); it starts at 1. Files,
// transfers and saves take their selector as an argument and never read it.
int CurrentSectionSelector();
// Ignores values outside 1..11 and returns false for them.
bool SetCurrentSectionSelector(int selector);

} // namespace q415v
