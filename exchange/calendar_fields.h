#pragma once

#include <cstddef>
#include <libical/ical.h>
#include <memory>

namespace q415v::calendar {

// The fields of the two calendar sections as the iCalendar writer and reader map them.
inline constexpr std::size_t kDate = 0;
inline constexpr std::size_t kAnniversaryText = 1; // anniversaries
inline constexpr std::size_t kStart = 1;           // schedule
inline constexpr std::size_t kEnd = 2;
inline constexpr std::size_t kScheduleText = 3;
inline constexpr std::size_t kReminder = 4;

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
// A libical component freed with everything in it.
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

} // namespace q415v::calendar
