/*
 * Connects the exchange formats to the record store. It picks a format by name, or by an import
 * file's name and opening text, and checks that format against a section. It also guesses an
 * import's encoding and dispatches to the vCard, iCalendar, CSV and plain-text writers and
 * readers. Exports run through ForEachRecord, which turns each stored record into exchange fields
 * with a 1-based number and a UID. ItemText, or the CSV and text writers, then make the text.
 * Records a writer refuses are collected in skipped with its reason, and the export goes on.
 */
#include "exchange/exchange_formats.h"

#include "data/sections.h"
#include "exchange/calendar_reader.h"
#include "exchange/csv.h"
#include "exchange/icalendar.h"
#include "exchange/plain_text.h"
#include "exchange/record_uid.h"
#include "exchange/vcard.h"

#include <algorithm>
#include <cctype>

namespace q415v {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The first 8-bit charset a vCard declares (CHARSET=WINDOWS-1251); the bytes are no valid
// UTF-8, so a CHARSET=UTF-8 elsewhere cannot be the one they are in.
std::optional<TextEncoding> DeclaredCharset(std::string_view bytes) {
    // Only the first 1 MiB (1 << 20 bytes) is searched. It is lower-cased so that CHARSET= matches
    // in any letter case.
    const std::string lower = Lower(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1 << 20)));
    for (std::size_t at = lower.find("charset="); at != std::string::npos;
         at = lower.find("charset=", at + 1)) {
        // The name ends at the next ';', ':' or line break. If there is none, end is npos and
        // substr takes the rest of the text.
        const std::size_t end = lower.find_first_of(";:\r\n", at);
        const std::optional<TextEncoding> named =
            ParseEncodingName(lower.substr(at + 8, end - at - 8));
        // A declared UTF-8 and an unknown name are both passed over, and the search moves on to
        // the next charset=.
        if (named && *named != TextEncoding::utf8) {
            return named;
        }
    }
    return std::nullopt;
}

// Hands each record to visit as exchange fields, with its number and a UID.
void ForEachRecord(
    const RecordStore& store, int selector,
    const std::function<void(std::size_t, const ExchangeFields&, const std::string&)>& visit) {
    // One RecordUids serves the whole run, and Next is called once per record, in store order.
    RecordUids uids(selector);
    for (std::size_t i = 0; i < store.Count(); ++i) {
        const ExchangeFields fields = ToExchangeFields(store.Records()[i], selector);
        visit(i + 1, fields, uids.Next(fields));
    }
}

// The text of one card or event, or nothing when the record cannot be written as one.
std::optional<std::string> ItemText(const ExchangeFields& fields, int selector,
                                    ExchangeFormat format, const std::string& uid,
                                    const std::string& stamp, std::string& why) {
    // Only vCard and iCalendar come here. Every format other than vCard is written as an event,
    // and only WriteEvent gives a reason when it refuses.
    if (format == ExchangeFormat::vcard) {
        return WriteVCard(fields, selector, uid);
    }
    return WriteEvent(fields, selector, uid, stamp, why);
}

} // namespace

std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "vcard") {
        return ExchangeFormat::vcard;
    }
    if (lower == "ical" || lower == "icalendar") {
        return ExchangeFormat::icalendar;
    }
    if (lower == "csv") {
        return ExchangeFormat::csv;
    }
    if (lower == "text") {
        return ExchangeFormat::text;
    }
    return std::nullopt;
}

bool FormatFitsSection(ExchangeFormat format, int selector) {
    switch (format) {
    case ExchangeFormat::vcard:
        return IsVCardSection(selector);
    case ExchangeFormat::icalendar:
        return IsCalendarSection(selector);
    case ExchangeFormat::csv:
    case ExchangeFormat::text:
        return IsValidSelector(selector);
    }
    return false;
}

std::string SectionsFitting(ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::vcard:
        return "sections 1 and 2 (the telephone books)";
    case ExchangeFormat::icalendar:
        return "sections 4 and 5 (anniversaries and schedule)";
    case ExchangeFormat::csv:
    case ExchangeFormat::text:
        break;
    }
    return "every section";
}

bool FormatHasItems(ExchangeFormat format) {
    return format == ExchangeFormat::vcard || format == ExchangeFormat::icalendar;
}

void ExportRecords(const RecordStore& store, int selector, ExchangeFormat format,
                   const std::vector<std::string>& captions,
                   const std::function<void(std::string_view)>& write,
                   std::vector<SkippedRecord>& skipped) {
    // One stamp serves the whole export, so every event written in this run carries the same one.
    const std::string stamp = CurrentStamp();
    // All events share one VCALENDAR wrapper. CSV starts with a caption row, which ReadCsv can
    // later match against the captions.
    if (format == ExchangeFormat::icalendar) {
        write(CalendarBegin());
    } else if (format == ExchangeFormat::csv) {
        write(CsvRow(captions));
    }
    ForEachRecord(store, selector,
                  [&](std::size_t number, const ExchangeFields& fields, const std::string& uid) {
                      // CSV and text never skip a record; only vCard and iCalendar can refuse one.
                      if (format == ExchangeFormat::csv) {
                          write(CsvRow(fields));
                          return;
                      }
                      if (format == ExchangeFormat::text) {
                          // number == 1 tells the text writer which record comes first.
                          write(PlainTextRecord(fields, captions, number == 1));
                          return;
                      }
                      std::string why;
                      const std::optional<std::string> text =
                          ItemText(fields, selector, format, uid, stamp, why);
                      if (text) {
                          write(*text);
                      } else {
                          skipped.push_back({number, why});
                      }
                  });
    if (format == ExchangeFormat::icalendar) {
        write(CalendarEnd());
    }
}

void ExportItems(const RecordStore& store, int selector, ExchangeFormat format,
                 const std::function<void(const std::string& uid, std::string_view)>& put,
                 std::vector<SkippedRecord>& skipped) {
    const std::string stamp = CurrentStamp();
    // Expects a format with items: any format other than vCard goes through ItemText as an event.
    ForEachRecord(store, selector,
                  [&](std::size_t number, const ExchangeFields& fields, const std::string& uid) {
                      std::string why;
                      const std::optional<std::string> text =
                          ItemText(fields, selector, format, uid, stamp, why);
                      if (!text) {
                          skipped.push_back({number, why});
                      } else if (format == ExchangeFormat::icalendar) {
                          // Each event gets its own VCALENDAR wrapper, so every file is a whole
                          // calendar; a card needs none.
                          put(uid, CalendarBegin() + *text + CalendarEnd());
                      } else {
                          put(uid, *text);
                      }
                  });
}

ExchangeFormat ImportFormatOf(const std::string& path, std::string_view utf8) {
    const std::string lower = Lower(path);
    // Extensions are compared in lower case, so .VCF counts too, and they decide before the
    // content is looked at.
    if (lower.ends_with(".vcf") || lower.ends_with(".vcard")) {
        return ExchangeFormat::vcard;
    }
    if (lower.ends_with(".ics") || lower.ends_with(".ical")) {
        return ExchangeFormat::icalendar;
    }
    if (lower.ends_with(".csv")) {
        return ExchangeFormat::csv;
    }
    // Only the first 16 characters are read, enough for BEGIN:VCALENDAR (15). Anything before the
    // BEGIN line, even a blank line, makes the file CSV.
    const std::string start = Lower(utf8.substr(0, 16));
    if (start.starts_with("begin:vcard")) {
        return ExchangeFormat::vcard;
    }
    return start.starts_with("begin:vcalendar") ? ExchangeFormat::icalendar : ExchangeFormat::csv;
}

TextEncoding ImportEncodingOf(std::string_view bytes, std::string& how) {
    const TextEncoding detected = DetectEncoding(bytes);
    // Any other result came from a byte order mark or from the bytes being valid UTF-8. how tells
    // these two apart by checking for the UTF-8 byte order mark.
    if (detected != TextEncoding::windows1251 && detected != TextEncoding::windows1252) {
        how = detected == TextEncoding::utf8 && !bytes.starts_with("\xEF\xBB\xBF")
                  ? "valid UTF-8"
                  : "byte order mark";
        return detected;
    }
    // For an 8-bit guess, a charset the file itself declares wins over the guess from its letters.
    if (const std::optional<TextEncoding> declared = DeclaredCharset(bytes)) {
        how = "CHARSET";
        return *declared;
    }
    how = "told by its letters";
    return detected;
}

std::optional<std::string> ReadImport(std::string_view utf8, ExchangeFormat format, int selector,
                                      const std::vector<std::vector<std::string>>& captionSets,
                                      const ImportSink& sink) {
    // Only the calendar reader fills problem.
    std::string problem;
    switch (format) {
    case ExchangeFormat::vcard:
        // ReadVCards returns nothing here, so a vCard import never fails as a whole.
        ReadVCards(utf8, selector, sink);
        return std::nullopt;
    case ExchangeFormat::icalendar:
        return ReadCalendar(utf8, selector, sink, problem) ? std::nullopt
                                                           : std::optional<std::string>(problem);
    case ExchangeFormat::csv:
        return ReadCsv(utf8, selector, captionSets, sink)
                   ? std::nullopt
                   : std::optional<std::string>("a quoted field never ends");
    // Text can be exported but not imported.
    case ExchangeFormat::text:
        break;
    }
    return "text is written only";
}

} // namespace q415v
