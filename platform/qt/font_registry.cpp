/*
 * Registers the three device font files through a FontRegistrar and removes them again.
 * QtFontRegistrar loads each file as a Qt application font and keeps its id by face name. It also
 * maps the face name to the loaded family as a font substitution. Removal drops the substitution
 * and unloads the file by that id.
 */
#include "platform/qt/font_registry.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace q415v {
namespace {

struct DeviceFont {
    const char* file;
    const char* face;
};

// The file names differ in case; they are spelt exactly as installed.
constexpr DeviceFont kRu{"Morvinru.ttf", kFaceRu};
constexpr DeviceFont kWe{"Morvinwe.ttf", kFaceWe};
constexpr DeviceFont kGeCyr{"morvingecyr.ttf", kFaceGeCyr};

constexpr std::array<DeviceFont, 3> kRegisterOrder{kRu, kWe, kGeCyr};
constexpr std::array<DeviceFont, 3> kRemoveOrder{kGeCyr, kRu, kWe};

// Adds a slash only when the directory lacks one: "fonts" and "fonts/" both give
// "fonts/Morvinru.ttf", and an empty directory gives the bare file name.
std::string FontPath(const std::string& fontDir, const char* file) {
    if (fontDir.empty() || fontDir.back() == '/') {
        return fontDir + file;
    }
    return fontDir + "/" + file;
}

} // namespace

void QtFontRegistrar::RegisterFont(const std::string& path, const std::string& face) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    // A file that fails to load leaves no id and no substitution behind.
    if (id < 0) {
        return;
    }
    m_fontIds[face] = id;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) {
        QFont::insertSubstitution(QString::fromStdString(face), families.front());
    }
}

void QtFontRegistrar::RemoveFont(const std::string& /*path*/, const std::string& face) {
    // The substitution is dropped even for a face whose file never loaded.
    QFont::removeSubstitutions(QString::fromStdString(face));
    const auto found = m_fontIds.find(face);
    if (found == m_fontIds.end()) {
        return;
    }
    QFontDatabase::removeApplicationFont(found->second);
    m_fontIds.erase(found);
}

void RegisterDeviceFonts(FontRegistrar& registrar, const std::string& fontDir) {
    for (const DeviceFont& font : kRegisterOrder) {
        registrar.RegisterFont(FontPath(fontDir, font.file), font.face);
    }
}

void RemoveDeviceFonts(FontRegistrar& registrar, const std::string& fontDir) {
    for (const DeviceFont& font : kRemoveOrder) {
        registrar.RemoveFont(FontPath(fontDir, font.file), font.face);
    }
}

} // namespace q415v
