/*
 * Turns an errno value into a failure reason for messages: a profile text for the listed causes,
 * else the system description re-encoded for the interface.
 */
#include "texts/error_reasons.h"

#include "texts/interface_codec.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace q415v {
namespace {

// Several values share one key, so a full disk and an exceeded quota read alike.
constexpr std::pair<int, const char*> kReasons[] = {
    {ENOSPC, text_key::kNoSpace},           {EDQUOT, text_key::kNoSpace},
    {EACCES, text_key::kNoPermission},      {EPERM, text_key::kNoPermission},
    {EROFS, text_key::kReadOnlyFileSystem}, {ENOTDIR, text_key::kNotADirectory},
    {EISDIR, text_key::kIsADirectory},      {EIO, text_key::kInputOutputError},
};

} // namespace

std::string ErrorReasonText(InterfaceLanguage language, int error) {
    for (const auto& [value, key] : kReasons) {
        if (value == error) {
            return UiText(language, key);
        }
    }
    // The system description is read as UTF-8; characters the interface encoding lacks are
    // dropped.
    return Utf8ToInterface(std::strerror(error));
}

} // namespace q415v
