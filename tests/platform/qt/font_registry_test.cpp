/*
 * Checks that the device fonts are registered and removed through a FontRegistrar in fixed orders,
 * first with a registrar that logs each call and then with the Qt registrar against real files.
 * The Qt tests read the result back as QFont substitutions of the face names, which must exist
 * only between RegisterDeviceFonts and RemoveDeviceFonts.
 */
#include "platform/qt/font_registry.h"

#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// Logs each call as one line of verb, face and path, so a whole sequence can be compared at once.
class RecordingRegistrar : public FontRegistrar {
public:
    void RegisterFont(const std::string& path, const std::string& face) override {
        calls.push_back("register " + face + " " + path);
    }
    void RemoveFont(const std::string& path, const std::string& face) override {
        calls.push_back("remove " + face + " " + path);
    }
    std::vector<std::string> calls;
};

TEST(DeviceFonts, AreRegisteredAndRemovedInTheirOrders) {
    RecordingRegistrar registrar;
    RegisterDeviceFonts(registrar, "/opt/fonts");
    // The trailing slash here and its absence above must give the same file paths, as the expected
    // list shows; removal runs in its own order, GeCyr first.
    RemoveDeviceFonts(registrar, "/opt/fonts/");
    const std::vector<std::string> expected = {
        "register MorvinRu /opt/fonts/Morvinru.ttf",
        "register MorvinWe /opt/fonts/Morvinwe.ttf",
        "register MorvinGeCyr /opt/fonts/morvingecyr.ttf",
        "remove MorvinGeCyr /opt/fonts/morvingecyr.ttf",
        "remove MorvinRu /opt/fonts/Morvinru.ttf",
        "remove MorvinWe /opt/fonts/Morvinwe.ttf",
    };
    EXPECT_EQ(registrar.calls, expected);
}

TEST(DeviceFonts, TheFaceNamesDrawWithTheFilesWhileRegistered) {
    QtFontRegistrar registrar;
    RegisterDeviceFonts(registrar, Q415V_BUILD_FONT_DIR);
    for (const char* face : {kFaceRu, kFaceWe, kFaceGeCyr}) {
        // Qt keeps substitutions in lower case.
        EXPECT_EQ(QFont::substitutes(face).join(",").toLower().toStdString(), "dejavu sans")
            << face;
    }
    // Removal must drop every substitution that registration added.
    RemoveDeviceFonts(registrar, Q415V_BUILD_FONT_DIR);
    for (const char* face : {kFaceRu, kFaceWe, kFaceGeCyr}) {
        EXPECT_TRUE(QFont::substitutes(face).isEmpty()) << face;
    }
}

TEST(DeviceFonts, MissingFilesAreIgnored) {
    QtFontRegistrar registrar;
    RegisterDeviceFonts(registrar, "/nonexistent");
    EXPECT_TRUE(QFont::substitutes(kFaceGeCyr).isEmpty());
    // Removing after a registration that found no files must not fail either.
    RemoveDeviceFonts(registrar, "/nonexistent");
}

} // namespace
} // namespace q415v
