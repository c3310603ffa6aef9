#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q415v {

// The bytes of a quoted-printable value (=XX escapes; a soft line break "=" at a line's end is
// already joined by the reader). A broken escape stays as written.
std::string DecodeQuotedPrintable(std::string_view value);

// The bytes of a base64 value; white space is skipped, anything else outside the alphabet
// makes it unreadable.
std::optional<std::string> DecodeBase64(std::string_view value);

// Decoded bytes as UTF-8 by their CHARSET parameter (empty: UTF-8 when valid, else told by
// the text itself); the encoding used is named in used. Nothing when the bytes are not valid
// in that charset or the charset is unknown.
std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset,
                                         std::string& used);

} // namespace q415v
