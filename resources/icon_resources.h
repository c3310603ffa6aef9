#pragma once

namespace q415v {

// Registers the icons compiled into the q415v_resources library with Qt's resource system.
// A static library's resources are not registered by themselves: call this once at start-up.
// Files: ":/icons/<name>_<normal|hot|disabled>.png", ":/icons/program_<size>.png", and the
// same images under the program's icon numbers as ":/icons/id/<number>.png".
void InitIconResources();

} // namespace q415v
