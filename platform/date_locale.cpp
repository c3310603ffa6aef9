/*
 * Derives the date order and clock style from strftime-style formats. Composite conversions are
 * first expanded into their parts. The position of the first year, month and day conversion then
 * picks the order, and any 12-hour hour conversion picks the 12-hour clock. UserDateLocale reads
 * both formats from the user's LC_TIME locale, through a locale object made and freed at each
 * call.
 */
#include "platform/date_locale.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace q415v {
namespace {

// Expands the composite conversions that stand for a whole date or time.
std::string Expand(std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end is copied as it stands.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out.push_back(format[i]);
            continue;
        }
        const char c = format[++i];
        // For example, "%D" becomes "%m/%d/%y", so its month and day can be found by Find.
        if (c == 'D' || c == 'x') {
            out += "%m/%d/%y";
        } else if (c == 'F') {
            out += "%Y-%m-%d";
        } else if (c == 'r') {
            out += "%I:%M:%S %p";
        } else if (c == 'T' || c == 'X') {
            out += "%H:%M:%S";
        } else {
            out += '%';
            out += c;
        }
    }
    return out;
}

// Position of the first of the given conversions (after optional flags such as %-d), or npos.
std::size_t Find(const std::string& format, std::string_view conversions) {
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && (format[j] == '-' || format[j] == '_' || format[j] == '0' ||
                                     format[j] == 'E' || format[j] == 'O')) {
            ++j;
        }
        if (j < format.size() && conversions.find(format[j]) != std::string_view::npos) {
            return i;
        }
        // Jumping to j makes the loop's ++i step past the conversion letter, so "%%d" does not
        // match.
        i = j;
    }
    return std::string::npos;
}

} // namespace

DateLocale DateLocaleFromFormats(std::string_view dateFormat, std::string_view timeFormat) {
    const std::string date = Expand(dateFormat);
    const std::string time = Expand(timeFormat);
    const std::size_t year = Find(date, "yYCG");
    const std::size_t month = Find(date, "mbBh");
    const std::size_t day = Find(date, "de");
    DateLocale locale;
    // Year first needs the year before every month and day conversion present: "%Y-%m-%d" gives
    // "2", "%m/%d/%y" gives "0", and "%d.%m.%Y" or a format with none gives "1".
    if (year != std::string::npos && (month == std::string::npos || year < month) &&
        (day == std::string::npos || year < day)) {
        locale.dateOrder = "2";
    } else if (month != std::string::npos && day != std::string::npos && month < day) {
        locale.dateOrder = "0";
    } else {
        locale.dateOrder = "1";
    }
    // "%I:%M:%S %p" contains %I, so it gives "0".
    locale.timeFormat = Find(time, "Il") != std::string::npos ? "0" : "1";
    return locale;
}

DateLocale UserDateLocale() {
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    if (user == static_cast<locale_t>(nullptr)) {
        // Neither locale could be made, so the default settings are returned.
        return {};
    }
    // The format strings belong to the locale, so they are used before freelocale.
    const DateLocale locale =
        DateLocaleFromFormats(nl_langinfo_l(D_FMT, user), nl_langinfo_l(T_FMT, user));
    freelocale(user);
    return locale;
}

} // namespace q415v
