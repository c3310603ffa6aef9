// Any text read as iCalendar into the anniversaries or the schedule: no crash, no read past the
// input, short notes, and no TZID that names a path reaching libical (the zone folder only).
#include "exchange/calendar_reader.h"
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q415v::fuzz::UseNoProfile();
    setenv("TZ", "Europe/Berlin", 1);
    return 0;
}

// First byte: the section (even: anniversaries, odd: schedule); the rest: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int selector = 4 + data[0] % 2;
    const q415v::fuzz::CheckingSink sink(selector);
    std::string problem;
    q415v::ReadCalendar(q415v::fuzz::Text(data, size), selector, sink.Sink(), problem);
    return 0;
}
