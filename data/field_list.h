#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

struct CodeTables;
class FieldListBuilder;

// A field's new bytes: what FieldList::Change puts at index.
struct FieldChange {
    std::size_t index = 0;
    std::string_view text;
};

// One record: its fields as byte strings, field 0 first, and the two character code tables
// that convert it between device form and PC form.
//
// The fields live in one buffer (the field count, the end of each field, then the bytes of
// all fields back to back), so that a record of a 65,535-record store is one allocation.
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
    ~FieldList();

    std::size_t Count() const { return m_data.empty() ? 0 : Word(0); }
    // The bytes of the field at index; empty when index is not below Count().
    std::string_view Field(std::size_t index) const;
    // Replaces the field at index; a record with fewer fields first gains empty ones up to it.
    void SetField(std::size_t index, std::string_view text) {
        const FieldChange change{index, text};
        Change(std::span(&change, 1));
    }
    // The same for several fields at once, rebuilding the buffer once; the last change of an
    // index wins. The texts may be views of this record's own fields.
    void Change(std::span<const FieldChange> changes);
    void Append(std::string_view field);
    void RemoveAll() { std::string().swap(m_data); }
    // A copy of every field, for a caller that works on them as strings.
    std::vector<std::string> Fields() const;
    void SetFields(const std::vector<std::string>& fields);
    // Takes the fields gathered in built.
    void SetFields(const FieldListBuilder& built);
    // The same fields; the tables are not compared.
    bool SameFields(const FieldList& other) const { return m_data == other.m_data; }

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
    // The 32-bit word at position index of the buffer: 0 is the count, 1 + i the end of field
    // i, counted from the first byte of field 0.
    std::uint32_t Word(std::size_t index) const;
    void SetWord(std::size_t index, std::uint32_t value);
    std::size_t TextStart() const { return (Count() + 1) * sizeof(std::uint32_t); }
    std::size_t Begin(std::size_t index) const { return index == 0 ? 0 : Word(index); }
    // Makes the buffer hold count fields, field i being at(i).
    template <typename At> void Assign(std::size_t count, At at);

    std::string m_data;
    // Only a converting object holds tables: the records of a store (copies) stay one pointer
    // smaller than two empty strings.
    std::unique_ptr<CodeTables> m_tables;
};

// The fields of one record gathered in buffers that keep their capacity, so that a loader of
// many records allocates once per record: for the record's own buffer.
class FieldListBuilder {
public:
    void Clear() {
        m_text.clear();
        m_ends.clear();
    }
    // The bytes of the field being gathered; EndField closes it.
    std::string& Text() { return m_text; }
    void EndField() { m_ends.push_back(static_cast<std::uint32_t>(m_text.size())); }

private:
    friend class FieldList;
    std::string m_text;
    std::vector<std::uint32_t> m_ends;
};

} // namespace q415v
