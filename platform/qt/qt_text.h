#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace q415v {

// Texts are bytes in the interface encoding inside the program; they become Unicode only at
// a widget, through these two.
QString ToQString(std::string_view bytes);
// Characters the interface encoding lacks are dropped.
std::string FromQString(const QString& text);

} // namespace q415v
