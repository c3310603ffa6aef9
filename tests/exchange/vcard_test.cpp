/*
 * Checks reading vCards into the personal phone book section and writing one back. Read ignores
 * file notes and keeps every record the reader delivers, so a test sees exactly what ReadVCards
 * produced from its text.
 */
#include "exchange/vcard.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr int kPersonal = 1;

std::vector<ImportedRecord> Read(std::string_view text) {
    std::vector<ImportedRecord> records;
    ReadVCards(text, kPersonal,
               {[](const std::string&) {},
                [&](ImportedRecord&& record) {
                    records.push_back(std::move(record));
                    return true;
                }});
    return records;
}

TEST(VCard, QuotedPrintableWithSoftLineBreaksAndBase64AreDecodedByCharset) {
    const std::vector<ImportedRecord> records =
        Read("BEGIN:VCARD\r\nVERSION:2.1\r\n"
             "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=D0=98=D0=B2=\r\n"
             "=D0=B0=D0=BD\r\n"
             "NOTE;ENCODING=b;CHARSET=WINDOWS-1251:z/Do4uXy\r\n"
             "TEL;CELL:1\r\nEND:VCARD\r\n");
    ASSERT_EQ(records.size(), 1u);
    // The quoted-printable name continues across a soft line break (a trailing =) and is decoded
    // as UTF-8. The base64 note is decoded from Windows-1251. FN, TEL and NOTE land in fields 0, 2
    // and 4, and no note is attached.
    EXPECT_EQ(records[0].fields, (ExchangeFields{"Иван", "", "1", "", "Привет"}));
    EXPECT_TRUE(records[0].notes.empty());
}

TEST(VCard, ARecordWithoutANameIsLabelledAndComesBackWithoutOne) {
    const std::string card = WriteVCard({"", "", "0171 555", "", ""}, kPersonal, "u");
    // With no name, N has only empty components and FN falls back to the phone number so the card
    // still has a label.
    EXPECT_NE(card.find("\r\nN:;;;;\r\nFN:0171 555\r\n"), std::string::npos) << card;
    const std::vector<ImportedRecord> records = Read(card);
    ASSERT_EQ(records.size(), 1u);
    // Reading the card back gives an empty name again, not the number taken from FN.
    EXPECT_EQ(records[0].fields, (ExchangeFields{"", "", "0171 555", "", ""}));
}

TEST(VCard, AReportedValueIsCutToAReadableLength) {
    const std::vector<ImportedRecord> records =
        Read("BEGIN:VCARD\r\nFN:A\r\nPHOTO:" + std::string(15000, 'x') + "\r\nEND:VCARD\r\n");
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].notes.size(), 1u);
    // A long value is quoted as its first 60 bytes and an ellipsis, followed by its full byte
    // count.
    EXPECT_EQ(records[0].notes[0], "PHOTO \"" + std::string(60, 'x') +
                                       "…\" (15000 bytes) not kept: the section has no field "
                                       "for it");
}

} // namespace
} // namespace q415v
