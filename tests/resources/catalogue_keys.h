#pragma once

#include <string>
#include <vector>

namespace q415v::test {

// Every UI text key the program looks up, field captions included.
const std::vector<std::string>& CatalogueKeys();

// Number of fields of the sections 1 to 9, whose captions are texts "300" to "384".
const std::vector<int>& CaptionedSectionFieldCounts();

// "300" + 10 * (section - 1) + field, for section 1 to 9.
std::string FieldCaptionKey(int section, int field);

} // namespace q415v::test
