#pragma once

#include "texts/interface_language.h"

#include <string>

namespace q415v {

// Why a file operation failed, for an errno value: the profile's text in the language for the
// common causes (no space, no permission, read-only file system, a directory where a file or
// a folder should be, I/O error), else the system's description. Bytes in the interface
// encoding.
std::string ErrorReasonText(InterfaceLanguage language, int error);

} // namespace q415v
