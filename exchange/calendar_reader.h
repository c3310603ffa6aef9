#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// Components nested deeper than this are no calendar anyone writes; refused before libical
// sees them (its recursive free would overflow the stack).
inline constexpr std::size_t kMaxCalendarNesting = 64;

// The events of one or more VCALENDAR objects (or bare VEVENTs) as records of the anniversaries
// or the schedule, handed to sink one by one; each event is parsed by libical on its own. A TZID
// time becomes local time through the system's zone database (any other TZID is dropped and
// the time taken as floating), a UTC time too. Every loss is named in the record's notes:
// recurrence, further days, location, description and other properties, further alarms, an
// alarm on another day; components other than events are named in the sink's notes. False
// with a problem when the text is no calendar or nested too deep.
bool ReadCalendar(std::string_view utf8, int selector, const ImportSink& sink,
                  std::string& problem);

} // namespace q415v
