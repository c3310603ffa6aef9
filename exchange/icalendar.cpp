/*
 * Turns exchange records of the anniversary and schedule sections into VEVENT text with libical,
 * one event at a time. CalendarBegin and CalendarEnd give the enclosing VCALENDAR lines, so a
 * caller writes the begin, then each event, then the end. WriteEvent has EventOf check the
 * record's date and times and build either a yearly all-day event or a timed event with a display
 * alarm. It then adds the caller's UID and DTSTAMP and serialises the component. A record with an
 * unreadable date or time yields no event, and the reason is written into why.
 */
#include "exchange/icalendar.h"

#include "data/date_time.h"
#include "data/sections.h"
#include "exchange/calendar_fields.h"

#include <cstdio>
#include <cstdlib>
#include <libical/ical.h>
#include <memory>

namespace q415v {
namespace {

using namespace calendar;

// The year the anniversaries recur from: a leap year, for 29 February.
constexpr int kAnniversaryYear = 1972;

// The date of "2024-05-17" as an all-day time, or nothing when it is no real date.
std::optional<icaltimetype> DateOf(const std::string& iso, bool anniversary) {
    // Both checks are needed. The %c conversion succeeds only when something follows the day,
    // which makes the count 4. The size check rejects short forms such as 2024-5-17, which sscanf
    // alone would accept.
    int year = 0, month = 0, day = 0;
    char rest = 0;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3 ||
        iso.size() != 10) {
        return std::nullopt;
    }
    // The year is replaced before validation, so an anniversary on 29 February of any year is
    // checked against 1972 and passes. As a schedule date, 2023-02-29 fails.
    year = anniversary ? kAnniversaryYear : year;
    if (!DateTimeValue::FromDate(year, month, day).IsValid()) {
        return std::nullopt;
    }
    // The null date has is_date set, so the value is written as a DATE without a time.
    icaltimetype date = icaltime_null_date();
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

// Minutes after midnight of "09:30", or nothing when it is no real time.
std::optional<int> MinutesOf(const std::string& time) {
    int hour = 0, minute = 0;
    char rest = 0;
    // Only the exact five-byte HH:MM shape is read. "09:30" gives 9 * 60 + 30 = 570, while "24:00"
    // or "9:30x" give nothing.
    if (time.size() != 5 || std::sscanf(time.c_str(), "%2d:%2d%c", &hour, &minute, &rest) != 2 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return hour * 60 + minute;
}

// The date at a time of day, as a floating local time.
icaltimetype At(icaltimetype date, int minutes) {
    // Clearing is_date turns the all-day date into a date-time; for example, 570 minutes gives
    // 09:30:00.
    date.is_date = 0;
    date.hour = minutes / 60;
    date.minute = minutes % 60;
    date.second = 0;
    return date;
}

// An empty SUMMARY is no valid property: a record without a text has none.
void AddSummary(icalcomponent* event, const std::string& text) {
    if (!text.empty()) {
        icalcomponent_add_property(event, icalproperty_new_summary(text.c_str()));
    }
}

icalcomponent* AnniversaryEvent(const ExchangeFields& fields, icaltimetype date) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // The start date carries the 1972 year from DateOf, and the yearly rule repeats it from there
    // with no end.
    icalcomponent_add_property(event, icalproperty_new_dtstart(date));
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string("FREQ=YEARLY")));
    AddSummary(event, fields[kAnniversaryText]);
    return event;
}

icalcomponent* ScheduleEvent(const ExchangeFields& fields, icaltimetype date, int start, int end,
                             int reminder) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icaltimetype endTime = At(date, end);
    // With start 23:00 (1380) and end 01:00 (60), the end moves to 01:00 on the following day. An
    // end equal to the start stays on the same day.
    if (end < start) {
        icaltime_adjust(&endTime, 1, 0, 0, 0); // an end before the start is on the next day
    }
    icalcomponent_add_property(event, icalproperty_new_dtstart(At(date, start)));
    icalcomponent_add_property(event, icalproperty_new_dtend(endTime));
    AddSummary(event, fields[kScheduleText]);
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    // DISPLAY alarms need a description, even for a record without a text.
    const std::string& text = fields[kScheduleText];
    icalcomponent_add_property(
        alarm, icalproperty_new_description(text.empty() ? "Reminder" : text.c_str()));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    // The trigger is an offset from the start, in seconds. A reminder at 09:15 for a start at
    // 09:30 gives (555 - 570) * 60 = -900, fifteen minutes before.
    trigger.duration = icaldurationtype_from_int((reminder - start) * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(event, alarm);
    return event;
}

// The event of a record, or nothing with the reason.
icalcomponent* EventOf(const ExchangeFields& fields, int selector, std::string& why) {
    const bool anniversary = SectionOf(selector) == Section::anniversaries;
    // The date is checked before any time, and the times in the order start, end, reminder, so why
    // names the first field that fails. Anniversaries never read the time fields.
    const std::optional<icaltimetype> date = DateOf(fields[kDate], anniversary);
    if (!date) {
        why = "date " + Shown(fields[kDate]) + " is no real date";
        return nullptr;
    }
    if (anniversary) {
        return AnniversaryEvent(fields, *date);
    }
    std::optional<int> times[3];
    const std::size_t indexes[3] = {kStart, kEnd, kReminder};
    for (std::size_t k = 0; k < 3; ++k) {
        times[k] = MinutesOf(fields[indexes[k]]);
        if (!times[k]) {
            why = "time " + Shown(fields[indexes[k]]) + " is no real time";
            return nullptr;
        }
    }
    return ScheduleEvent(fields, *date, *times[0], *times[1], *times[2]);
}

} // namespace

bool IsCalendarSection(int selector) {
    const Section section = SectionOf(selector);
    return section == Section::anniversaries || section == Section::schedule;
}

std::string CalendarBegin() {
    // Content lines end in CR LF, as RFC 5545 requires.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//q415v//organizer//EN\r\n";
}

std::string CalendarEnd() {
    return "END:VCALENDAR\r\n";
}

std::string CurrentStamp() {
    // DTSTAMP is a UTC value, hence the UTC zone rather than local time.
    const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    return icaltime_as_ical_string(now);
}

std::optional<std::string> WriteEvent(const ExchangeFields& fields, int selector,
                                      const std::string& uid, const std::string& stamp,
                                      std::string& why) {
    Component event(EventOf(fields, selector, why));
    if (!event) {
        return std::nullopt;
    }
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
    // The stamp text is parsed back into a time, so it has to be in the form that CurrentStamp
    // gives.
    icalcomponent_add_property(event.get(),
                               icalproperty_new_dtstamp(icaltime_from_string(stamp.c_str())));
    // The _r variant returns a buffer the caller owns, which is released with free below. A null
    // result becomes an empty string.
    char* text = icalcomponent_as_ical_string_r(event.get());
    std::string result(text != nullptr ? text : "");
    std::free(text);
    return result;
}

} // namespace q415v
