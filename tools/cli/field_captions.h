#pragma once

#include <string>
#include <vector>

namespace q415v::cli {

// The field captions of a section in UTF-8, in the interface language of the profile
// ("language" 0 German-based, 1 Russian); the user dictionaries, whose captions the program
// window holds, get plain English ones here.
std::vector<std::string> FieldCaptions(int selector);

} // namespace q415v::cli
