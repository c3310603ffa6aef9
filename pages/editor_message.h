#pragma once

#include <string>
#include <vector>

namespace q415v {

// A message text with %1, %2 ... filled in from values (bytes in the interface encoding); a
// placeholder without a value stays as it is.
std::string FillInMessage(const std::string& text, const std::vector<std::string>& values);

// A file path as a message shows it: the file system's UTF-8 in the interface encoding.
std::string PathForMessage(const std::string& path);

} // namespace q415v
