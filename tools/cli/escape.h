#pragma once

#include "data/field_list.h"

#include <array>
#include <string>
#include <string_view>

namespace q415v::cli {

// One field as UTF-8 on one line: the interface encoding decoded, with \\, \t, \r and \n
// escaped and every other control byte (and a byte without a character) as \xHH.
std::string EscapeField(std::string_view bytes);

// A record on one line: its escaped fields separated by a TAB.
std::string RecordLine(const FieldList& record);

// The same escapes through a table of what each byte becomes, built once, for a caller that
// writes many records.
class FieldEscaper {
public:
    FieldEscaper();
    void AppendField(std::string_view bytes, std::string& out) const;
    // The record's escaped fields separated by a TAB, and a line end.
    void AppendLine(const FieldList& record, std::string& out) const;

private:
    // Each byte's text: at most four bytes ("\xHH" or a UTF-8 sequence) and their count.
    static constexpr std::size_t kMaxByteText = 4;
    struct ByteText {
        std::array<char, kMaxByteText> bytes{};
        unsigned char size = 0;
    };
    std::array<ByteText, 256> m_texts{};
};

} // namespace q415v::cli
