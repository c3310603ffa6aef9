// Any bytes as a section file: loading never reads past the data, and whatever loads saves to
// a file that loads again to the same records, as far as the device form can hold them.
#include "data/date_time.h"
#include "data/section_io.h"
#include "data/sections.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const q415v::DateLocale kLocales[] = {{"0", "0"}, {"1", "1"}, {"2", "1"}};
std::string g_in;
std::string g_out;

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A line break of the PC form is CR LF and a lone CR in device form: once a record's text
// held a CR, its text fields come back with every LF dropped and one put after each CR.
std::string AsLineBreaksComeBack(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '\n') {
            out.push_back(c);
        }
        if (c == '\r') {
            out.push_back('\n');
        }
    }
    return out;
}

// Whether a record saved and loaded again keeps what the loaded record held: exactly n fields,
// missing ones empty; text as its line breaks come back; a date or time as it was, unless it
// was none (its bytes gave none, or the record lacked it): such a field takes the value
// before it.
bool Kept(int selector, const q415v::FieldList& before, const q415v::FieldList& after) {
    const std::size_t n = q415v::SectionFieldCount(selector);
    if (after.Count() != n) {
        return false;
    }
    bool crSeen = false;
    for (std::size_t j = 0; j < n; ++j) {
        const std::string* was = before.Field(j);
        const std::string& is = *after.Field(j);
        if (q415v::SectionFieldKind(selector, j) != q415v::FieldKind::text) {
            if (was != nullptr && *was != q415v::kInvalidDateTimeText && *was != is) {
                return false;
            }
            continue;
        }
        const std::string text = was != nullptr ? *was : std::string();
        crSeen = crSeen || text.find('\r') != std::string::npos;
        if (is != (crSeen ? AsLineBreaksComeBack(text) : text)) {
            return false;
        }
    }
    return true;
}

bool SameRecords(int selector, const q415v::RecordStore& loaded, const q415v::RecordStore& again) {
    if (again.Count() != loaded.Count()) {
        return false;
    }
    for (std::size_t i = 0; i < loaded.Count(); ++i) {
        if (!Kept(selector, loaded.Records()[i], again.Records()[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("Q415V_PROFILE", "/nonexistent/q415v-fuzz.ini", 1);
    setenv("Q415V_RESOURCES", Q415V_SOURCE_RESOURCES, 1);
    const std::string base = "/tmp/q415v-fuzz-" + std::to_string(getpid());
    g_in = base + ".in";
    g_out = base + ".out";
    return 0;
}

// First byte: section selector and locale; the rest: the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int selector = data[0] % 11 + 1;
    const q415v::DateLocale& locale = kLocales[data[0] / 11 % 3];
    WriteFile(g_in, data + 1, size - 1);
    q415v::RecordStore store;
    const q415v::LoadResult result = q415v::LoadSectionFileAt(g_in, selector, store, locale);
    if (result != q415v::LoadResult::loaded && result != q415v::LoadResult::damaged) {
        return 0;
    }
    if (!q415v::SaveSectionFileAt(g_out, selector, store, locale)) {
        return 0; // a record the format cannot hold after conversion; the file stays
    }
    q415v::RecordStore again;
    if (q415v::LoadSectionFileAt(g_out, selector, again, locale) != q415v::LoadResult::loaded ||
        !SameRecords(selector, store, again)) {
        __builtin_trap();
    }
    return 0;
}
