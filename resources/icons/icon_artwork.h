#pragma once

#include <QImage>
#include <QString>
#include <vector>

class QPainter;

namespace q415v {

// The program's own button icons, drawn with QPainter on a 32 x 32 grid so that the artwork is
// kept as code and the committed PNG files can always be made again from it.

enum class IconState { Normal, Hot, Disabled };

// Colours a drawing uses; the hot state lights them up.
struct IconInk {
    bool hot = false;
    QColor Accent(const QColor& base) const { return hot ? base.lighter(130) : base; }
};

struct IconArt {
    const char* name;                                    // file stem, e.g. "save"
    void (*draw)(QPainter& painter, const IconInk& ink); // draws on the 32 x 32 grid
};

// Every button icon, in a fixed order.
const std::vector<IconArt>& ButtonIcons();

// The icon in one state at size x size pixels (32 for the buttons).
QImage RenderIcon(const IconArt& art, IconState state, int size = 32);

// "save_normal.png", "save_hot.png", "save_disabled.png".
QString IconFileName(const IconArt& art, IconState state);

// The program's window icon at size x size pixels, and the sizes that are shipped.
QImage RenderProgramIcon(int size);
const std::vector<int>& ProgramIconSizes();
QString ProgramIconFileName(int size); // "program_32.png"

// The logo the keyboard picture shows in place of a keyboard, 201 x 70, and its file. Its text
// needs a QGuiApplication for the fonts.
QImage RenderLogo();
inline constexpr char kLogoFileName[] = "logo.png";

} // namespace q415v
