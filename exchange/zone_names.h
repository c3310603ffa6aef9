#pragma once

#include <string_view>

namespace q415v {

// True when an iCalendar TZID names a zone of the system's zone database: a relative name
// without "..", with a regular file of that name under libical's zone folder. Any other TZID
// is never handed to libical, which would open it as a path.
bool IsSystemZone(std::string_view tzid);

} // namespace q415v
