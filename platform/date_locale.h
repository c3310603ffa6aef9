#pragma once

#include <string>
#include <string_view>

namespace q415v {

// The two settings of the user's locale that date and time texts follow.
struct DateLocale {
    // "0" month first, "1" day first, "2" year first.
    std::string dateOrder = "1";
    // "0" 12-hour clock with AM/PM, "1" 24-hour clock.
    std::string timeFormat = "1";
};

// Derives the settings from strftime-style formats such as nl_langinfo(D_FMT) and (T_FMT).
DateLocale DateLocaleFromFormats(std::string_view dateFormat, std::string_view timeFormat);

// The settings of the user's LC_TIME locale (LC_ALL, LC_TIME, LANG), read at each call;
// an unknown locale gives the settings of the "C" locale.
DateLocale UserDateLocale();

} // namespace q415v
