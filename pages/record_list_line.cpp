#include "pages/record_list_line.h"

#include <algorithm>

namespace q415v {

std::string RecordListLine(const FieldList& record, int displayField) {
    // A record without that field shows an empty line.
    std::string line(displayField < 0 ? std::string_view()
                                      : record.Field(static_cast<std::size_t>(displayField)));
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

} // namespace q415v
