#pragma once

#include <map>
#include <string>

namespace q415v {

// Makes a font file usable under a face name for the time of the run, and undoes it.
class FontRegistrar {
public:
    virtual ~FontRegistrar() = default;
    // Failures are not reported: the program runs on with the fonts the system has.
    virtual void RegisterFont(const std::string& path, const std::string& face) = 0;
    virtual void RemoveFont(const std::string& path, const std::string& face) = 0;
};

// Qt's application fonts: the file is loaded and the face name becomes a substitute for the
// family the file holds, so that text drawn in the face name uses that file.
class QtFontRegistrar : public FontRegistrar {
public:
    void RegisterFont(const std::string& path, const std::string& face) override;
    void RemoveFont(const std::string& path, const std::string& face) override;

private:
    std::map<std::string, int> m_fontIds; // by face name
};

// The device fonts' face names.
inline constexpr char kFaceRu[] = "MorvinRu";
inline constexpr char kFaceWe[] = "MorvinWe";
inline constexpr char kFaceGeCyr[] = "MorvinGeCyr";

// Registers Morvinru.ttf, Morvinwe.ttf and morvingecyr.ttf from fontDir under MorvinRu,
// MorvinWe and MorvinGeCyr, in that order.
void RegisterDeviceFonts(FontRegistrar& registrar, const std::string& fontDir);
// Removes them in the order MorvinGeCyr, MorvinRu, MorvinWe.
void RemoveDeviceFonts(FontRegistrar& registrar, const std::string& fontDir);

} // namespace q415v
