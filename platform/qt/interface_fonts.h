#pragma once

class QFont;

namespace q415v {

// The fonts every window sets on its controls: face MorvinGeCyr, 11 pixels high, normal
// weight; the bold one only for the main window's title line. They exist from the start-up's
// font step until shut-down; windows made outside a run fall back to the application font.
extern QFont* g_interfaceFont;
extern QFont* g_interfaceBoldFont;

void CreateInterfaceFonts();
void DeleteInterfaceFonts();

// *g_interfaceFont, or the application font while it does not exist.
QFont InterfaceFont();
QFont InterfaceBoldFont();

} // namespace q415v
