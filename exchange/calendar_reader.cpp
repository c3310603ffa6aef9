#include "exchange/calendar_reader.h"

#include "data/sections.h"
#include "exchange/calendar_fields.h"
#include "exchange/content_lines.h"
#include "exchange/icalendar.h"
#include "exchange/zone_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <libical/ical.h>
#include <memory>
#include <optional>

namespace q415v {
namespace {

using namespace calendar;

constexpr int kMinutesPerDay = 24 * 60;

// True when text at pos starts with word (upper case), in any case; no copy is made, since it
// runs on every line of a calendar.
bool HasAt(std::string_view text, std::size_t pos, std::string_view word) {
    if (pos > text.size() || text.size() - pos < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// The parameters of a content line: what comes before its first ':' outside quotes.
std::string_view ParametersOf(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        quoted = line[i] == '"' ? !quoted : quoted;
        if (!quoted && line[i] == ':') {
            return line.substr(0, i);
        }
    }
    return line;
}

bool HasTzid(std::string_view line) {
    const std::string_view parameters = ParametersOf(line);
    for (std::size_t pos = parameters.find(';'); pos != std::string_view::npos;
         pos = parameters.find(';', pos + 1)) {
        if (HasAt(parameters, pos + 1, "TZID=")) {
            return true;
        }
    }
    return false;
}

// A libical string that the caller owns, as a std::string.
std::string Owned(char* text) {
    std::string result(text != nullptr ? text : "");
    std::free(text);
    return result;
}

// Appends the line with every TZID parameter that names no system zone left out, so that
// libical takes the time as floating and never opens the name as a path.
void AppendGuardedLine(std::string& out, const std::string& line, std::vector<std::string>& notes) {
    if (!HasTzid(line)) {
        out += line;
        return;
    }
    std::size_t i = 0;
    bool quoted = false;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        }
        if (!quoted && c == ':') {
            break;
        }
        if (!quoted && c == ';' && HasAt(line, i + 1, "TZID=")) {
            std::size_t end = i + 6;
            bool inQuotes = false;
            while (end < line.size() && (inQuotes || (line[end] != ';' && line[end] != ':'))) {
                inQuotes = line[end] == '"' ? !inQuotes : inQuotes;
                ++end;
            }
            std::string tzid = line.substr(i + 6, end - i - 6);
            tzid.erase(std::remove(tzid.begin(), tzid.end(), '"'), tzid.end());
            const std::string note = "TZID " + Shown(tzid) +
                                     " is no zone of the system's zone database: the time is "
                                     "taken as local time";
            if (IsSystemZone(tzid)) {
                out += line.substr(i, end - i);
            } else if (std::find(notes.begin(), notes.end(), note) == notes.end()) {
                notes.push_back(note);
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    out.append(line, i);
}

// The value of a SUMMARY line as written (libical trims spaces at its ends), unescaped.
std::optional<std::string> RawSummary(const std::string& line) {
    const std::string upper = Upper(line.substr(0, 8));
    if (upper != "SUMMARY:" && upper != "SUMMARY;") {
        return std::nullopt;
    }
    bool quoted = false;
    std::size_t colon = 7;
    while (colon < line.size() && (quoted || line[colon] != ':')) {
        quoted = line[colon] == '"' ? !quoted : quoted;
        ++colon;
    }
    std::string text;
    for (std::size_t i = colon + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            text += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            text += line[i];
        }
    }
    return text;
}

// A time as local wall-clock time: times in a zone and UTC times are turned into the local
// zone, floating times and dates stay.
icaltimetype LocalTime(icaltimetype time) {
    if (time.is_date != 0 || time.zone == nullptr) {
        return time;
    }
    const std::time_t seconds = icaltime_as_timet_with_zone(time, time.zone);
    std::tm local{};
    localtime_r(&seconds, &local);
    icaltimetype result = icaltime_null_time();
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    return result;
}

std::string IsoDateOf(const icaltimetype& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year % 10000, t.month % 100, t.day % 100);
    return text;
}

std::string IsoTimeOf(int minutes) {
    minutes = (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

int MinutesOf(const icaltimetype& t) {
    return t.is_date != 0 ? 0 : t.hour * 60 + t.minute;
}

// Whole days from the date of a to the date of b.
int DaysBetween(icaltimetype a, icaltimetype b) {
    a.is_date = b.is_date = 1;
    return static_cast<int>((icaltime_as_timet(b) - icaltime_as_timet(a)) / 86400);
}

// The name of a property as written, without libical's temporary buffer that
// icalproperty_get_property_name fills on every call.
std::string_view PropertyName(icalproperty* property) {
    const icalproperty_kind kind = icalproperty_isa(property);
    const char* name = kind == ICAL_X_PROPERTY ? icalproperty_get_x_name(property)
                                               : icalproperty_kind_to_string(kind);
    return name != nullptr ? name : "";
}

std::string PropertyText(icalproperty* property) {
    const std::string_view name = PropertyName(property);
    return Cut(name.empty() ? "?" : name) + " " +
           Shown(Owned(icalproperty_get_value_as_string_r(property)));
}

// Properties that carry nothing the user would miss, or that the mapping takes.
bool IsTaken(std::string_view name) {
    static constexpr std::string_view kNames[] = {"DTSTART",  "DTEND",   "DURATION",      "SUMMARY",
                                                  "UID",      "DTSTAMP", "LAST-MODIFIED", "CREATED",
                                                  "SEQUENCE", "TRANSP",  "CLASS",         "STATUS"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames) ||
           (name.starts_with("X-") && name != "X-LIC-ERROR");
}

void NoteProperties(icalcomponent* event, bool anniversary, ImportedRecord& record) {
    for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY);
         property != nullptr;
         property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
        const std::string_view name = PropertyName(property);
        if (IsTaken(name)) {
            continue;
        }
        const std::string value = Owned(icalproperty_get_value_as_string_r(property));
        if (anniversary && name == "RRULE" && Upper(value) == "FREQ=YEARLY") {
            continue;
        }
        if (name == "RRULE" || name == "RDATE") {
            record.notes.push_back(PropertyText(property) + ": repeats; only the first date kept");
        } else if (name == "X-LIC-ERROR") {
            record.notes.push_back("cannot be read: " + Shown(value));
        } else {
            record.notes.push_back(PropertyText(property) +
                                   " not kept: the section has no field for it");
        }
    }
}

// The reminder of a schedule event from its first alarm; further alarms and other components
// are named as not kept.
std::string ReminderOf(icalcomponent* event, const icaltimetype& start, bool anniversary,
                       ImportedRecord& record) {
    std::string reminder = IsoTimeOf(MinutesOf(start));
    std::size_t number = 0;
    for (icalcomponent* inner = icalcomponent_get_first_component(event, ICAL_ANY_COMPONENT);
         inner != nullptr; inner = icalcomponent_get_next_component(event, ICAL_ANY_COMPONENT)) {
        icalproperty* trigger = icalcomponent_get_first_property(inner, ICAL_TRIGGER_PROPERTY);
        const std::string what = "alarm " + std::to_string(++number) +
                                 (trigger != nullptr ? " (" + PropertyText(trigger) + ")" : "");
        if (icalcomponent_isa(inner) != ICAL_VALARM_COMPONENT || trigger == nullptr) {
            const char* kind = icalcomponent_kind_to_string(icalcomponent_isa(inner));
            record.notes.push_back(std::string(kind != nullptr ? kind : "component") +
                                   " inside the event not kept");
        } else if (anniversary || number > 1) {
            record.notes.push_back(what + " not kept: the section keeps " +
                                   (anniversary ? "no alarm" : "one reminder"));
        } else {
            const icaltriggertype value = icalproperty_get_trigger(trigger);
            int minutes = MinutesOf(start) + icaldurationtype_as_int(value.duration) / 60;
            int days =
                minutes >= 0 ? minutes / kMinutesPerDay : -1 + (minutes + 1) / kMinutesPerDay;
            if (icaltime_is_null_time(value.time) == 0) {
                const icaltimetype at = LocalTime(value.time);
                minutes = MinutesOf(at);
                days = DaysBetween(start, at);
            }
            reminder = IsoTimeOf(minutes);
            if (days != 0) {
                record.notes.push_back(what + " is on another day: kept as " + reminder +
                                       " on the day of the event");
            }
        }
    }
    return reminder;
}

ImportedRecord RecordOf(icalcomponent* event, int selector, std::size_t line,
                        const std::optional<std::string>& summary, std::vector<std::string> notes) {
    const bool anniversary = SectionOf(selector) == Section::anniversaries;
    ImportedRecord record{line, ExchangeFields(SectionFieldCount(selector)), std::move(notes)};
    const icaltimetype start = LocalTime(icalcomponent_get_dtstart(event));
    if (icaltime_is_null_time(start) != 0) {
        record.fields.clear();
        record.notes.push_back("an event without a start cannot be mapped");
        return record;
    }
    NoteProperties(event, anniversary, record);
    if (!summary) {
        record.notes.push_back("no SUMMARY: the record's text stays empty");
    }
    record.fields[kDate] = IsoDateOf(start);
    record.fields[anniversary ? kAnniversaryText : kScheduleText] = summary.value_or("");
    icaltimetype end = LocalTime(icalcomponent_get_dtend(event));
    end = icaltime_is_null_time(end) != 0 ? start : end;
    const int days = DaysBetween(start, end) - (end.is_date != 0 ? 1 : 0);
    // An end on the next day before the start's time is how an evening running past midnight
    // is kept; anything longer loses its further days.
    const bool overnight = days == 1 && start.is_date == 0 && MinutesOf(end) < MinutesOf(start);
    if (days > 0 && !overnight) {
        record.notes.push_back("lasts until " + IsoDateOf(end) + ": only " + IsoDateOf(start) +
                               " kept" + (anniversary ? "" : ", ending at 23:59"));
    }
    const std::string reminder = ReminderOf(event, start, anniversary, record);
    if (anniversary) {
        return record;
    }
    record.fields[kStart] = IsoTimeOf(MinutesOf(start));
    record.fields[kEnd] = start.is_date != 0 || (days > 0 && !overnight) ? "23:59"
                          : icaltime_is_null_time(end) != 0              ? record.fields[kStart]
                                                            : IsoTimeOf(MinutesOf(end));
    record.fields[kReminder] = reminder;
    return record;
}

// Of the lines inside an event's alarms only the trigger is read: the rest (a description
// as long as the event's text) is left out before libical parses the event.
bool IsTrigger(std::string_view line) {
    return HasAt(line, 0, "TRIGGER") && line.size() > 7 && (line[7] == ':' || line[7] == ';');
}

// One component of a calendar as collected: its kind, first line, text and notes.
struct Collected {
    std::string kind;
    std::size_t line = 0;
    std::size_t depth = 0; // the nesting depth it started at
    std::string text;
    std::optional<std::string> summary; // of the event itself, not of its alarms
    std::vector<std::string> notes;
};

// Splits the calendar into its events and hands each to take; the other components inside a
// VCALENDAR are named in notes.
class CalendarSplitter {
public:
    CalendarSplitter(int selector, const ImportSink& sink) : m_selector(selector), m_sink(sink) {}

    // False to stop (the sink said so, or a nesting too deep).
    bool Take(const ContentLine& line) {
        const bool begin = HasAt(line.text, 0, "BEGIN:");
        const bool end = HasAt(line.text, 0, "END:");
        if (begin) {
            const std::string kind = Upper(line.text.substr(6));
            if (++m_depth > kMaxCalendarNesting) {
                m_problem = "components nested deeper than " + std::to_string(kMaxCalendarNesting) +
                            " (line " + std::to_string(line.number) + ")";
                return false;
            }
            m_sawCalendar = m_sawCalendar || kind == "VCALENDAR" || kind == "VEVENT";
            const bool topLevel = m_depth == 2 || (m_depth == 1 && kind == "VEVENT");
            if (!m_current && topLevel && kind != "VCALENDAR") {
                m_current = Collected{kind, line.number, m_depth, {}, {}, {}};
            }
        }
        const bool unread =
            m_current && m_depth > m_current->depth && !begin && !end && !IsTrigger(line.text);
        if (m_current && m_current->kind == "VEVENT" && !unread) {
            AppendGuardedLine(m_current->text, line.text, m_current->notes);
            m_current->text += "\r\n";
            if (m_depth == m_current->depth && !m_current->summary) {
                m_current->summary = RawSummary(line.text);
            }
        }
        if (end) {
            const bool closes = m_current && m_depth == m_current->depth;
            m_depth -= m_depth > 0 ? 1 : 0;
            if (closes) {
                return Finish();
            }
        }
        return true;
    }

    bool SawCalendar() const { return m_sawCalendar; }
    const std::string& Problem() const { return m_problem; }

    void End() {
        if (m_current) {
            m_sink.note("line " + std::to_string(m_current->line) + ": " + Cut(m_current->kind) +
                        " has no END; not imported");
        }
    }

private:
    // Hands on the component just ended; false when the sink wants no more.
    bool Finish() {
        Collected done = std::move(*m_current);
        m_current.reset();
        if (done.kind == "VTIMEZONE") {
            return true; // zones come from the system's zone database
        }
        if (done.kind != "VEVENT") {
            m_sink.note("line " + std::to_string(done.line) + ": " + Cut(done.kind) +
                        " not imported: the section takes events only");
            return true;
        }
        Component event(icalparser_parse_string(done.text.c_str()));
        if (!event || icalcomponent_isa(event.get()) != ICAL_VEVENT_COMPONENT) {
            ImportedRecord record{done.line, {}, std::move(done.notes)};
            record.notes.push_back("the event cannot be read");
            return m_sink.record(std::move(record));
        }
        return m_sink.record(
            RecordOf(event.get(), m_selector, done.line, done.summary, std::move(done.notes)));
    }

    int m_selector;
    const ImportSink& m_sink;
    std::optional<Collected> m_current;
    std::size_t m_depth = 0;
    bool m_sawCalendar = false;
    std::string m_problem;
};

} // namespace

bool ReadCalendar(std::string_view utf8, int selector, const ImportSink& sink,
                  std::string& problem) {
    if (!IsCalendarSection(selector)) {
        problem = "events fit the anniversaries and the schedule only";
        return false;
    }
    icalerror_set_errors_are_fatal(0);
    CalendarSplitter splitter(selector, sink);
    ForEachUnfoldedLine(utf8, [&](const ContentLine& line) { return splitter.Take(line); });
    if (!splitter.Problem().empty()) {
        problem = splitter.Problem();
        return false;
    }
    if (!splitter.SawCalendar()) {
        problem = "no VCALENDAR or VEVENT in it";
        return false;
    }
    splitter.End();
    return true;
}

} // namespace q415v
