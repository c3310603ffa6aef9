/*
 * Checks the unfolding and folding of content lines. ForEachUnfoldedLine accepts CRLF, a lone CR
 * or LF as line ends, joins continuations that begin with a space or tab onto the line before, and
 * numbers each logical line by the physical line it starts on. AppendFolded splits a long line
 * into pieces of at most 75 octets, each ending in CRLF.
 */
#include "exchange/content_lines.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(ContentLines, FoldedLinesJoinAndKeepTheLineTheyStartOn) {
    std::vector<ContentLine> lines;
    ForEachUnfoldedLine("BEGIN:VCARD\r\nFN:Ann\r\n a\r\n\tb\rEND:VCARD\n",
                        [&](const ContentLine& line) {
                            lines.push_back(line);
                            return true;
                        });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "FN:Annab");
    EXPECT_EQ(lines[1].number, 2u);
    EXPECT_EQ(lines[2].text, "END:VCARD");
    EXPECT_EQ(lines[2].number, 5u);
}

TEST(ContentLines, LongLinesFoldAt75OctetsAndNeverInsideACharacter) {
    // 74 ASCII octets, then two-octet letters: the first fold must not split the letter that
    // would straddle octet 75.
    const std::string line = std::string(74, 'x') + "\xD0\x98\xD0\x98" + std::string(100, 'y');
    std::string out;
    AppendFolded(out, line);

    std::string joined;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string physical = out.substr(start, end - start);
        EXPECT_LE(physical.size(), 75u);
        // Each continuation starts with the one folding whitespace octet, which is dropped here to
        // rebuild the original line.
        joined += start == 0 ? physical : physical.substr(1);
        start = end + 2;
    }
    // The first two-octet letter would occupy octets 75 and 76, so the first fold comes after 74
    // octets rather than 75.
    EXPECT_EQ(out.substr(0, 76), std::string(74, 'x') + "\r\n");
    EXPECT_EQ(joined, line);
}

} // namespace
} // namespace q415v
