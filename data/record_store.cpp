/*
 * Implements RecordStore's index-checked access over its vector and defines the shared g_records
 * store. Get, ReplaceFields and RemoveAt report an out-of-range index by returning nullopt or
 * false, and in that case leave the vector untouched.
 */
#include "data/record_store.h"

namespace q415v {

RecordStore g_records;

std::optional<FieldList> RecordStore::Get(std::size_t index) const {
    if (index >= m_records.size()) {
        return std::nullopt;
    }
    return m_records[index];
}

bool RecordStore::ReplaceFields(std::size_t index, const FieldList& record) {
    if (index >= m_records.size()) {
        return false;
    }
    m_records[index] = record;
    return true;
}

bool RecordStore::RemoveAt(std::size_t index) {
    if (index >= m_records.size()) {
        return false;
    }
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void RecordStore::RemoveAll() {
    // Release the storage too, so that an emptied store holds no memory.
    std::vector<FieldList>().swap(m_records);
}

} // namespace q415v
