#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q415v {

enum class TextEncoding { utf8, windows1251, windows1252, utf16le, utf16be, utf32le, utf32be };

// The encoding a name gives ("utf-8", "windows-1251", "cp1251", "windows-1252", "cp1252",
// any case), or nothing.
std::optional<TextEncoding> ParseEncodingName(std::string_view name);

// The encoding of a file from elsewhere: UTF-16 or UTF-32 by a byte order mark, UTF-8 when the
// bytes are valid UTF-8, else Windows-1251 when its letters beyond ASCII mostly stand next to
// each other (Cyrillic words), else Windows-1252 (an umlaut or accent among Latin letters).
TextEncoding DetectEncoding(std::string_view bytes);

// The text as UTF-8 without a byte order mark; nothing when it is not valid in the encoding.
std::optional<std::string> DecodeToUtf8(std::string_view bytes, TextEncoding encoding);
// The same for bytes the caller no longer needs: UTF-8 is kept in place, not copied (a large
// import file is held once).
std::optional<std::string> DecodeToUtf8(std::string&& bytes, TextEncoding encoding);

const char* EncodingName(TextEncoding encoding);

} // namespace q415v
