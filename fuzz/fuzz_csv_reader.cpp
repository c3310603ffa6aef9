// Any text read as CSV into any section: no crash, no read past the input, short notes.
#include "data/sections.h"
#include "exchange/csv.h"
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q415v::fuzz::UseNoProfile();
    return 0;
}

// First byte: the section (1 to 11); the rest: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int selector = 1 + data[0] % q415v::kLastSelector;
    const std::vector<std::vector<std::string>> captions = {{"Name", "Telefon", "Datum"}};
    const q415v::fuzz::CheckingSink sink(selector);
    q415v::ReadCsv(q415v::fuzz::Text(data, size), selector, captions, sink.Sink());
    return 0;
}
