/*
 * Reads the system clock as local calendar fields and builds a DateTimeValue, shifting tm's year
 * from 1900 and its month from 0.
 */
#include "pages/local_now.h"

#include <ctime>

namespace q415v {

DateTimeValue LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTimeValue::FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace q415v
