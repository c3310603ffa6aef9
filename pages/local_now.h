#pragma once

#include "data/date_time.h"

namespace q415v {

// The current local date and time, to the second.
DateTimeValue LocalNow();

} // namespace q415v
