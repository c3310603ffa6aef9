/*
 * Converts field bytes to edit text and back, one byte to one character through the interface
 * codec. Line breaks are normalised: a CR LF, a lone CR or a lone LF each become one newline, and
 * each newline or paragraph separator reads back as CR LF.
 */
#include "textentry/edit_text.h"

#include "texts/interface_codec.h"

namespace q415v {
namespace {

constexpr unsigned char kUnmappedByte = 0x98;
constexpr char16_t kUnmappedStandIn = 0xF898;

} // namespace

QString BytesToEditText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' || byte == '\n') {
            // Skipping the LF of a CR LF pair keeps it from adding a second break: "a\r\nb" gives
            // "a\nb", while "a\n\rb" gives two breaks.
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            text += QLatin1Char('\n');
        } else if (byte == kUnmappedByte) {
            text += QChar(kUnmappedStandIn);
        } else {
            text += QChar(static_cast<char16_t>(InterfaceByteToUnicode(byte)));
        }
    }
    return text;
}

std::string EditTextToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QLatin1Char('\n')) {
            bytes += "\r\n";
        } else if (ch.unicode() == kUnmappedStandIn) {
            bytes += static_cast<char>(kUnmappedByte);
        } else if (const int byte = UnicodeToInterfaceByte(ch.unicode()); byte >= 0) {
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

} // namespace q415v
