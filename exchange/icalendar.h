#pragma once

#include "exchange/exchange_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// iCalendar (RFC 5545) through libical: the anniversaries (selector 4) as yearly all-day
// events from 1972 on (a leap year, so that 29 February shows in every leap year and every
// earlier occurrence shows), the schedule (selector 5) as events with their start, end and a
// reminder. Times are local wall-clock times without a time zone, as the device keeps them.

bool IsCalendarSection(int selector);

// The lines that open and close a VCALENDAR.
std::string CalendarBegin();
std::string CalendarEnd();

// One VEVENT for a record, with the given UID and DTSTAMP (UTC, 20240517T093000Z); nothing
// when a date or time of the record is no real one (why says which).
std::optional<std::string> WriteEvent(const ExchangeFields& fields, int selector,
                                      const std::string& uid, const std::string& stamp,
                                      std::string& why);

// The current UTC time as a DTSTAMP value.
std::string CurrentStamp();

} // namespace q415v
