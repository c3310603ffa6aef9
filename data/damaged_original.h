#pragma once

#include <string>

namespace q415v {

// A section file that loaded as damaged holds bytes the editor could not read; saving over it
// would lose them. So before the first save over such a file the editor keeps the original
// beside it: a copy named path + ".damaged", or ".damaged.1", ".damaged.2", ... when that name
// is taken, for a copy kept earlier is never replaced. The copy is written in full before it
// takes its name. True when the copy is kept (its name in *keptPath when given) or when there
// is no file at path any more, so nothing can be lost (*keptPath empty); false otherwise, with
// errno telling why, and then the file must not be saved over.
bool KeepDamagedOriginal(const std::string& path, std::string* keptPath = nullptr);

// The name of kept copy number index of path: path.damaged for 0, path.damaged.<index> after.
std::string DamagedCopyPath(const std::string& path, int index);

} // namespace q415v
