#include "data/record_key.h"

#include "data/section_file.h"

#include <span>

namespace q415v {
namespace {

constexpr std::size_t kDateAndText[] = {0, 1};
constexpr std::size_t kScheduleKey[] = {0, 3};
constexpr std::size_t kFirstField[] = {0};

// The fields that form the key of a selector's records.
std::span<const std::size_t> KeyFields(int selector) {
    switch (selector) {
    case 4: // anniversaries: day of the year and text
    case 7: // deposits, withdrawals, transfers: date and first text
    case 8:
    case 9:
        return kDateAndText;
    case 5: // schedule: date and text; its times may change
        return kScheduleKey;
    default: // telephone books, memo, account, dictionaries
        return kFirstField;
    }
}

} // namespace

std::string RecordKey(int selector, std::string_view body) {
    std::string key;
    std::size_t field = 0;
    std::size_t begin = 0;
    for (const std::size_t wanted : KeyFields(selector)) {
        for (; field < wanted && begin <= body.size(); ++field) {
            const std::size_t separator = body.find(FieldSeparator, begin);
            begin = separator == std::string_view::npos ? body.size() + 1 : separator + 1;
        }
        if (begin > body.size()) {
            break;
        }
        const std::size_t end = body.find(FieldSeparator, begin);
        key.append(body.substr(begin, end == std::string_view::npos ? end : end - begin));
        key.push_back(FieldSeparator);
    }
    return key;
}

} // namespace q415v
