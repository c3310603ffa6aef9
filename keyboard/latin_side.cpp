#include "keyboard/latin_side.h"

namespace q415v {

int g_latinSide = 0;

} // namespace q415v
