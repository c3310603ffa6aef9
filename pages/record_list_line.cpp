#include "pages/record_list_line.h"

#include <algorithm>

namespace q415v {

std::string RecordListLine(const FieldList& record, int displayField) {
    const std::string* field =
        displayField < 0 ? nullptr : record.Field(static_cast<std::size_t>(displayField));
    if (field == nullptr) {
        return {};
    }
    std::string line = *field;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

} // namespace q415v
