/*
 * Converts between interface-encoded bytes and QString by way of UTF-8 through the interface
 * codec.
 */
#include "platform/qt/qt_text.h"

#include "texts/interface_codec.h"

namespace q415v {

QString ToQString(std::string_view bytes) {
    return QString::fromStdString(InterfaceToUtf8(bytes));
}

std::string FromQString(const QString& text) {
    return Utf8ToInterface(text.toStdString());
}

} // namespace q415v
