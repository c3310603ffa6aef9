#include "exchange/csv.h"

namespace q415v {
namespace {

void AppendField(std::string& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c == '"' ? "\"\"" : c == '\n' ? "\r\n" : std::string(1, c);
    }
    out += '"';
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += i > 0 ? "," : "";
        AppendField(out, fields[i]);
    }
    out += "\r\n";
}

// Splits the text into rows of fields, each with the line it starts on.
bool SplitRows(std::string_view text, std::vector<ImportedRecord>& rows) {
    std::size_t line = 1;
    bool quoted = false;
    bool rowOpen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!rowOpen) {
            rows.push_back({line, {""}, {}});
            rowOpen = true;
        }
        std::string& field = rows.back().fields.back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c != '\r') {
                field += c;
                line += c == '\n' ? 1 : 0;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().fields.emplace_back();
        } else if (c == '\n') {
            rowOpen = false;
            ++line;
        } else if (c != '\r') {
            field += c;
        }
    }
    return !quoted;
}

} // namespace

std::string WriteCsv(const std::vector<ExchangeFields>& records,
                     const std::vector<std::string>& captions) {
    std::string out;
    AppendRow(out, captions);
    for (const ExchangeFields& fields : records) {
        AppendRow(out, fields);
    }
    return out;
}

bool ReadCsv(std::string_view utf8, std::size_t n, std::vector<ImportedRecord>& records) {
    std::vector<ImportedRecord> rows;
    if (!SplitRows(utf8, rows)) {
        return false;
    }
    for (std::size_t r = 1; r < rows.size(); ++r) { // row 0 is the header
        ImportedRecord& row = rows[r];
        for (std::size_t i = n; i < row.fields.size(); ++i) {
            if (!row.fields[i].empty()) {
                row.notes.push_back("column " + std::to_string(i + 1) + " \"" + row.fields[i] +
                                    "\" not kept: the section has " + std::to_string(n) +
                                    " fields");
            }
        }
        row.fields.resize(n);
        records.push_back(std::move(row));
    }
    return true;
}

} // namespace q415v
