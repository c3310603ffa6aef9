#include "tools/cli/escape.h"

#include "texts/interface_codec.h"

#include <cstdio>
#include <cstring>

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

// The escapes of EscapeField and RecordLine; the table is built on first use.
const FieldEscaper& SharedEscaper() {
    static const FieldEscaper escaper;
    return escaper;
}

} // namespace

FieldEscaper::FieldEscaper() {
    for (unsigned byte = 0; byte < m_texts.size(); ++byte) {
        char hex[5];
        std::string_view escape = EscapeOf(static_cast<unsigned char>(byte), hex);
        const char plain = static_cast<char>(byte);
        // The encoding maps each byte on its own, so a byte's UTF-8 is that of any run.
        const std::string utf8 = escape.empty() ? InterfaceToUtf8({&plain, 1}) : std::string();
        const std::string_view text = escape.empty() ? std::string_view(utf8) : escape;
        ByteText& entry = m_texts[byte];
        entry.size = static_cast<unsigned char>(text.copy(entry.bytes.data(), entry.bytes.size()));
    }
}

void FieldEscaper::AppendField(std::string_view bytes, std::string& out) const {
    // Room for the longest text of every byte; each byte's four are copied whole and the
    // position moves by its own size, so the loop has no branch.
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * kMaxByteText);
    char* to = out.data() + start;
    for (char c : bytes) {
        const ByteText& text = m_texts[static_cast<unsigned char>(c)];
        std::memcpy(to, text.bytes.data(), kMaxByteText);
        to += text.size;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void FieldEscaper::AppendLine(const FieldList& record, std::string& out) const {
    for (std::size_t i = 0; i < record.Count(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        AppendField(record.Field(i), out);
    }
    out += '\n';
}

std::string EscapeField(std::string_view bytes) {
    std::string out;
    SharedEscaper().AppendField(bytes, out);
    return out;
}

std::string RecordLine(const FieldList& record) {
    std::string line;
    SharedEscaper().AppendLine(record, line);
    line.pop_back(); // the line end
    return line;
}

} // namespace q415v::cli
