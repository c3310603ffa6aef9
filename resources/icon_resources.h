#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace q415v {

// Registers the icons compiled into the q415v_resources library with Qt's resource system.
// A static library's resources are not registered by themselves: call this once at start-up.
// Files: ":/icons/<name>_<normal|hot|disabled>.png", ":/icons/program_<size>.png", and the
// same images under the program's icon numbers as ":/icons/id/<number>.png", and the keyboard
// picture's logo ":/icons/logo.png".
void InitIconResources();

// One of those icons by its resource path, from the pixels decoded at build time (decoding the
// PNG files at every start cost more than the rest of the button bar); a null image for a path
// that names no icon.
QImage IconImage(const QString& path);
QPixmap IconPixmap(const QString& path);
// The icon under a program icon number, ":/icons/id/<number>.png".
QPixmap NumberedIconPixmap(int number);
// The icon ":/icons/<name>.png".
QPixmap NamedIconPixmap(const char* name);

// The program's own icon number.
inline constexpr int kProgramIconNumber = 10;

// The logo, drawn ahead (its text alone would load two more sizes of a font at every start).
QImage LogoImage();

} // namespace q415v
