#include "tools/cli/escape.h"

#include "texts/interface_codec.h"

#include <cstdio>

namespace q415v::cli {
namespace {

// The escape of a byte, or nothing when the byte stands for itself.
std::string_view EscapeOf(unsigned char byte, char (&hex)[5]) {
    switch (byte) {
    case '\\':
        return "\\\\";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F || InterfaceByteToUnicode(byte) == U'\uFFFD') {
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        return hex;
    }
    return {};
}

} // namespace

std::string EscapeField(std::string_view bytes) {
    std::string out;
    std::size_t runStart = 0;
    char hex[5];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view escape = EscapeOf(static_cast<unsigned char>(bytes[i]), hex);
        if (escape.empty()) {
            continue;
        }
        out += InterfaceToUtf8(bytes.substr(runStart, i - runStart));
        out += escape;
        runStart = i + 1;
    }
    out += InterfaceToUtf8(bytes.substr(runStart));
    return out;
}

std::string RecordLine(const FieldList& record) {
    std::string line;
    for (std::size_t i = 0; i < record.Count(); ++i) {
        line += (i > 0 ? "\t" : "") + EscapeField(*record.Field(i));
    }
    return line;
}

} // namespace q415v::cli
