/*
 * Turns one side's stored record into a one-line display text for the conflict dialog, or returns
 * deletedText when that side has no record.
 */
#include "pages/sync_conflict_text.h"

#include "data/device_dates.h"
#include "data/field_list.h"
#include "data/section_file.h"
#include "data/sections.h"
#include "platform/date_locale.h"

namespace q415v {

std::string ConflictVersionText(int selector, const std::optional<std::string>& record,
                                const std::string& deletedText) {
    if (!record) {
        return deletedText;
    }
    FieldList working;
    // The record's first character is skipped before the body is split; an empty record stays
    // empty.
    working.SetFields(SplitRecordBody(std::string_view(*record).substr(record->empty() ? 0 : 1)));
    working.ToPcText(selector, SectionFieldCount(selector));
    DecodeDeviceDates(working, selector, UserDateLocale());
    std::string text;
    for (std::size_t i = 0; i < working.Count(); ++i) {
        text += i > 0 ? " | " : "";
        text += working.Field(i);
    }
    return text;
}

} // namespace q415v
