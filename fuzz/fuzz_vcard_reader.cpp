// Any text read as vCards into a telephone book: no crash, no read past the input, short notes.
#include "exchange/vcard.h"
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q415v::fuzz::UseNoProfile();
    return 0;
}

// First byte: the book (even: personal, odd: business); the rest: the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int selector = 1 + data[0] % 2;
    const q415v::fuzz::CheckingSink sink(selector);
    q415v::ReadVCards(q415v::fuzz::Text(data, size), selector, sink.Sink());
    return 0;
}
