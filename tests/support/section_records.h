#pragma once

#include <string>
#include <vector>

namespace q415v::test {

// A section's records as their fields, in store order.
using Records = std::vector<std::vector<std::string>>;

// Writes records as the section file of selector in the data directory (PC form in, device
// form on disk, dates in the user's locale), as the editor's save would.
void WriteSectionRecords(int selector, const Records& records);
// Reads the section file of selector back in PC form; expects a whole file.
Records ReadSectionRecords(int selector);

} // namespace q415v::test
