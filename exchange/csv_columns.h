#pragma once

#include <string>
#include <vector>

namespace q415v {

// What a column of a CSV header row holds, for one section. Columns are known by the
// section's field captions (in every interface language given) and, for the telephone books,
// by the headers that address books of common programs write (Outlook, Google, Thunderbird,
// in English and German): "First Name", "Vorname", "Business Phone", "Mobiltelefon", …
// Several columns may build one field: name parts are joined by spaces and address parts by
// commas; of several numbers for one field the best fitting is kept, the others are reported.
struct ColumnUse {
    int field = -1;      // the field it fills, -1 when none
    int group = 0;       // the columns of one field and group are joined into one value
    int rank = 0;        // of the groups of a field the lowest rank with a value wins
    int order = 0;       // place of the part in its group's value
    bool silent = false; // a known column without a field that is not worth a report
};

// The use of every column of the header; known counts the columns that are known.
std::vector<ColumnUse> MapColumns(const std::vector<std::string>& header, int selector,
                                  const std::vector<std::vector<std::string>>& captionSets,
                                  std::size_t& known);

// Case folded for comparing headers: ASCII, German and Cyrillic letters in lower case,
// spaces around trimmed.
std::string FoldHeader(const std::string& utf8);

} // namespace q415v
