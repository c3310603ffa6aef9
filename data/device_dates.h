#pragma once

#include "data/date_time.h"
#include "data/field_list.h"

#include <optional>
#include <string>
#include <string_view>

namespace q415v {

// A number 0..99 as one packed digit byte: its two decimal digits, each plus one, as the high
// and low nibble (0 is 0x11, 59 is 0x6A). Such a byte is never 0x00 or 0xF0.
char PackDigits(int value);
// The number of a packed digit byte, or nothing when a nibble is not 1..10.
std::optional<int> UnpackDigits(char byte);

// The year of the local calendar today; anniversaries carry it in PC form.
int CurrentYear();

// Device bytes to locale text for the date and time fields of a record of a dated section
// (4, 5, 7, 8, 9); other sections are left alone. Field 0 is a date; for the schedule fields
// 1, 2 and 4 are times, and the work stops at the first of them the record lacks.
// A field whose bytes are not the device form of a possible date or time (packed digits, as
// many as the device stores) becomes kInvalidDateTimeText, ':' and its bytes in upper-case hex
// ("invalid:AAAA", "invalid:" for an empty field), which EncodeDeviceDates writes back
// unchanged, so that a record nobody edited is saved as it came. An anniversary takes
// currentYear, or for 29 February the next leap year, so that the day survives the next save.
void DecodeDeviceDates(FieldList& record, int selector, const DateLocale& locale,
                       int currentYear = CurrentYear());

// Appends to out what DecodeDeviceDates makes of the device bytes of field index of a record
// of selector; false, with out unchanged, when that field is no date or time. For a loader that
// converts field by field.
bool AppendDecodedField(std::string_view bytes, int selector, std::size_t index,
                        const DateLocale& locale, int currentYear, std::string& out);

// Locale text to device bytes for the same fields. One working value, starting at the zero
// date, serves the whole record: a field whose text does not give a valid date or time takes
// the value of the field before it (30 December 1899 for a date, 00:00 after the date). A text
// "invalid:" with the upper-case hex of any number of bytes becomes those bytes and leaves the
// working value alone.
void EncodeDeviceDates(FieldList& record, int selector, const DateLocale& locale);

} // namespace q415v
