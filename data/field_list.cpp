#include "data/field_list.h"

#include "data/code_tables.h"

#include <utility>

namespace q415v {

FieldList::FieldList() {
    CodeTables tables = ReadCodeTables();
    m_deviceTable = std::move(tables.device);
    m_pcTable = std::move(tables.pc);
}

FieldList::FieldList(std::string deviceTable, std::string pcTable)
    : m_deviceTable(std::move(deviceTable)), m_pcTable(std::move(pcTable)) {}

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

const std::string* FieldList::Field(std::size_t index) const {
    return index < m_fields.size() ? &m_fields[index] : nullptr;
}

std::string* FieldList::Field(std::size_t index) {
    return index < m_fields.size() ? &m_fields[index] : nullptr;
}

} // namespace q415v
