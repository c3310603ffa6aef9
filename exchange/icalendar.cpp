#include "exchange/icalendar.h"

#include "data/sections.h"
#include "exchange/content_lines.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <libical/ical.h>
#include <memory>

namespace q415v {
namespace {

constexpr std::size_t kDate = 0;
constexpr std::size_t kAnniversaryText = 1;
constexpr std::size_t kStart = 1;
constexpr std::size_t kEnd = 2;
constexpr std::size_t kScheduleText = 3;
constexpr std::size_t kReminder = 4;

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

bool ReadNumbers(const std::string& text, const char* format, int* a, int* b, int* c) {
    char rest = 0;
    return c != nullptr ? std::sscanf(text.c_str(), format, a, b, c, &rest) == 3
                        : std::sscanf(text.c_str(), format, a, b, &rest) == 2;
}

// The date of "2024-05-17" as an all-day time, or a null time.
icaltimetype DateOf(const std::string& iso) {
    int year = 0, month = 0, day = 0;
    icaltimetype date = icaltime_null_date();
    if (ReadNumbers(iso, "%4d-%2d-%2d%c", &year, &month, &day)) {
        date.year = year;
        date.month = month;
        date.day = day;
    }
    return date;
}

// The date at the time "09:30", as a floating local time.
icaltimetype At(icaltimetype date, const std::string& time) {
    int hour = 0, minute = 0;
    ReadNumbers(time, "%2d:%2d%c", &hour, &minute, nullptr);
    date.is_date = 0;
    date.hour = hour;
    date.minute = minute;
    date.second = 0;
    return date;
}

int Minutes(const std::string& time) {
    int hour = 0, minute = 0;
    ReadNumbers(time, "%2d:%2d%c", &hour, &minute, nullptr);
    return hour * 60 + minute;
}

// A stable identifier from the record's content, so that importing the same export twice
// updates the events instead of doubling them.
std::string UidOf(const ExchangeFields& fields, int selector) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::string& field : fields) {
        for (const char c : field + '\x1F') {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    char uid[64];
    std::snprintf(uid, sizeof uid, "%016llx-%d@q415v", static_cast<unsigned long long>(hash),
                  selector);
    return uid;
}

icalcomponent* AnniversaryEvent(const ExchangeFields& fields, icaltimetype date) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_dtstart(date));
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string("FREQ=YEARLY")));
    icalcomponent_add_property(event, icalproperty_new_summary(fields[kAnniversaryText].c_str()));
    return event;
}

icalcomponent* ScheduleEvent(const ExchangeFields& fields, icaltimetype date) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const icaltimetype start = At(date, fields[kStart]);
    icaltimetype end = At(date, fields[kEnd]);
    if (Minutes(fields[kEnd]) < Minutes(fields[kStart])) {
        icaltime_adjust(&end, 1, 0, 0, 0); // an end before the start is on the next day
    }
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    icalcomponent_add_property(event, icalproperty_new_dtend(end));
    icalcomponent_add_property(event, icalproperty_new_summary(fields[kScheduleText].c_str()));
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(fields[kScheduleText].c_str()));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration =
        icaldurationtype_from_int((Minutes(fields[kReminder]) - Minutes(fields[kStart])) * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(event, alarm);
    return event;
}

// A time of an event as local wall-clock time: UTC times are turned into the local zone.
icaltimetype LocalTime(icaltimetype time) {
    if (time.is_date != 0 || icaltime_is_utc(time) == 0) {
        return time;
    }
    const std::time_t seconds = icaltime_as_timet(time);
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

std::string IsoTimeOf(const icaltimetype& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour % 100, t.minute % 100);
    return text;
}

// The reminder of an event: the start moved by its first alarm's relative trigger.
std::string ReminderOf(icalcomponent* event, const icaltimetype& start) {
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    icalproperty* trigger =
        alarm != nullptr ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
    if (trigger == nullptr) {
        return IsoTimeOf(start);
    }
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (icaltime_is_null_time(value.time) == 0) {
        return IsoTimeOf(LocalTime(value.time));
    }
    const int minutes =
        ((start.hour * 60 + start.minute + icaldurationtype_as_int(value.duration) / 60) % 1440 +
         1440) %
        1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

ImportedRecord RecordOf(icalcomponent* event, int selector, std::size_t line) {
    ImportedRecord record{line, ExchangeFields(SectionFieldCount(selector)), {}};
    const icaltimetype start = LocalTime(icalcomponent_get_dtstart(event));
    const char* summary = icalcomponent_get_summary(event);
    if (icaltime_is_null_time(start) != 0) {
        record.fields.clear();
        record.notes.push_back("an event without a start cannot be mapped");
        return record;
    }
    record.fields[kDate] = IsoDateOf(start);
    if (SectionOf(selector) == Section::anniversaries) {
        record.fields[kAnniversaryText] = summary != nullptr ? summary : "";
        return record;
    }
    record.fields[kScheduleText] = summary != nullptr ? summary : "";
    const icaltimetype end = LocalTime(icalcomponent_get_dtend(event));
    record.fields[kStart] = start.is_date != 0 ? "00:00" : IsoTimeOf(start);
    record.fields[kEnd] = icaltime_is_null_time(end) != 0 ? record.fields[kStart]
                          : start.is_date != 0            ? "23:59"
                                                          : IsoTimeOf(end);
    record.fields[kReminder] = ReminderOf(event, start);
    return record;
}

// The numbers of the lines that begin events, in order.
std::vector<std::size_t> EventLines(std::string_view utf8) {
    std::vector<std::size_t> lines;
    for (const ContentLine& line : UnfoldLines(utf8)) {
        std::string upper = line.text;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (upper == "BEGIN:VEVENT") {
            lines.push_back(line.number);
        }
    }
    return lines;
}

} // namespace

bool IsCalendarSection(int selector) {
    const Section section = SectionOf(selector);
    return section == Section::anniversaries || section == Section::schedule;
}

std::string WriteCalendar(const std::vector<ExchangeFields>& records, int selector,
                          std::vector<std::size_t>& skipped) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//q415v//organizer//EN"));
    const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const icaltimetype date = DateOf(records[i][kDate]);
        if (icaltime_is_null_time(date) != 0 || icaltime_is_valid_time(date) == 0) {
            skipped.push_back(i + 1);
            continue;
        }
        icalcomponent* event = SectionOf(selector) == Section::anniversaries
                                   ? AnniversaryEvent(records[i], date)
                                   : ScheduleEvent(records[i], date);
        icalcomponent_add_property(event,
                                   icalproperty_new_uid(UidOf(records[i], selector).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(now));
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result(text != nullptr ? text : "");
    std::free(text);
    return result;
}

bool ReadCalendar(std::string_view utf8, int selector, std::vector<ImportedRecord>& records) {
    icalerror_set_errors_are_fatal(0);
    const std::string text(utf8);
    Component root(icalparser_parse_string(text.c_str()));
    if (!root) {
        return false;
    }
    const std::vector<std::size_t> lines = EventLines(utf8);
    std::size_t index = 0;
    const auto take = [&](icalcomponent* event) {
        records.push_back(RecordOf(event, selector, index < lines.size() ? lines[index] : 0));
        ++index;
    };
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT) {
        take(root.get());
        return true;
    }
    if (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        return false;
    }
    for (icalcomponent* event =
             icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        take(event);
    }
    return true;
}

} // namespace q415v
