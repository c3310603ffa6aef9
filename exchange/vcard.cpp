#include "exchange/vcard.h"

#include "data/sections.h"
#include "exchange/content_lines.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace q415v {
namespace {

// The fields of the two books by their meaning; -1 where the book has none.
struct BookFields {
    int name, organisation, telephone, mobile, fax, address, note;
};
constexpr BookFields kPersonal{0, -1, 1, 2, -1, 3, 4};
constexpr BookFields kBusiness{0, 1, 2, -1, 3, 4, 5};

const BookFields& FieldsOf(int selector) {
    return SectionOf(selector) == Section::businessPhoneBook ? kBusiness : kPersonal;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A text value with backslash, comma, semicolon and line breaks escaped.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void AddProperty(std::string& out, std::string_view name, const std::string& value) {
    if (!value.empty()) {
        AppendFolded(out, std::string(name) + ":" + value);
    }
}

// One property of a card: its name (upper case, without a group), its TYPE values (lower
// case, also the bare parameters of vCard 2.1) and its raw value.
struct Property {
    std::string name;
    std::set<std::string> types;
    std::string value;
};

void AddTypes(std::string_view values, std::set<std::string>& types) {
    std::string value;
    for (const char c : values) {
        if (c == ',') {
            types.insert(Lower(value));
            value.clear();
        } else if (c != '"') {
            value += c;
        }
    }
    types.insert(Lower(value));
}

Property ParseProperty(const std::string& line) {
    Property property;
    bool quoted = false;
    std::size_t colon = std::string::npos;
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < line.size() && colon == std::string::npos; ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == ':') {
            colon = i;
            continue;
        } else if (!quoted && line[i] == ';') {
            parts.emplace_back();
            continue;
        }
        parts.back() += line[i];
    }
    std::string name = parts[0];
    const std::size_t dot = name.find('.');
    property.name = Lower(dot == std::string::npos ? name : name.substr(dot + 1));
    std::transform(property.name.begin(), property.name.end(), property.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t equals = parts[i].find('=');
        if (equals == std::string::npos) {
            AddTypes(parts[i], property.types);
        } else if (Lower(parts[i].substr(0, equals)) == "type") {
            AddTypes(parts[i].substr(equals + 1), property.types);
        }
    }
    property.value = colon == std::string::npos ? "" : line.substr(colon + 1);
    return property;
}

// The components of a structured value, unescaped (split at unescaped semicolons).
std::vector<std::string> Components(std::string_view value) {
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            parts.back() += next == 'n' || next == 'N' ? '\n' : next;
        } else if (value[i] == ';') {
            parts.emplace_back();
        } else {
            parts.back() += value[i];
        }
    }
    return parts;
}

std::string JoinNonEmpty(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!part.empty()) {
            joined += (joined.empty() ? "" : std::string(separator)) + part;
        }
    }
    return joined;
}

std::string TextValue(const std::string& value) {
    std::string text;
    for (const std::string& part : Components(value)) {
        text += (text.empty() ? "" : ";") + part;
    }
    return text;
}

// The field a property fills, or -1 when the book has none for it.
int FieldFor(const Property& property, const BookFields& book) {
    if (property.name == "FN") {
        return book.name;
    }
    if (property.name == "ORG") {
        return book.organisation;
    }
    if (property.name == "ADR") {
        return book.address;
    }
    if (property.name == "NOTE") {
        return book.note;
    }
    if (property.name != "TEL") {
        return -1;
    }
    if (property.types.contains("fax")) {
        return book.fax;
    }
    if (property.types.contains("cell") && book.mobile >= 0) {
        return book.mobile;
    }
    return book.telephone;
}

std::string ValueFor(const Property& property) {
    if (property.name == "ADR" || property.name == "ORG") {
        return JoinNonEmpty(Components(property.value), ", ");
    }
    if (property.name == "TEL") {
        const std::string value = TextValue(property.value);
        return Lower(value).starts_with("tel:") ? value.substr(4) : value;
    }
    return TextValue(property.value);
}

// Properties that carry no data of the contact itself.
bool IsBookkeeping(const std::string& name) {
    static const std::set<std::string> kNames = {"BEGIN", "END",  "VERSION", "PRODID",       "UID",
                                                 "REV",   "KIND", "SOURCE",  "CLIENTPIDMAP", "N"};
    return kNames.contains(name) || name.starts_with("X-");
}

void TakeProperty(const Property& property, const BookFields& book, ImportedRecord& record) {
    const int field = FieldFor(property, book);
    const std::string value = ValueFor(property);
    if (value.empty() || IsBookkeeping(property.name)) {
        return;
    }
    if (field < 0) {
        record.notes.push_back(property.name + " \"" + value +
                               "\" not kept: the section has no field for it");
    } else if (!record.fields[static_cast<std::size_t>(field)].empty()) {
        record.notes.push_back(property.name + " \"" + value + "\" not kept: the field is taken");
    } else {
        record.fields[static_cast<std::size_t>(field)] = value;
    }
}

// The name from N (given, additional and family name) for a card without FN.
std::string NameFromN(const std::string& value) {
    const std::vector<std::string> parts = Components(value);
    std::vector<std::string> ordered;
    for (const std::size_t index :
         {std::size_t{3}, std::size_t{1}, std::size_t{2}, std::size_t{0}, std::size_t{4}}) {
        if (index < parts.size()) {
            ordered.push_back(parts[index]);
        }
    }
    return JoinNonEmpty(ordered, " ");
}

} // namespace

bool IsVCardSection(int selector) {
    const Section section = SectionOf(selector);
    return section == Section::personalPhoneBook || section == Section::businessPhoneBook;
}

std::string WriteVCards(const std::vector<ExchangeFields>& records, int selector) {
    const BookFields& book = FieldsOf(selector);
    const bool business = SectionOf(selector) == Section::businessPhoneBook;
    std::string out;
    for (const ExchangeFields& fields : records) {
        const auto at = [&](int index) {
            return index < 0 ? std::string() : fields[static_cast<std::size_t>(index)];
        };
        AppendFolded(out, "BEGIN:VCARD");
        AppendFolded(out, "VERSION:4.0");
        // FN is required: a card without a name is named after its organisation.
        const std::string name = at(book.name).empty() ? at(book.organisation) : at(book.name);
        AppendFolded(out, "FN:" + Escape(name));
        AddProperty(out, "ORG", Escape(at(book.organisation)));
        AddProperty(out, business ? "TEL;TYPE=\"work,voice\"" : "TEL;TYPE=voice",
                    Escape(at(book.telephone)));
        AddProperty(out, "TEL;TYPE=cell", Escape(at(book.mobile)));
        AddProperty(out, "TEL;TYPE=\"work,fax\"", Escape(at(book.fax)));
        const std::string address = at(book.address);
        AddProperty(out, business ? "ADR;TYPE=work" : "ADR",
                    address.empty() ? "" : ";;" + Escape(address) + ";;;;");
        AddProperty(out, "NOTE", Escape(at(book.note)));
        AppendFolded(out, "END:VCARD");
    }
    return out;
}

std::vector<ImportedRecord> ReadVCards(std::string_view utf8, int selector) {
    const BookFields& book = FieldsOf(selector);
    std::vector<ImportedRecord> records;
    bool inCard = false;
    std::string nameFromN;
    for (const ContentLine& line : UnfoldLines(utf8)) {
        const Property property = ParseProperty(line.text);
        const std::string value = Lower(property.value);
        if (property.name == "BEGIN" && value == "vcard") {
            records.push_back({line.number, ExchangeFields(SectionFieldCount(selector)), {}});
            inCard = true;
            nameFromN.clear();
        } else if (property.name == "END" && value == "vcard" && inCard) {
            std::string& name = records.back().fields[static_cast<std::size_t>(book.name)];
            name = name.empty() ? nameFromN : name;
            inCard = false;
        } else if (inCard && property.name == "N") {
            nameFromN = NameFromN(property.value);
        } else if (inCard) {
            TakeProperty(property, book, records.back());
        }
    }
    return records;
}

} // namespace q415v
