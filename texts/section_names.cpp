/*
 * Resolves the display names of organizer sections and their field captions. Selectors 1 to 9 go
 * through profile text keys derived from the selector number; the two user-dictionary selectors,
 * 10 and 11, use compiled-in captions instead; any other selector gets an empty key.
 */
#include "texts/section_names.h"

#include "texts/caption_tables.h"
#include "texts/ui_texts.h"

namespace q415v {
namespace {

// The selectors whose names are profile texts; the two user dictionaries follow them.
constexpr int kLastProfileNamed = 9;
constexpr int kGermanDictionary = 10;
constexpr int kRussianDictionary = 11;

bool IsProfileNamed(int selector) {
    return selector >= 1 && selector <= kLastProfileNamed;
}

} // namespace

std::string SectionNameKey(int selector) {
    return IsProfileNamed(selector) ? std::to_string(selector) : std::string();
}

std::string FieldCaptionKey(int selector, std::size_t field) {
    if (!IsProfileNamed(selector)) {
        return {};
    }
    // Each selector owns a block of ten keys: selector 2, field 3 gives 300 + 10 + 3 = "313".
    return std::to_string(300 + 10 * (selector - 1) + static_cast<int>(field));
}

std::string SectionName(int selector, InterfaceLanguage language) {
    switch (selector) {
    case kGermanDictionary:
        return CaptionText(Caption::GermanUserDictionary, language);
    case kRussianDictionary:
        return CaptionText(Caption::RussianUserDictionary, language);
    default:
        return UiText(language, SectionNameKey(selector));
    }
}

std::string FieldCaption(int selector, std::size_t field, InterfaceLanguage language) {
    switch (selector) {
    case kGermanDictionary:
        // Field 0 is the headword; every other field index gets the translation caption.
        return CaptionText(field == 0 ? Caption::GermanHeadword : Caption::TranslationIntoRussian,
                           language);
    case kRussianDictionary:
        return CaptionText(field == 0 ? Caption::RussianHeadword : Caption::TranslationIntoGerman,
                           language);
    default:
        return UiText(language, FieldCaptionKey(selector, field));
    }
}

} // namespace q415v
