#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace q415v {

struct CodeTables;

// One record: its fields as byte strings, field 0 first, and the two character code tables
// that convert it between device form and PC form.
//
// Only a default-constructed FieldList reads the tables (from the profile). Copies and
// assignments carry the fields alone: a copy has empty tables and an assignment keeps the
// target's tables. So a converting caller works on a default-constructed local object that it
// fills by assignment, while the records of the store stay small.
class FieldList {
public:
    FieldList();
    FieldList(std::string deviceTable, std::string pcTable);
    FieldList(const FieldList& other);
    FieldList(FieldList&& other) noexcept;
    FieldList& operator=(const FieldList& other);
    FieldList& operator=(FieldList&& other) noexcept;
    virtual ~FieldList();

    std::size_t Count() const { return m_fields.size(); }
    // The field at index, or nullptr when index is not below Count().
    const std::string* Field(std::size_t index) const;
    std::string* Field(std::size_t index);
    void Append(std::string field) { m_fields.push_back(std::move(field)); }
    void RemoveAll() { m_fields.clear(); }
    const std::vector<std::string>& Fields() const { return m_fields; }
    void SetFields(std::vector<std::string> fields) { m_fields = std::move(fields); }

    const std::string& DeviceTable() const;
    const std::string& PcTable() const;

    // One-character lookups through the tables; the first matching position wins and a
    // character in neither table stays as it is.
    void DeviceCharToPc(char& c) const;
    void PcCharToDevice(char& c) const;

    // Convert the text fields among fields 0..n-1 of a record of the section; date and time
    // fields are left alone. Stop at the first field the record lacks. A line break is a lone
    // CR on the device and CR LF on the PC: each CR (after the table lookup) gains an LF on the
    // way to the PC, and the LF right after each CR is dropped on the way to the device. Any
    // other LF byte stays, so that ToDeviceText gives back the bytes ToPcText was given.
    void ToPcText(int selector, std::size_t n);
    void ToDeviceText(int selector, std::size_t n);

private:
    std::vector<std::string> m_fields;
    // Only a converting object holds tables: the records of a store (copies) stay one pointer
    // smaller than two empty strings.
    std::unique_ptr<CodeTables> m_tables;
};

} // namespace q415v
