/*
 * Gives the window's texts in UTF-8, each looked up in the interface language the application
 * profile names at the moment of the call and converted from the interface encoding.
 */
#include "tools/cli/section_texts.h"

#include "data/sections.h"
#include "platform/profile.h"
#include "texts/interface_codec.h"
#include "texts/section_names.h"
#include "texts/ui_texts.h"

namespace q415v::cli {
namespace {

InterfaceLanguage Language() {
    return ProfileLanguage(ApplicationProfile());
}

std::vector<std::string> CaptionsIn(int selector, InterfaceLanguage language) {
    std::vector<std::string> captions;
    // One caption per field, as many as SectionFieldCount gives for the selector.
    for (std::size_t i = 0; i < SectionFieldCount(selector); ++i) {
        captions.push_back(InterfaceToUtf8(FieldCaption(selector, i, language)));
    }
    return captions;
}

} // namespace

std::string UiTextUtf8(const std::string& key) {
    return InterfaceToUtf8(UiText(Language(), key));
}

std::string SectionName(int selector) {
    return InterfaceToUtf8(q415v::SectionName(selector, Language()));
}

std::vector<std::string> FieldCaptions(int selector) {
    return CaptionsIn(selector, Language());
}

// German-based comes first and Russian second, whatever language the profile names.
std::vector<std::vector<std::string>> FieldCaptionsInEveryLanguage(int selector) {
    return {CaptionsIn(selector, InterfaceLanguage::germanBased),
            CaptionsIn(selector, InterfaceLanguage::russian)};
}

} // namespace q415v::cli
