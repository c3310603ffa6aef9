/*
 * Keeps a record's fields in one byte string: a 32-bit count, the end of each field counted from
 * the first text byte, then the field bytes back to back. Every change goes through Assign, which
 * builds a whole new buffer from a function giving field i. Because of that, a change may read
 * from the fields it replaces. Copy and move pass on the buffer alone, so only an object built by
 * one of the table-taking constructors has tables.
 */
#include "data/field_list.h"

#include "data/code_tables.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace q415v {

namespace {

// What a copy, which holds no tables, shows as either table.
const std::string& NoTable() {
    // A static gives the accessors a reference that stays valid after the call returns.
    static const std::string none;
    return none;
}

constexpr std::size_t kWord = sizeof(std::uint32_t);

void PutWord(char* at, std::uint32_t value) {
    std::memcpy(at, &value, kWord);
}

void AppendWord(std::string& out, std::uint32_t value) {
    char bytes[kWord];
    PutWord(bytes, value);
    out.append(bytes, kWord);
}

} // namespace

FieldList::FieldList() : m_tables(std::make_unique<CodeTables>(ReadCodeTables())) {}

FieldList::FieldList(std::string deviceTable, std::string pcTable)
    : m_tables(
          std::make_unique<CodeTables>(CodeTables{std::move(deviceTable), std::move(pcTable)})) {}

// m_tables stays null, so the copy's tables read as empty.
FieldList::FieldList(const FieldList& other) : m_data(other.m_data) {}

FieldList::FieldList(FieldList&& other) noexcept : m_data(std::move(other.m_data)) {}

// Only the buffer changes hands, so the target keeps its own tables and the source keeps its own.
FieldList& FieldList::operator=(const FieldList& other) {
    if (this != &other) {
        m_data = other.m_data;
    }
    return *this;
}

FieldList& FieldList::operator=(FieldList&& other) noexcept {
    if (this != &other) {
        m_data = std::move(other.m_data);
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

std::uint32_t FieldList::Word(std::size_t index) const {
    std::uint32_t value = 0;
    // memcpy reads a word at any byte position, so the buffer needs no alignment.
    std::memcpy(&value, m_data.data() + index * kWord, kWord);
    return value;
}

void FieldList::SetWord(std::size_t index, std::uint32_t value) {
    PutWord(m_data.data() + index * kWord, value);
}

std::string_view FieldList::Field(std::size_t index) const {
    if (index >= Count()) {
        return {};
    }
    const std::size_t begin = Begin(index);
    // For fields "ab" and "c" the words are 2, 2, 3 and the text is "abc". Field(1) starts at
    // Word(1) = 2 and ends at Word(2) = 3, which reads 1 byte at 12 + 2.
    return std::string_view(m_data).substr(TextStart() + begin, Word(index + 1) - begin);
}

template <typename At> void FieldList::Assign(std::size_t count, At at) {
    if (count == 0) {
        // No buffer at all, so that equal fields always mean equal buffers.
        RemoveAll();
        return;
    }
    // One word for the count and one for each field's end, plus the total text size.
    std::size_t size = (count + 1) * kWord;
    for (std::size_t i = 0; i < count; ++i) {
        size += std::string_view(at(i)).size();
    }
    // Built apart, since at may read from the buffer it replaces; one allocation of the final
    // size, filled by appending.
    std::string data;
    data.reserve(size);
    AppendWord(data, static_cast<std::uint32_t>(count));
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        end += static_cast<std::uint32_t>(std::string_view(at(i)).size());
        AppendWord(data, end);
    }
    for (std::size_t i = 0; i < count; ++i) {
        data.append(at(i));
    }
    m_data = std::move(data);
}

void FieldList::Change(std::span<const FieldChange> changes) {
    std::size_t count = Count();
    for (const FieldChange& change : changes) {
        // An index beyond the end raises the count, and the fields in between read as empty
        // through Field.
        count = std::max(count, change.index + 1);
    }
    Assign(count, [&](std::size_t i) {
        // Searching from the back lets the last change of an index win.
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            if (change->index == i) {
                return change->text;
            }
        }
        // Field reads the old buffer, which stays in place until Assign moves the new one in.
        return Field(i);
    });
}

void FieldList::Append(std::string_view field) {
    const std::size_t count = Count();
    Assign(count + 1, [&](std::size_t i) { return i == count ? field : Field(i); });
}

std::vector<std::string> FieldList::Fields() const {
    std::vector<std::string> fields;
    fields.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) {
        fields.emplace_back(Field(i));
    }
    return fields;
}

void FieldList::SetFields(const std::vector<std::string>& fields) {
    Assign(fields.size(), [&](std::size_t i) { return std::string_view(fields[i]); });
}

void FieldList::SetFields(const FieldListBuilder& built) {
    const std::string_view text = built.m_text;
    Assign(built.m_ends.size(), [&](std::size_t i) {
        // The builder's ends are cumulative, so field i runs from the previous end to its own.
        const std::uint32_t begin = i == 0 ? 0 : built.m_ends[i - 1];
        return text.substr(begin, built.m_ends[i] - begin);
    });
}

} // namespace q415v
