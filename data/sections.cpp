/*
 * Holds a fixed table of the eleven sections, one row per selector at index selector - 1, and
 * answers field counts, field kinds, the dated flag and the read-only flag from it. A selector
 * outside 1..11 reads the row of selector 1 rather than failing. The file also keeps one
 * process-wide current selector that starts at 1 and changes only through the setter, which
 * refuses invalid values.
 */
#include "data/sections.h"

namespace q415v {
namespace {

constexpr FieldKind T = FieldKind::text;
constexpr FieldKind D = FieldKind::date;
constexpr FieldKind H = FieldKind::time;

// Row i must hold selector i + 1, since lookups index by selector - 1; kinds past a row's field
// count are listed as text.
constexpr std::array<SectionInfo, 11> kSections{{
    {1, 5, {T, T, T, T, T, T}, 245, false},
    {2, 6, {T, T, T, T, T, T}, 244, false},
    {3, 2, {T, T, T, T, T, T}, 248, false},
    {4, 2, {D, T, T, T, T, T}, 238, false},
    {5, 5, {D, H, H, T, H, T}, 205, false},
    {6, 4, {T, T, T, T, T, T}, 228, true},
    {7, 5, {D, T, T, T, T, T}, 228, true},
    {8, 5, {D, T, T, T, T, T}, 228, true},
    {9, 5, {D, T, T, T, T, T}, 228, true},
    {10, 2, {T, T, T, T, T, T}, 248, false},
    {11, 2, {T, T, T, T, T, T}, 248, false},
}};

int g_currentSection = kFirstSelector;

} // namespace

bool IsValidSelector(int selector) {
    return selector >= kFirstSelector && selector <= kLastSelector;
}

const SectionInfo& SectionBySelector(int selector) {
    // Selector 0 or 12, for example, falls back to index 0.
    return kSections[static_cast<std::size_t>(IsValidSelector(selector) ? selector - 1 : 0)];
}

std::size_t SectionFieldCount(int selector) {
    return SectionBySelector(selector).fieldCount;
}

FieldKind SectionFieldKind(int selector, std::size_t field) {
    // A field index of 6 or more reads no row and counts as text, so IsConvertedField is true for
    // it.
    return field < kMaxFieldCount ? SectionBySelector(selector).kinds[field] : FieldKind::text;
}

bool IsConvertedField(int selector, std::size_t field) {
    return SectionFieldKind(selector, field) == FieldKind::text;
}

bool IsDatedSection(int selector) {
    // Dated means the first field is a date, which holds for rows 4, 5, 7, 8 and 9.
    return SectionBySelector(selector).kinds[0] == FieldKind::date;
}

bool IsReadOnlySection(int selector) {
    return SectionBySelector(selector).readOnly;
}

int CurrentSectionSelector() {
    return g_currentSection;
}

bool SetCurrentSectionSelector(int selector) {
    if (!IsValidSelector(selector)) {
        return false;
    }
    g_currentSection = selector;
    return true;
}

} // namespace q415v
