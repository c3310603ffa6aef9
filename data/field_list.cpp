#include "data/field_list.h"

#include "data/code_tables.h"

#include <utility>

namespace q415v {

namespace {

// What a copy, which holds no tables, shows as either table.
const std::string& NoTable() {
    static const std::string none;
    return none;
}

} // namespace

FieldList::FieldList() : m_tables(std::make_unique<CodeTables>(ReadCodeTables())) {}

FieldList::FieldList(std::string deviceTable, std::string pcTable)
    : m_tables(
          std::make_unique<CodeTables>(CodeTables{std::move(deviceTable), std::move(pcTable)})) {}

FieldList::FieldList(const FieldList& other) : m_fields(other.m_fields) {}

FieldList::FieldList(FieldList&& other) noexcept : m_fields(std::move(other.m_fields)) {}

FieldList& FieldList::operator=(const FieldList& other) {
    if (this != &other) {
        m_fields = other.m_fields;
    }
    return *this;
}

FieldList& FieldList::operator=(FieldList&& other) noexcept {
    if (this != &other) {
        m_fields = std::move(other.m_fields);
    }
    return *this;
}

FieldList::~FieldList() = default;

const std::string& FieldList::DeviceTable() const {
    return m_tables ? m_tables->device : NoTable();
}

const std::string& FieldList::PcTable() const {
    return m_tables ? m_tables->pc : NoTable();
}

const std::string* FieldList::Field(std::size_t index) const {
    return index < m_fields.size() ? &m_fields[index] : nullptr;
}

std::string* FieldList::Field(std::size_t index) {
    return index < m_fields.size() ? &m_fields[index] : nullptr;
}

} // namespace q415v
