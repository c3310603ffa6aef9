#include "data/sections.h"

namespace q415v {
namespace {

constexpr FieldKind T = FieldKind::text;
constexpr FieldKind D = FieldKind::date;
constexpr FieldKind H = FieldKind::time;

constexpr std::array<SectionInfo, 11> kSections{{
    {1, 1019, 1120, 5, {T, T, T, T, T, T}, 245, false},
    {2, 1020, 1121, 6, {T, T, T, T, T, T}, 244, false},
    {3, 1021, 1127, 2, {T, T, T, T, T, T}, 248, false},
    {4, 1023, 1128, 2, {D, T, T, T, T, T}, 238, false},
    {5, 1022, 1129, 5, {D, H, H, T, H, T}, 205, false},
    {6, 1115, 1130, 4, {T, T, T, T, T, T}, 228, true},
    {7, 1025, 1126, 5, {D, T, T, T, T, T}, 228, true},
    {8, 1024, 1125, 5, {D, T, T, T, T, T}, 228, true},
    {9, 1026, 1124, 5, {D, T, T, T, T, T}, 228, true},
    {10, 1027, 1123, 2, {T, T, T, T, T, T}, 248, false},
    {11, 1028, 1122, 2, {T, T, T, T, T, T}, 248, false},
}};

int g_currentSection = kFirstSelector;

} // namespace

bool IsValidSelector(int selector) {
    return selector >= kFirstSelector && selector <= kLastSelector;
}

const SectionInfo& SectionBySelector(int selector) {
    return kSections[static_cast<std::size_t>(IsValidSelector(selector) ? selector - 1 : 0)];
}

std::size_t SectionFieldCount(int selector) {
    return SectionBySelector(selector).fieldCount;
}

FieldKind SectionFieldKind(int selector, std::size_t field) {
    return field < kMaxFieldCount ? SectionBySelector(selector).kinds[field] : FieldKind::text;
}

bool IsConvertedField(int selector, std::size_t field) {
    return SectionFieldKind(selector, field) == FieldKind::text;
}

bool IsDatedSection(int selector) {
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
