/*
 * Checks the header row of a CSV export in each interface language. ExportedHeader runs export for
 * one section and keeps the output up to and including the first CRLF. SetUp installs the shipped
 * texts, writes the language to the user profile and creates an empty file for every section, so
 * each export has something to read. Each case pins one section's header to fixed UTF-8 text. The
 * test then compares every section's header with that section's field captions, converted to UTF-8
 * and joined by CsvRow.
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "exchange/csv.h"
#include "tests/support/test_env.h"
#include "tests/tools/cli/shipped_texts.h"
#include "texts/interface_codec.h"
#include "texts/section_names.h"
#include "tools/cli/cli.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace q415v {
namespace {

std::string ExportedHeader(int selector) {
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args = {"export", "--section", std::to_string(selector),
                                           "--format", "csv"};
    const int status = cli::RunCli(args, out, err);
    EXPECT_EQ(status, 0) << err.str();
    const std::string csv = out.str();
    // With no CRLF, npos + 2 wraps around to 1, so only one character is returned and the
    // comparison fails.
    return csv.substr(0, csv.find("\r\n") + 2);
}

struct HeaderCase {
    const char* name;
    // languageValue is written to the profile as language=N. language is the enum that value
    // should select, used to fetch the reference captions.
    int languageValue;
    InterfaceLanguage language;
    int selector;
    const char* header; // UTF-8, as the editor's labels read
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

// The two user dictionaries, whose captions are compiled into the program, and a section whose
// captions the profile holds, in both interface languages.
const HeaderCase kCases[] = {
    {"GermanDictionaryGerman", 0, InterfaceLanguage::germanBased, 10,
     "Deutsches Wort,\xC3\x9C"
     "bersetzung ins Russische\r\n"},
    {"RussianDictionaryGerman", 0, InterfaceLanguage::germanBased, 11,
     "Russisches Wort,\xC3\x9C"
     "bersetzung ins Deutsche\r\n"},
    {"GermanDictionaryRussian", 1, InterfaceLanguage::russian, 10,
     "Немецкое заглавное слово,Русский перевод\r\n"},
    {"RussianDictionaryRussian", 1, InterfaceLanguage::russian, 11,
     "Русское заглавное слово,Немецкий перевод\r\n"},
    {"MemoGerman", 0, InterfaceLanguage::germanBased, 3, "Titel,Text\r\n"},
    {"MemoRussian", 1, InterfaceLanguage::russian, 3, "Заголовок,Текст\r\n"},
};

class CsvHeader : public ::testing::TestWithParam<HeaderCase> {
protected:
    void SetUp() override {
        test::InstallShippedTexts();
        // The profile holds only the language line, so every other setting keeps its default.
        test::WriteUserProfile("language=" + std::to_string(GetParam().languageValue) + "\n");
        std::filesystem::remove_all(test::ScratchDir() + "/data");
        std::filesystem::create_directories(test::ScratchDir() + "/data");
        // Every section needs a file, because the test exports each one in turn.
        for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
            ASSERT_TRUE(CreateEmptySectionFile(selector));
        }
    }
};

// Every section's header row holds the captions the window shows in the interface language.
TEST_P(CsvHeader, FollowsTheInterfaceLanguageAsTheWindowShowsIt) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(ExportedHeader(c.selector), c.header);
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        std::vector<std::string> captions;
        for (std::size_t field = 0; field < SectionFieldCount(selector); ++field) {
            captions.push_back(InterfaceToUtf8(FieldCaption(selector, field, c.language)));
            // A caption of "error" would mean the text is missing, and two such headers could
            // match each other without either being right.
            EXPECT_NE(captions.back(), "error") << selector << " " << field;
        }
        // The exported header must equal CsvRow of the captions byte for byte, CRLF included.
        EXPECT_EQ(ExportedHeader(selector), CsvRow(captions)) << selector;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CsvHeader, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
