#include "texts/caption_tables.h"

#include "texts/interface_codec.h"

#include <array>

namespace q415v {
namespace {

struct CaptionEntry {
    const char* german;  // interface-encoded bytes
    const char* russian; // UTF-8 source, encoded when the table is built
};

// Entries of the one model built, in the order of Caption. The capital U with diaeresis of the
// two German translation labels is written as its interface byte 0x82.
constexpr std::array<CaptionEntry, 11> kModelEntries = {{
    {"PN318K Link", "PN318K Link"},
    {"Verbarium PN318V - PC link", "Verbarium PN318V - PC link"},
    {"Verbarium PN318K - PC link.", "Verbarium PN318K - PC link."},
    {"Nutzer-Wb. Deutsch", "Немецкий словарь польз."},
    {"Nutzer-Wb. Russisch", "Русский словарь польз."},
    {"Russisch", "Русская"},
    {"Russisch (Schreibmaschine)", "Русская (машинопись)"},
    {"Deutsches Wort", "Немецкое заглавное слово"},
    {"\x82"
     "bersetzung ins Russische",
     "Русский перевод"},
    {"Russisches Wort", "Русское заглавное слово"},
    {"\x82"
     "bersetzung ins Deutsche",
     "Немецкий перевод"},
}};

struct CaptionTable {
    std::array<std::string, kModelEntries.size()> german;
    std::array<std::string, kModelEntries.size()> russian;
};

// Built once at first use and never changed afterwards.
const CaptionTable& Table() {
    static const CaptionTable table = [] {
        CaptionTable t;
        for (std::size_t i = 0; i < kModelEntries.size(); ++i) {
            t.german[i] = kModelEntries[i].german;
            t.russian[i] = Utf8ToInterface(kModelEntries[i].russian);
        }
        return t;
    }();
    return table;
}

} // namespace

std::string CaptionText(Caption caption, InterfaceLanguage language) {
    const auto index = static_cast<std::size_t>(caption);
    return language == InterfaceLanguage::germanBased ? Table().german[index]
                                                      : Table().russian[index];
}

} // namespace q415v
