#include "texts/typed_char.h"

#include "texts/code_pages.h"

namespace q415v {
namespace {

constexpr char32_t kMultiplication = 0x00D7;
constexpr char32_t kDivision = 0x00F7;
constexpr char32_t kCapitalSharpS = 0x1E9E;
constexpr unsigned char kSharpS = 0xDF;

} // namespace

std::optional<unsigned char> TypedCharToByte(char32_t u) {
    if (u == kMultiplication || u == kDivision) {
        return std::nullopt;
    }
    // The German layout's Caps Lock gives capital sharp s, which has no byte; the device's ß
    // serves as capital too, as it does in the key tables.
    if (u == kCapitalSharpS) {
        return kSharpS;
    }
    const int byte = WindowsByte(u);
    return byte >= 0 ? std::optional<unsigned char>(static_cast<unsigned char>(byte))
                     : std::nullopt;
}

} // namespace q415v
