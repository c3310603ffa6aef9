/*
 * Checks that errno values become reason texts in the interface language. A few common causes map
 * to fixed profile keys, read from the language's section of the user profile. Any other cause
 * falls back to the system's own description, converted to the interface encoding.
 */
#include "tests/support/temp_profile.h"
#include "texts/error_reasons.h"
#include "texts/interface_codec.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace q415v {
namespace {

struct ReasonCase {
    const char* name;
    int error;
    const char* key;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorReasonTest : public ::testing::TestWithParam<ReasonCase> {
protected:
    // Each section gets keys 130 to 135 whose text names the language and the key, so key 131
    // reads "de131" in the German-based section and "ru131" in the Russian one.
    void SetUp() override {
        std::string german = "[germanbased]\n";
        std::string russian = "[russian]\n";
        for (int key = 130; key <= 135; ++key) {
            german += std::to_string(key) + "=de" + std::to_string(key) + "\n";
            russian += std::to_string(key) + "=ru" + std::to_string(key) + "\n";
        }
        test::ResetUserProfile(german + russian);
    }
};

// The common causes read in the interface language, each from its text of the profile.
TEST_P(ErrorReasonTest, ReadsInTheInterfaceLanguage) {
    const ReasonCase& c = GetParam();
    // Several errors share a key, for example ENOSPC and EDQUOT both reading key 130.
    EXPECT_EQ(ErrorReasonText(InterfaceLanguage::germanBased, c.error), std::string("de") + c.key);
    EXPECT_EQ(ErrorReasonText(InterfaceLanguage::russian, c.error), std::string("ru") + c.key);
}

INSTANTIATE_TEST_SUITE_P(Common, ErrorReasonTest,
                         ::testing::Values(ReasonCase{"NoSpace", ENOSPC, "130"},
                                           ReasonCase{"QuotaExceeded", EDQUOT, "130"},
                                           ReasonCase{"Access", EACCES, "131"},
                                           ReasonCase{"NotPermitted", EPERM, "131"},
                                           ReasonCase{"ReadOnlyFileSystem", EROFS, "132"},
                                           ReasonCase{"NotADirectory", ENOTDIR, "133"},
                                           ReasonCase{"IsADirectory", EISDIR, "134"},
                                           ReasonCase{"InputOutput", EIO, "135"}),
                         [](const ::testing::TestParamInfo<ReasonCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ErrorReason, AnUncommonCauseGivesTheSystemsDescription) {
    // The empty profile leaves the profile no texts to read, so the result must come from
    // strerror, converted with Utf8ToInterface.
    test::ResetUserProfile("");
    EXPECT_EQ(ErrorReasonText(InterfaceLanguage::russian, ENAMETOOLONG),
              Utf8ToInterface(std::strerror(ENAMETOOLONG)));
}

} // namespace
} // namespace q415v
