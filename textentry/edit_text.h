#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace q415v {

// Field bytes in the interface encoding to the text an edit holds, and back. Every line
// break (CR LF, lone CR, lone LF) becomes one line break of the edit, which reads back as
// CR LF. The one byte the encoding has no character for (0x98) is kept as a private-use
// character, so that editing elsewhere in a field never loses it.
QString BytesToEditText(std::string_view bytes);
// Takes the edit's raw text (paragraph separators or "\n" between lines); characters without
// a byte are dropped.
std::string EditTextToBytes(const QString& text);

} // namespace q415v
