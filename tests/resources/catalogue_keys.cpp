/*
 * Builds the list of UI text keys the tests check. The list starts with a fixed set of numbered
 * keys, some with language suffixes. It then adds one generated caption key per field, for each
 * section. FieldCaptionKey turns a section and field into that key, and
 * CaptionedSectionFieldCounts says how many fields each section has, so those counts decide which
 * captions are expected.
 */
#include "catalogue_keys.h"

namespace q415v::test {

const std::vector<int>& CaptionedSectionFieldCounts() {
    static const std::vector<int> counts = {5, 6, 2, 2, 5, 4, 5, 5, 5};
    return counts;
}

std::string FieldCaptionKey(int section, int field) {
    // Each section takes a block of ten numbers starting at 300. For example, section 3 field 1
    // gives 300 + 20 + 1 = "321".
    return std::to_string(300 + 10 * (section - 1) + field);
}

const std::vector<std::string>& CatalogueKeys() {
    // The lambda runs once, on the first call, and the static vector is then reused by every later
    // call.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            "1",   "2",   "3",   "4",   "5",   "6",    "7",   "8",    "9",    "12",  "13",  "14",
            "15",  "17",  "18",  "19",  "20",  "21",   "22",  "24",   "25",   "26",  "27",  "28",
            "29",  "33",  "34",  "35",  "36",  "40",   "41",  "43ge", "44ru", "45",  "46",  "47",
            "48",  "49",  "50",  "52",  "53",  "54ge", "56",  "57ge", "61",   "62",  "63",  "64",
            "65",  "66",  "67",  "68",  "69",  "70",   "72",  "73",   "74",   "75",  "76",  "77",
            "78",  "80",  "81",  "90",  "91",  "92",   "98",  "99",   "120",  "121", "122", "123",
            "124", "100", "101", "102", "103", "125",  "126", "127",  "128",  "130", "131", "132",
            "133", "134", "135", "510", "511", "512",  "513", "514",  "515",  "140", "141", "142",
            "143", "144", "145", "146", "147", "148",  "149", "150",  "151",  "152", "153", "154",
            "155", "156", "157", "158"};
        // The generated keys follow the fixed ones. With counts 5, 6, 2, 2, 5, 4, 5, 5, 5, this
        // adds 39 keys running from "300" to "384".
        const auto& counts = CaptionedSectionFieldCounts();
        for (int section = 1; section <= static_cast<int>(counts.size()); ++section) {
            for (int field = 0; field < counts[section - 1]; ++field) {
                k.push_back(FieldCaptionKey(section, field));
            }
        }
        return k;
    }();
    return keys;
}

} // namespace q415v::test
