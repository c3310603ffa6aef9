/*
 * Gives a section's field captions in UTF-8: fixed English pairs for selectors 10 and 11,
 * otherwise texts read from the profile section of the interface language.
 */
#include "tools/cli/field_captions.h"

#include "data/sections.h"
#include "platform/profile.h"
#include "texts/interface_codec.h"

namespace q415v::cli {

std::vector<std::string> FieldCaptions(int selector) {
    const std::size_t n = SectionFieldCount(selector);
    if (selector == 10 || selector == 11) {
        return {selector == 10 ? "German headword" : "Russian headword",
                selector == 10 ? "Russian translation" : "German translation"};
    }
    const Profile& profile = ApplicationProfile();
    // Only language 1 picks the "russian" section; 0 and every other value read "germanbased", and
    // a missing key yields "error".
    const std::string language =
        profile.ReadInt("interface", "language", 0) == 1 ? "russian" : "germanbased";
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < n; ++i) {
        captions.push_back(
            InterfaceToUtf8(profile.ReadString(language, FieldCaptionKey(selector, i), "error")));
    }
    return captions;
}

} // namespace q415v::cli
