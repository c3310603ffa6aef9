// Writes the program's icons as PNG files into the folder given on the command line:
// every button icon in its normal, hot and disabled state, the program icon in its sizes and the
// keyboard picture's logo.

#include "resources/icons/icon_artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <iostream>

namespace {

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    if (image.save(dir.filePath(name), "PNG")) {
        return true;
    }
    std::cerr << "cannot write " << dir.filePath(name).toStdString() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: q415v_make_icons OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QGuiApplication app(argc, argv); // the logo's text needs the fonts
    if (!dir.mkpath(QStringLiteral("."))) {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }
    bool ok = true;
    for (const q415v::IconArt& art : q415v::ButtonIcons()) {
        for (const auto state :
             {q415v::IconState::Normal, q415v::IconState::Hot, q415v::IconState::Disabled}) {
            ok = Save(q415v::RenderIcon(art, state), dir, q415v::IconFileName(art, state)) && ok;
        }
    }
    for (const int size : q415v::ProgramIconSizes()) {
        ok = Save(q415v::RenderProgramIcon(size), dir, q415v::ProgramIconFileName(size)) && ok;
    }
    ok = Save(q415v::RenderLogo(), dir, QString::fromLatin1(q415v::kLogoFileName)) && ok;
    return ok ? 0 : 1;
}
