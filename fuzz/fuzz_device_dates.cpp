// Any field bytes through DecodeDeviceDates and back: no crash, and every field encodes to the
// very bytes it came from, whether they hold a real date or time or not.
#include "data/device_dates.h"
#include "data/sections.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const q415v::DateLocale kLocales[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"2", "1"}};
constexpr int kDatedSelectors[] = {4, 5, 7, 8, 9};

std::vector<std::string> SplitFields(const uint8_t* data, size_t size) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xF0) {
            fields.emplace_back();
        } else {
            fields.back() += static_cast<char>(data[i]);
        }
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("Q415V_PROFILE", "/nonexistent/q415v-fuzz.ini", 1);
    setenv("Q415V_RESOURCES", "/nonexistent", 1);
    return 0;
}

// First byte: selector and locale; second: the current year; the rest: fields split at 0xF0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int selector = kDatedSelectors[data[0] % 5];
    const q415v::DateLocale& locale = kLocales[data[0] / 5 % 4];
    const int year = 1990 + data[1];
    const std::vector<std::string> device = SplitFields(data + 2, size - 2);

    q415v::FieldList record("!", "!");
    record.SetFields(device);
    q415v::DecodeDeviceDates(record, selector, locale, year);
    q415v::EncodeDeviceDates(record, selector, locale);

    for (size_t i = 0; i < device.size(); ++i) {
        if (record.Field(i) != device[i]) {
            __builtin_trap();
        }
    }
    // Free text as a date or time.
    q415v::DateTimeValue value;
    q415v::ParseDateTime(std::string(reinterpret_cast<const char*>(data + 2), size - 2), value,
                         locale);
    (void)q415v::FormatDateTime(value, q415v::DT_KIND_DATE, locale);
    (void)q415v::FormatDateTime(value, q415v::DT_KIND_TIME, locale);
    return 0;
}
