#pragma once

#include "data/field_list.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace q415v {

// The records of the loaded section in file order. Nothing sorts it: records are added at the
// end and removed by index, so the order on screen, in memory and in the file stays the same.
class RecordStore {
public:
    std::size_t Count() const { return m_records.size(); }
    // A copy of the record at index (fields only), or nothing when index is out of range.
    std::optional<FieldList> Get(std::size_t index) const;
    void Append(const FieldList& record) { m_records.push_back(record); }
    void Append(FieldList&& record) { m_records.push_back(std::move(record)); }
    // Replaces the fields of the record at index; false when index is out of range.
    bool ReplaceFields(std::size_t index, const FieldList& record);
    // Removes the record at index; the records behind it move up. False when out of range.
    bool RemoveAt(std::size_t index);
    void RemoveAll();
    // Makes room for count records at once, so that a large load does not regrow the array.
    void Reserve(std::size_t count) { m_records.reserve(count); }

    const std::vector<FieldList>& Records() const { return m_records; }

private:
    std::vector<FieldList> m_records;
};

// The records of the section the editor has loaded: the editor page's rules change them and
// the window's record list shows them in place (65,535 records are not copied); the main
// window empties it when it closes.
extern RecordStore g_records;

} // namespace q415v
