/*
 * Holds the two interface fonts on the heap behind global pointers. CreateInterfaceFonts replaces
 * any existing pair, and DeleteInterfaceFonts frees them and sets the pointers to null. The
 * accessors return a copy, or the application font while no font exists.
 */
#include "platform/qt/interface_fonts.h"

#include "platform/qt/font_registry.h"

#include <QApplication>
#include <QFont>

namespace q415v {

QFont* g_interfaceFont = nullptr;
QFont* g_interfaceBoldFont = nullptr;

namespace {

QFont* MakeFont(QFont::Weight weight) {
    auto* font = new QFont(QString::fromLatin1(kFaceGeCyr));
    font->setPixelSize(11);
    font->setWeight(weight);
    return font;
}

} // namespace

void CreateInterfaceFonts() {
    // Deleting first keeps a second call from leaking the earlier pair.
    DeleteInterfaceFonts();
    g_interfaceFont = MakeFont(QFont::Normal);
    g_interfaceBoldFont = MakeFont(QFont::Bold);
}

void DeleteInterfaceFonts() {
    delete g_interfaceFont;
    delete g_interfaceBoldFont;
    g_interfaceFont = nullptr;
    g_interfaceBoldFont = nullptr;
}

QFont InterfaceFont() {
    return g_interfaceFont ? *g_interfaceFont : QApplication::font();
}

QFont InterfaceBoldFont() {
    if (g_interfaceBoldFont) {
        return *g_interfaceBoldFont;
    }
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

} // namespace q415v
