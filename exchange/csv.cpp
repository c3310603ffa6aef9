/*
 * Writes records as comma-separated rows and reads CSV text back into records of a section.
 * ReadCsv guesses the separator from the first row and uses CsvRows to split the text into rows,
 * the first of which is the header. MapColumns then says which field each header column fills.
 * With enough known headers, every later row goes through ByHeader, which joins the columns of one
 * group and keeps the best-ranked group per field. Otherwise ByPosition cuts or pads the row to
 * the section's field count. Every value left out is described in the row's notes, and each
 * finished row is passed to the sink.
 */
#include "exchange/csv.h"

#include "data/sections.h"
#include "exchange/csv_columns.h"

#include <algorithm>
#include <map>

namespace q415v {
namespace {

// Only a field holding a separator, a quote or a line break is quoted, so plain values are written
// as they are. Inside quotes a quote is doubled and each LF becomes CRLF, so a"b is written as
// "a""b".
void AppendField(std::string& out, const std::string& field) {
    if (field.find_first_of(",;\t\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c == '"' ? "\"\"" : c == '\n' ? "\r\n" : std::string(1, c);
    }
    out += '"';
}

// The separator of the first row: the most frequent of comma, semicolon and TAB outside
// quotes (a comma on a tie or when there is none).
char DetectSeparator(std::string_view text) {
    // std::map's operator[] gives 0 for a separator never seen, so the comparisons below work even
    // when one of the three is absent.
    std::map<char, std::size_t> counts;
    bool quoted = false;
    for (const char c : text) {
        // A quote toggles the state, so a doubled quote inside a quoted field flips it twice and
        // leaves it unchanged. A line break inside quotes does not end the first row.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && (c == ',' || c == ';' || c == '\t')) {
            ++counts[c];
        }
    }
    // Semicolon and then TAB replace the current best only with a strictly larger count, so ties
    // go first to comma, then to semicolon. For example, a;b;c,d counts two semicolons and one
    // comma and gives ';'.
    char best = ',';
    for (const char c : {';', '\t'}) {
        best = counts[c] > counts[best] ? c : best;
    }
    return best;
}

// The rows of a CSV text one at a time, each with the line it starts on; rows with no
// character at all are skipped.
class CsvRows {
public:
    CsvRows(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // The next row into row; false at the end of the text or when a quoted field never ends
    // (Broken() tells).
    bool Next(ImportedRecord& row) {
        // Each line end before a row is stepped over separately and advances m_line, so the row's
        // number still matches the physical line it starts on.
        while (m_at < m_text.size() && IsLineEnd(m_text[m_at])) {
            SkipLineEnd(); // a blank row
        }
        if (m_at >= m_text.size()) {
            return false;
        }
        // A row starts with one empty field, and each separator outside quotes opens the next one,
        // so a,,b gives three fields with the middle one empty.
        row = {m_line, {""}, {}};
        bool quoted = false;
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            std::string& field = row.fields.back();
            // Inside quotes a doubled quote is one literal quote. Any other quote toggles quoting,
            // even in the middle of a field, and is not kept.
            if (quoted && c == '"' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '"') {
                field += '"';
                ++m_at;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (IsLineEnd(c) && !quoted) {
                SkipLineEnd();
                return true;
            } else if (IsLineEnd(c)) {
                field += '\n';
                SkipLineEnd();
                --m_at; // the loop steps on
            } else if (!quoted && c == m_separator) {
                row.fields.emplace_back();
            } else {
                field += c;
            }
        }
        // Text that ends without a final line end still gives its last row. Only a quote still
        // open at the end makes the row unusable.
        m_broken = quoted;
        return !quoted;
    }

    bool Broken() const { return m_broken; }

private:
    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    // Steps over one line end (CRLF, LF or a lone CR).
    void SkipLineEnd() {
        // CRLF is one line end: it moves two characters but adds only one to m_line, the same as a
        // lone CR or LF.
        m_at += m_text.substr(m_at).starts_with("\r\n") ? 2 : 1;
        ++m_line;
    }

    std::string_view m_text;
    char m_separator;
    // m_at is the index of the next unread character, and m_line is the physical line it lies on,
    // counted from 1.
    std::size_t m_at = 0;
    std::size_t m_line = 1;
    bool m_broken = false;
};

std::string Separated(char separator) {
    return separator == '\t' ? "TAB" : std::string("\"") + separator + "\"";
}

// Field i of the row fills field i of the section. Non-empty columns past n are reported with
// their 1-based number; resize then drops them, or pads a short row with empty fields.
void ByPosition(ImportedRecord& row, std::size_t n) {
    for (std::size_t i = n; i < row.fields.size(); ++i) {
        if (!row.fields[i].empty()) {
            row.notes.push_back("column " + std::to_string(i + 1) + " " + Shown(row.fields[i]) +
                                " not kept: the section has " + std::to_string(n) + " fields");
        }
    }
    row.fields.resize(n);
}

// A group's value: its columns' parts in order, joined (names by spaces, the rest by commas).
struct GroupValue {
    // field stays -1 only until the first column of the group arrives. ByHeader makes groups only
    // for columns that have a field.
    int field = -1;
    int rank = 0;
    std::string name; // the header of its first column, for the report
    std::vector<std::pair<int, std::string>> parts;
};

void ByHeader(ImportedRecord& row, const std::vector<std::string>& header,
              const std::vector<ColumnUse>& uses, std::size_t n) {
    // Keyed by group id, so groups are visited in id order, and that order settles ties among
    // groups of equal rank.
    std::map<int, GroupValue> groups;
    for (std::size_t column = 0; column < row.fields.size(); ++column) {
        const std::string& value = row.fields[column];
        // Columns beyond the header row have no use and are reported below by number. MapColumns
        // gives one use per header column, so a column with a field always has a header, and
        // header[column] further down is in range.
        const ColumnUse use = column < uses.size() ? uses[column] : ColumnUse{};
        // Empty cells create no group, so a lower-ranked column can still fill a field that a
        // better column left empty.
        if (value.empty() || use.silent) {
            continue;
        }
        if (use.field < 0) {
            const std::string name = column < header.size() ? "\"" + Cut(header[column]) + "\""
                                                            : std::to_string(column + 1);
            row.notes.push_back("column " + name + " " + Shown(value) +
                                " not kept: the section has no field for it");
            continue;
        }
        GroupValue& group = groups[use.group];
        group.field = use.field;
        group.rank = use.rank;
        group.name = group.name.empty() ? header[column] : group.name;
        group.parts.emplace_back(use.order, value);
    }
    std::vector<GroupValue*> ordered;
    for (auto& [id, group] : groups) {
        std::stable_sort(group.parts.begin(), group.parts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        ordered.push_back(&group);
    }
    // The stable sort by rank lets the lowest rank claim a field first. In the business book, a
    // row with both Business Phone (rank 0) and Phone (rank 2) keeps the first in the telephone
    // field and reports the second as taken.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const GroupValue* a, const GroupValue* b) { return a->rank < b->rank; });
    ExchangeFields fields(n);
    std::vector<bool> filled(n, false);
    for (const GroupValue* group : ordered) {
        // Field 0 is where names go: first, middle and last name join with spaces. All other
        // groups, such as address parts, join with commas.
        const std::string separator = group->field == 0 ? " " : ", ";
        std::string value;
        for (const auto& [order, part] : group->parts) {
            value += (value.empty() ? "" : separator) + part;
        }
        const auto field = static_cast<std::size_t>(group->field);
        if (filled[field]) {
            row.notes.push_back("column \"" + Cut(group->name) + "\" " + Shown(value) +
                                " not kept: the field is taken");
        } else {
            fields[field] = value;
            filled[field] = true;
        }
    }
    // The row now holds exactly n fields in section order, with empty strings where no column gave
    // a value.
    row.fields = std::move(fields);
}

// The headers of the used (or unused) columns, the first twenty of them.
std::string ColumnList(const std::vector<std::string>& header, const std::vector<ColumnUse>& uses,
                       bool used) {
    // At most twenty headers are listed; with 23 matching columns the list ends with " and 3
    // more".
    constexpr std::size_t kListed = 20;
    std::string list;
    std::size_t count = 0;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Silent columns appear in neither list. uses has one entry per header column, so uses[i]
        // is in range.
        if ((uses[i].field >= 0) != used || uses[i].silent) {
            continue;
        }
        if (++count <= kListed) {
            list += (list.empty() ? "" : ", ") + std::string("\"") + Cut(header[i]) + "\"";
        }
    }
    return count > kListed ? list + " and " + std::to_string(count - kListed) + " more" : list;
}

} // namespace

// Rows are always written comma-separated, whatever separator an imported file used. The caption
// row and every record go through here.
std::string CsvRow(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += i > 0 ? "," : "";
        AppendField(out, fields[i]);
    }
    out += "\r\n";
    return out;
}

bool ReadCsv(std::string_view utf8, int selector,
             const std::vector<std::vector<std::string>>& captionSets, const ImportSink& sink) {
    const char separator = DetectSeparator(utf8);
    CsvRows rows(utf8, separator);
    sink.note("columns separated by " + Separated(separator));
    ImportedRecord header;
    // An empty text has no header row and counts as read without error. An unclosed quote in the
    // header row makes the whole text unreadable.
    if (!rows.Next(header)) {
        return !rows.Broken();
    }
    const std::size_t n = SectionFieldCount(selector);
    std::size_t known = 0;
    const std::vector<ColumnUse> uses = MapColumns(header.fields, selector, captionSets, known);
    // One known column among unknown ones may be chance ("Name" over data columns).
    const bool byHeader = known >= 2 || (known == 1 && header.fields.size() == 1);
    // In either mode the header row itself is never handed to the sink as a record.
    if (byHeader) {
        const std::string unused = ColumnList(header.fields, uses, false);
        sink.note("columns by the header row: " + ColumnList(header.fields, uses, true) +
                  (unused.empty() ? "" : "; not used: " + unused));
    } else {
        sink.note("no known column names in the header row: columns taken by position");
    }
    // row is reused: Next overwrites all of it before each record is moved into the sink.
    for (ImportedRecord row; rows.Next(row);) {
        if (byHeader) {
            ByHeader(row, header.fields, uses, n);
        } else {
            ByPosition(row, n);
        }
        // The sink returning false stops reading, and this is not treated as an error.
        if (!sink.record(std::move(row))) {
            return true;
        }
    }
    return !rows.Broken();
}

} // namespace q415v
