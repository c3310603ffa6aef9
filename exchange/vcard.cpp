/*
 * Writes records of the two phone books as vCard 4.0 cards and reads vCards back into records for
 * those books. BookFields maps each meaning, such as name, telephone or address, to a field index
 * of the personal or business book, and both WriteVCard and MapCard go through it. ReadVCards
 * works on unfolded lines: it joins quoted-printable soft breaks, parses each line into a Property
 * and collects the properties per card. MapCard then decodes each value, offers it to a field with
 * a rank and keeps the best-ranked value per field, noting everything it drops. Each finished card
 * goes to the sink at once.
 */
#include "exchange/vcard.h"

#include "data/sections.h"
#include "exchange/content_lines.h"
#include "exchange/encoded_values.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace q415v {
namespace {

// The fields of the two books by their meaning; -1 where the book has none.
struct BookFields {
    // These are indexes into the record's fields. The personal book has no organisation or fax,
    // and the business book has no mobile.
    int name, organisation, telephone, mobile, fax, address, note;
};
constexpr BookFields kPersonal{0, -1, 1, 2, -1, 3, 4};
constexpr BookFields kBusiness{0, 1, 2, -1, 3, 4, 5};

// FN of a card that has nothing at all to be named by.
constexpr const char* kNoLabel = "-";

bool IsBusiness(int selector) {
    return SectionOf(selector) == Section::businessPhoneBook;
}

const BookFields& FieldsOf(int selector) {
    return IsBusiness(selector) ? kBusiness : kPersonal;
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
    // For example, a,b followed by a line break becomes a\,b\n, with a literal backslash and n.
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
    // An empty value writes no line at all, so a card lists only the fields the record has.
    if (!value.empty()) {
        AppendFolded(out, std::string(name) + ":" + value);
    }
}

// One property of a card: its name (upper case, without a group), its TYPE values (lower
// case, also the bare parameters of vCard 2.1, and "pref" for PREF=n), how its value is
// encoded and in which charset, and its raw value.
struct Property {
    std::string name;
    std::set<std::string> types;
    std::string encoding;
    std::string charset;
    std::string value;
};

void AddTypes(std::string_view values, std::set<std::string>& types) {
    std::string value;
    // Quotes are dropped and the list is split at commas, so TYPE="work,voice" adds work and
    // voice.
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

void AddParameter(const std::string& parameter, Property& property) {
    const std::size_t equals = parameter.find('=');
    const std::string key = Upper(parameter.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : parameter.substr(equals + 1);
    // vCard 2.1 writes bare parameters. The three encoding names set the encoding, and any other
    // bare word, such as HOME or CELL, becomes a type.
    if (equals == std::string::npos &&
        (key == "QUOTED-PRINTABLE" || key == "BASE64" || key == "8BIT")) {
        property.encoding = Lower(key);
    } else if (equals == std::string::npos || key == "TYPE") {
        AddTypes(equals == std::string::npos ? parameter : value, property.types);
    } else if (key == "ENCODING") {
        property.encoding = Lower(value);
    } else if (key == "CHARSET") {
        property.charset = value;
    } else if (key == "PREF") {
        property.types.insert("pref");
    }
}

Property ParseProperty(const std::string& line) {
    Property property;
    bool quoted = false;
    std::size_t colon = std::string::npos;
    std::vector<std::string> parts{""};
    // Scanning stops at the first colon outside quotes, so a colon inside a quoted parameter or
    // inside the value does not split the line.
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
    const std::size_t dot = parts[0].find('.');
    // A group prefix is dropped, so item1.TEL gives TEL.
    property.name = Upper(dot == std::string::npos ? parts[0] : parts[0].substr(dot + 1));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        AddParameter(parts[i], property);
    }
    // The value is kept raw, still escaped and encoded; DecodeValue and ValueFor handle it later.
    property.value = colon == std::string::npos ? "" : line.substr(colon + 1);
    return property;
}

bool IsQuotedPrintable(const Property& property) {
    return property.encoding == "quoted-printable";
}

// The value in UTF-8 after its transfer encoding and charset; a note when it cannot be read.
bool DecodeValue(Property& property, std::vector<std::string>& notes) {
    std::optional<std::string> bytes;
    if (IsQuotedPrintable(property)) {
        bytes = DecodeQuotedPrintable(property.value);
    } else if (property.encoding == "b" || property.encoding == "base64") {
        bytes = DecodeBase64(property.value);
    } else {
        return true; // read with the file's encoding already
    }
    std::string used;
    std::optional<std::string> text =
        bytes ? CharsetToUtf8(*bytes, property.charset, used) : std::nullopt;
    // A value whose decoding or charset conversion fails gets a note here, and MapCard then skips
    // the property.
    if (!text) {
        notes.push_back(Cut(property.name) + " not kept: its " + Cut(property.encoding) +
                        " value cannot be read" + (used.empty() ? "" : " as " + Cut(used)));
        return false;
    }
    property.value = std::move(*text);
    return true;
}

// The components of a structured value, unescaped (split at unescaped semicolons).
std::vector<std::string> Components(std::string_view value) {
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An escaped n or N becomes a line break, and any other escaped character stands for
        // itself. So Doe;John\;Jr gives "Doe" and "John;Jr", and a lone trailing backslash is
        // kept.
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
        // Joining the components back with semicolons only removes the escapes: a\,b;c gives
        // a,b;c.
        text += (text.empty() ? "" : ";") + part;
    }
    return text;
}

std::string ValueFor(const Property& property) {
    if (property.name == "ADR" || property.name == "ORG") {
        // For example, ADR ;;Main St 1;Berlin;;10115; gives "Main St 1, Berlin, 10115", with the
        // empty components left out.
        return JoinNonEmpty(Components(property.value), ", ");
    }
    if (property.name == "TEL") {
        const std::string value = TextValue(property.value);
        // A tel: URI loses its scheme, in any letter case: tel:+4930123 gives +4930123.
        return Lower(value).starts_with("tel:") ? value.substr(4) : value;
    }
    return TextValue(property.value);
}

// The name from N (prefix, given, additional and family name, suffix) for a card without FN.
std::string NameFromN(const std::string& value) {
    const std::vector<std::string> parts = Components(value);
    std::vector<std::string> ordered;
    // For N Doe;John;;Dr.; the order prefix, given, additional, family, suffix gives "Dr. John
    // Doe".
    for (const std::size_t index :
         {std::size_t{3}, std::size_t{1}, std::size_t{2}, std::size_t{0}, std::size_t{4}}) {
        if (index < parts.size()) {
            ordered.push_back(parts[index]);
        }
    }
    return JoinNonEmpty(ordered, " ");
}

// Properties that carry no data of the contact itself.
bool IsBookkeeping(const std::string& name) {
    static const std::set<std::string> kNames = {"BEGIN", "END",  "VERSION", "PRODID",       "UID",
                                                 "REV",   "KIND", "SOURCE",  "CLIENTPIDMAP", "N"};
    return kNames.contains(name) || name.starts_with("X-");
}

// A value offered for a field; the lowest rank wins, the others are reported.
struct Candidate {
    int rank;
    std::string name;
    std::string value;
};

// How well a typed number or address fits the book: its own kind (WORK in the business book,
// HOME in the personal one) first, then untyped, then the other; PREF moves it up.
int RankOf(const Property& property, bool business) {
    const bool work = property.types.contains("work");
    const bool home = property.types.contains("home");
    int rank = 2;
    // A property typed both work and home, or neither, counts as untyped.
    if (work != home) {
        rank = work == business ? 0 : 4;
    }
    // In the business book, TEL;TYPE=work,pref ranks -1, a home number ranks 4 and an untyped one
    // ranks 2.
    return rank - (property.types.contains("pref") ? 1 : 0);
}

// The field a property offers a value for, with its rank; field -1 when the book has none.
std::pair<int, int> FieldFor(const Property& property, const BookFields& book, bool business) {
    const int rank = RankOf(property, business);
    if (property.name == "FN") {
        // Single-valued properties rank 0, so among several of them the first in the card wins.
        return {book.name, 0};
    }
    if (property.name == "ORG") {
        return {book.organisation, 0};
    }
    if (property.name == "ADR") {
        return {book.address, rank};
    }
    if (property.name == "NOTE") {
        return {book.note, 0};
    }
    if (property.name != "TEL") {
        return {-1, 0};
    }
    if (property.types.contains("fax")) {
        return {book.fax, rank};
    }
    if (property.types.contains("cell")) {
        // The business book has no mobile field, so a cell number competes for the telephone field
        // with rank 6, behind any other number.
        return book.mobile >= 0 ? std::pair{book.mobile, rank} : std::pair{book.telephone, 6};
    }
    return {book.telephone, rank};
}

// One card as read: its first line and its properties in order.
struct Card {
    std::size_t line = 0;
    std::vector<Property> properties;
};

ImportedRecord MapCard(Card& card, int selector) {
    const BookFields& book = FieldsOf(selector);
    const bool business = IsBusiness(selector);
    // The record starts with the section's field count, with every field empty.
    ImportedRecord record{card.line, ExchangeFields(SectionFieldCount(selector)), {}};
    std::vector<std::vector<Candidate>> offered(record.fields.size());
    std::optional<std::string> nameFromN;
    for (Property& property : card.properties) {
        if (!DecodeValue(property, record.notes)) {
            continue;
        }
        if (property.name == "N") {
            // N is captured before the empty-value and bookkeeping checks, so an empty N is still
            // seen, and labelOnly below depends on that.
            nameFromN = NameFromN(property.value);
        }
        const std::string value = ValueFor(property);
        if (value.empty() || IsBookkeeping(property.name)) {
            continue;
        }
        const auto [field, rank] = FieldFor(property, book, business);
        // Field -1 covers both properties that are not mapped at all and kinds the book lacks,
        // such as a fax in the personal book.
        if (field < 0) {
            record.notes.push_back(Cut(property.name) + " " + Shown(value) +
                                   " not kept: the section has no field for it");
        } else {
            offered[static_cast<std::size_t>(field)].push_back({rank, property.name, value});
        }
    }
    std::vector<Candidate>& names = offered[static_cast<std::size_t>(book.name)];
    if (names.empty() && nameFromN) {
        // N names the card only when no FN offered a value.
        names.push_back({0, "N", *nameFromN});
    }
    for (std::size_t field = 0; field < offered.size(); ++field) {
        // A stable sort keeps card order among equal ranks, so the first of equally ranked values
        // wins and the rest are noted.
        std::stable_sort(offered[field].begin(), offered[field].end(),
                         [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        for (std::size_t k = 0; k < offered[field].size(); ++k) {
            const Candidate& candidate = offered[field][k];
            if (k == 0) {
                record.fields[field] = candidate.value;
            } else {
                record.notes.push_back(Cut(candidate.name) + " " + Shown(candidate.value) +
                                       " not kept: the field is taken");
            }
        }
    }
    // An empty N with an FN that only labels the card by another of its values (as this
    // program writes a record without a name) leaves the name empty.
    std::string& name = record.fields[static_cast<std::size_t>(book.name)];
    // A card that WriteVCard produced for a nameless record has an empty N and an FN that is "-"
    // or a copy of another field. A count above 1 means another field holds the same text, because
    // the name field itself counts once.
    const bool labelOnly =
        nameFromN && nameFromN->empty() &&
        (name == kNoLabel || std::count(record.fields.begin(), record.fields.end(), name) > 1);
    if (labelOnly) {
        name.clear();
    }
    return record;
}

} // namespace

bool IsVCardSection(int selector) {
    const Section section = SectionOf(selector);
    return section == Section::personalPhoneBook || section == Section::businessPhoneBook;
}

std::string WriteVCard(const ExchangeFields& fields, int selector, const std::string& uid) {
    const BookFields& book = FieldsOf(selector);
    const bool business = IsBusiness(selector);
    const auto at = [&](int index) {
        return index < 0 ? std::string() : fields[static_cast<std::size_t>(index)];
    };
    // FN falls back through organisation, telephone, mobile and fax, in that order. at(-1) gives
    // an empty string for a field the book lacks.
    std::string label = at(book.name);
    for (const int index : {book.organisation, book.telephone, book.mobile, book.fax}) {
        label = label.empty() ? at(index) : label;
    }
    std::string out;
    AppendFolded(out, "BEGIN:VCARD");
    AppendFolded(out, "VERSION:4.0");
    AppendFolded(out, "PRODID:-//q415v//organizer//EN");
    AppendFolded(out, "UID:" + uid);
    // The whole name goes into the family-name component, followed by the four empty ones.
    AppendFolded(out, "N:" + Escape(at(book.name)) + ";;;;");
    // FN is required in vCard 4.0, so a card with nothing to label it gets kNoLabel.
    AppendFolded(out, "FN:" + Escape(label.empty() ? kNoLabel : label));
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
    return out;
}

void ReadVCards(std::string_view utf8, int selector, const ImportSink& sink) {
    if (!IsVCardSection(selector)) {
        return;
    }
    std::optional<Card> card;
    ContentLine softBroken; // a quoted-printable line ending in "=", joined with the next
    bool going = true;
    ForEachUnfoldedLine(utf8, [&](const ContentLine& read) {
        ContentLine line = read;
        // Number 0 means no soft-broken line is pending. The pending text loses its trailing = and
        // the next line is appended to it, keeping the first line's number.
        if (softBroken.number != 0) {
            softBroken.text.pop_back();
            line = {softBroken.number, softBroken.text + read.text};
            softBroken = {};
        }
        Property property = ParseProperty(line.text);
        // The check runs on the joined line, so a value broken over several lines keeps joining
        // until a line without a trailing =.
        if (IsQuotedPrintable(property) && line.text.ends_with('=')) {
            softBroken = line;
            return true;
        }
        const std::string value = Lower(property.value);
        // BEGIN and END match their value in any letter case. A BEGIN inside an open card starts a
        // new card in its place.
        if (property.name == "BEGIN" && value == "vcard") {
            card = Card{line.number, {}};
        } else if (property.name == "END" && value == "vcard" && card) {
            // The sink's answer goes into going, which the callback returns to the line reader.
            going = sink.record(MapCard(*card, selector));
            card.reset();
        } else if (card) {
            // Lines outside a card are ignored.
            card->properties.push_back(std::move(property));
        }
        return going;
    });
    // A card still open at the end of the file is handed over unless the sink refused an earlier
    // record. A pending soft-broken line is parsed as it stands.
    if (card && going) {
        if (softBroken.number != 0) {
            card->properties.push_back(ParseProperty(softBroken.text));
        }
        ImportedRecord record = MapCard(*card, selector);
        record.notes.push_back("the card has no END:VCARD; read to the end of the file");
        // The sink's answer is not needed here, since the file is already at its end.
        sink.record(std::move(record));
    }
}

} // namespace q415v
