#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// iCalendar (RFC 5545) through libical: the anniversaries (selector 4) as yearly all-day
// events, the schedule (selector 5) as events with their start, end and a reminder. Times are
// local wall-clock times without a time zone, as the device keeps them.

bool IsCalendarSection(int selector);

// One VCALENDAR; records whose date holds no valid date are left out and named in skipped
// (their numbers, from 1).
std::string WriteCalendar(const std::vector<ExchangeFields>& records, int selector,
                          std::vector<std::size_t>& skipped);

// The events of a calendar as records of the section; false when the text is no calendar.
// An event without a start cannot be mapped: it comes back with no fields and a note.
bool ReadCalendar(std::string_view utf8, int selector, std::vector<ImportedRecord>& records);

} // namespace q415v
