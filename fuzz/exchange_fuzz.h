// What the fuzzers of the import readers share: the input's first byte picks the section, the
// rest is the file's text; whatever a reader makes of it must pass the import filter, and every
// line it would report stays short.
#pragma once

#include "exchange/exchange_record.h"
#include "exchange/import_filter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace q415v::fuzz {

// Long enough for a note with a few cut names and values, short enough for a terminal line.
constexpr std::size_t kLongestNote = 1024;
// More than any test input holds, so that the limit is reached too.
constexpr std::size_t kRecordLimit = 50;

// No user profile and no installed resources: the readers run on the built-in defaults.
inline void UseNoProfile() {
    setenv("Q415V_PROFILE", "/nonexistent/q415v-fuzz.ini", 1);
    setenv("Q415V_RESOURCES", "/nonexistent", 1);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

inline void CheckNotes(const std::vector<std::string>& notes) {
    for (const std::string& note : notes) {
        if (note.size() > kLongestNote) {
            std::abort();
        }
    }
}

// A sink that checks every note and passes each record through the import filter, and stops
// the reading at kRecordLimit records as the importer stops at a section's limit.
class CheckingSink {
public:
    explicit CheckingSink(int selector)
        : m_sink{[](const std::string& note) { CheckNotes({note}); },
                 [this, selector](ImportedRecord&& record) {
                     if (!record.fields.empty()) {
                         ToSectionRecord(record, selector);
                     }
                     CheckNotes(record.notes);
                     if (++m_count > kRecordLimit) {
                         std::abort(); // read on after being told to stop
                     }
                     return m_count < kRecordLimit;
                 }} {}

    const ImportSink& Sink() const { return m_sink; }

private:
    std::size_t m_count = 0;
    ImportSink m_sink;
};

} // namespace q415v::fuzz
