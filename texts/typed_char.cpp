#include "texts/typed_char.h"

#include "texts/code_pages.h"

namespace q415v {
namespace {

constexpr char32_t kMultiplication = 0x00D7;
constexpr char32_t kDivision = 0x00F7;

} // namespace

std::optional<unsigned char> TypedCharToByte(char32_t u) {
    if (u == kMultiplication || u == kDivision) {
        return std::nullopt;
    }
    const int byte = WindowsByte(u);
    return byte >= 0 ? std::optional<unsigned char>(static_cast<unsigned char>(byte))
                     : std::nullopt;
}

} // namespace q415v
