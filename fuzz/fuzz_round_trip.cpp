// Any bytes as a section file, with the shipped code tables: loading and saving it with no edit
// gives back the same bytes, except for what the writer always does: a fresh header (zeros
// where the layout has nothing, the count of whole records, the section code of the file's
// name), 0x00 after each length byte, each field cut at its first 0x00, exactly n fields per
// record, and nothing after the last whole record. The saved file loads whole and saves to
// the same bytes again.
#include "data/section_io.h"
#include "data/sections.h"
#include "fuzz/fuzz_scratch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const q415v::DateLocale kLocales[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"2", "1"}};
constexpr std::size_t kHeaderSize = 64;
std::string g_in;
std::string g_out;

using q415v::fuzz::ReadFile;
using q415v::fuzz::WriteFile;

// The fields of one record body as the writer keeps them: split at 0xF0, each up to its first
// 0x00, exactly n of them.
std::vector<std::string> KeptFields(std::string_view body, std::size_t n) {
    std::vector<std::string> fields(1);
    bool cut = false;
    for (char c : body) {
        if (c == '\xF0') {
            fields.emplace_back();
            cut = false;
        } else if (c == '\0') {
            cut = true;
        } else if (!cut) {
            fields.back() += c;
        }
    }
    fields.resize(n);
    return fields;
}

struct Expected {
    std::string bytes;              // the file the save must write
    std::size_t tooLong = SIZE_MAX; // the first record that no longer fits its length byte
};

// What saving the whole records of file gives, built apart from the reader and the writer.
Expected ExpectedSave(std::string_view file, int selector) {
    const std::size_t n = q415v::SectionFieldCount(selector);
    const std::size_t count =
        static_cast<unsigned char>(file[40]) * 256u + static_cast<unsigned char>(file[41]);
    std::string records;
    std::size_t whole = 0;
    Expected expected;
    for (std::size_t p = kHeaderSize; whole < count && p < file.size(); ++whole) {
        const std::size_t length = static_cast<unsigned char>(file[p]);
        if (length == 0 || p + length >= file.size()) {
            break;
        }
        std::string body;
        for (const std::string& field : KeptFields(file.substr(p + 2, length - 1), n)) {
            body += field + '\xF0';
        }
        body.back() = '\0';
        if (body.size() + 1 > 255 && expected.tooLong == SIZE_MAX) {
            expected.tooLong = whole;
        }
        records += static_cast<char>(body.size() + 1);
        records += '\0';
        records += body;
        p += length + 1;
    }
    std::string header(kHeaderSize, '\0');
    header.replace(0, 17, "QMX904 data file\x1A");
    header[32] = 'E';
    header[33] = 'V';
    header[40] = static_cast<char>(whole >> 8);
    header[41] = static_cast<char>(whole & 0xFF);
    header[42] = static_cast<char>(q415v::FileSectionCode(selector));
    expected.bytes = header + records;
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string base = q415v::fuzz::SetUpScratch("q415v-fuzz-round-trip");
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
    const q415v::DateLocale& locale = kLocales[data[0] / 11 % 4];
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    WriteFile(g_in, file);
    q415v::RecordStore store;
    const q415v::LoadResult result = q415v::LoadSectionFileAt(g_in, selector, store, locale);
    if (result != q415v::LoadResult::loaded && result != q415v::LoadResult::damaged) {
        return 0;
    }
    const Expected expected = ExpectedSave(file, selector);
    const q415v::SaveResult saved = q415v::SaveSectionFileAt(g_out, selector, store, locale);
    if (expected.tooLong != SIZE_MAX) {
        if (saved.status != q415v::SaveStatus::badRecord || saved.record != expected.tooLong) {
            __builtin_trap();
        }
        return 0;
    }
    if (!saved || ReadFile(g_out) != expected.bytes) {
        __builtin_trap();
    }
    q415v::RecordStore again;
    if (q415v::LoadSectionFileAt(g_out, selector, again, locale) != q415v::LoadResult::loaded ||
        again.Count() != store.Count() ||
        !q415v::SaveSectionFileAt(g_out, selector, again, locale) ||
        ReadFile(g_out) != expected.bytes) {
        __builtin_trap();
    }
    return 0;
}
