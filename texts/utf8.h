#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q415v {

// The code points of strictly valid UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace q415v
