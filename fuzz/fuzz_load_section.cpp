// Any bytes as a section file: loading never reads past the data, and whatever loads saves to
// a file that loads again to the same records, field by field.
#include "data/date_time.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "fuzz/fuzz_scratch.h"

#include <cstdint>
#include <string>

namespace {

const q415v::DateLocale kLocales[] = {{"0", "0"}, {"1", "1"}, {"2", "1"}};
std::string g_in;
std::string g_out;

// Whether a record saved and loaded again holds what the loaded record held: exactly n
// fields, each as it was; a field the record lacked comes back empty, a date or time as the
// text of empty bytes.
bool Kept(int selector, const q415v::FieldList& before, const q415v::FieldList& after) {
    const std::size_t n = q415v::SectionFieldCount(selector);
    if (after.Count() != n) {
        return false;
    }
    for (std::size_t j = 0; j < n; ++j) {
        const bool text = q415v::SectionFieldKind(selector, j) == q415v::FieldKind::text;
        const std::string missing = text ? "" : std::string(q415v::kInvalidDateTimeText) + ":";
        if (after.Field(j) != (j < before.Count() ? before.Field(j) : std::string_view(missing))) {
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
    const std::string base = q415v::fuzz::SetUpScratch("q415v-fuzz");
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
    q415v::fuzz::WriteFile(g_in, {reinterpret_cast<const char*>(data + 1), size - 1});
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
