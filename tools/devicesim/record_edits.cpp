/*
 * Turns command-line edit options into RecordEdit values and applies a list of them to a section's
 * records. ParseRecordEdit splits an option's value into a record number and '|'-separated fields.
 * ApplyRecordEdits encodes each added or changed record through AppendRecord and edits a copy of
 * the payloads. It stores that copy back only when every edit succeeded.
 */
#include "tools/devicesim/record_edits.h"

#include "data/section_file.h"
#include "data/sections.h"

#include <cstdlib>

namespace q415v {
namespace {

// Always yields at least one field: "" gives one empty field, and "a||b" gives "a", "" and "b".
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

// The whole text must be consumed, so "3x" and "" fail; 0 or a count above kMaxRecordCount is out
// of range.
bool ParseRecordNumber(const std::string& text, std::size_t& record) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value == 0 || value > kMaxRecordCount) {
        return false;
    }
    record = value;
    return true;
}

// The payload of a record of the section: what follows its length byte.
bool MakePayload(const std::vector<std::string>& fields, int fileSectionCode, RecordBytes& out) {
    std::string bytes;
    if (AppendRecord(bytes, fields, SectionFieldCount(fileSectionCode + 1)) != RecordFit::ok) {
        return false;
    }
    // Drops the first byte AppendRecord wrote, the record's length byte.
    out.assign(bytes.begin() + 1, bytes.end());
    return true;
}

} // namespace

bool ParseRecordEdit(const std::string& option, const std::string& value, RecordEdit& edit) {
    if (option == "add") {
        edit = {RecordEditKind::add, 0, SplitFields(value)};
        return true;
    }
    if (option == "delete") {
        edit = {RecordEditKind::remove, 0, {}};
        return ParseRecordNumber(value, edit.record);
    }
    const std::size_t colon = value.find(':');
    if (option != "change" || colon == std::string::npos) {
        return false;
    }
    // Splits at the first colon only, so "2:a:b|c" is record 2 with the fields "a:b" and "c".
    edit = {RecordEditKind::change, 0, SplitFields(value.substr(colon + 1))};
    return ParseRecordNumber(value.substr(0, colon), edit.record);
}

bool ApplyRecordEdits(const std::vector<RecordEdit>& edits, SectionRecords& records,
                      std::string& error) {
    std::vector<RecordBytes> payloads = records.payloads;
    for (const RecordEdit& edit : edits) {
        // Checked against the count left by earlier edits: deleting record 3 twice from three
        // records fails on the second delete, as only two records remain.
        if (edit.kind != RecordEditKind::add && edit.record > payloads.size()) {
            error = "there is no record " + std::to_string(edit.record) + " to edit";
            return false;
        }
        RecordBytes payload;
        if (edit.kind != RecordEditKind::remove &&
            !MakePayload(edit.fields, records.fileSectionCode, payload)) {
            error = "a record to add or change does not fit 255 bytes";
            return false;
        }
        if (edit.kind == RecordEditKind::add) {
            payloads.push_back(std::move(payload));
        } else if (edit.kind == RecordEditKind::change) {
            payloads[edit.record - 1] = std::move(payload);
        } else {
            payloads.erase(payloads.begin() + static_cast<long>(edit.record - 1));
        }
    }
    records.payloads = std::move(payloads);
    return true;
}

} // namespace q415v
