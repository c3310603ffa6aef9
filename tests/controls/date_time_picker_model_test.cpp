/*
 * Drives DateTimePickerModel through scripted event sequences and checks the notice each event
 * returns and the value the model holds at the end. Each PickerCase builds a fresh model at
 * kStart, in up-down or calendar style, and feeds its Steps in order. A DropDown step puts the
 * model in a dropped-down state that changes how later Change and CloseUp steps are answered, so
 * the order of steps is part of each case. A separate test covers SetValue and the static Reading
 * fallback.
 */
#include "controls/date_time_picker_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// kStart is every model's starting value; kOther is one day later, so a step reading kOther offers
// a new value.
const DateTimeValue kStart = DateTimeValue::FromDateTime(2024, 5, 17, 9, 30, 0);
const DateTimeValue kOther = DateTimeValue::FromDateTime(2024, 5, 18, 9, 30, 0);

// Change passes true as OnDateTimeChange's first argument and ChangeWithoutTime passes false;
// DropDown and CloseUp call the matching model handlers.
enum class Event { Change, ChangeWithoutTime, DropDown, CloseUp };

struct Step {
    Event event;
    // What reading the control gives at that moment.
    DateTimeValue reading;
    // The two flags expected in the model's notice after this step.
    bool valueChanged;
    bool notifyParent;
};

struct PickerCase {
    const char* name;
    // True for the up-down style and false for the calendar style, named by kUpDown and kCalendar
    // below.
    bool upDown;
    std::vector<Step> steps;
    DateTimeValue finalValue;
};

// Lets gtest name a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const PickerCase& c) {
    return os << c.name;
}

class DateTimePickerRules : public ::testing::TestWithParam<PickerCase> {};

TEST_P(DateTimePickerRules, NotifyAsTheControlChanges) {
    const PickerCase& c = GetParam();
    DateTimePickerModel model(kStart, c.upDown);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        PickerNotice notice;
        switch (s.event) {
        case Event::Change:
            notice = model.OnDateTimeChange(true, s.reading);
            break;
        case Event::ChangeWithoutTime:
            notice = model.OnDateTimeChange(false, s.reading);
            break;
        case Event::DropDown:
            notice = model.OnDropDown();
            // The dropped-down flag set here decides how the following Change steps are answered.
            EXPECT_TRUE(model.DroppedDown());
            break;
        case Event::CloseUp:
            notice = model.OnCloseUp(s.reading);
            EXPECT_FALSE(model.DroppedDown());
            break;
        }
        // The step index locates which event of a sequence gave the wrong flag.
        EXPECT_EQ(notice.valueChanged, s.valueChanged) << "step " << i;
        EXPECT_EQ(notice.notifyParent, s.notifyParent) << "step " << i;
    }
    EXPECT_EQ(model.Value(), c.finalValue);
}

constexpr bool kUpDown = true;
constexpr bool kCalendar = false;

// In the calendar cases, a Change while dropped down neither changes nor notifies. The CloseUp
// after it notifies the parent but leaves kStart as the value, and a CloseUp with the unchanged
// reading is silent. UpDownDroppedIsConsumedToo expects the dropped-down state to swallow changes
// in the up-down style too.
INSTANTIATE_TEST_SUITE_P(
    Picker, DateTimePickerRules,
    ::testing::Values(
        PickerCase{"NewValue", kUpDown, {{Event::Change, kOther, true, true}}, kOther},
        PickerCase{
            "SameValueStillNotifies", kUpDown, {{Event::Change, kStart, false, true}}, kStart},
        PickerCase{"NoTimeKeepsTheValue",
                   kUpDown,
                   {{Event::ChangeWithoutTime, kOther, false, true}},
                   kStart},
        PickerCase{
            "CalendarClosedNewValue", kCalendar, {{Event::Change, kOther, true, true}}, kOther},
        PickerCase{"DroppedChangeWaitsForCloseUp",
                   kCalendar,
                   {{Event::DropDown, {}, false, true},
                    {Event::Change, kOther, false, false},
                    {Event::CloseUp, kOther, false, true}},
                   kStart},
        PickerCase{"CloseUpWithoutChangeIsSilent",
                   kCalendar,
                   {{Event::DropDown, {}, false, true}, {Event::CloseUp, kStart, false, false}},
                   kStart},
        PickerCase{"UpDownDroppedIsConsumedToo",
                   kUpDown,
                   {{Event::DropDown, {}, false, true}, {Event::Change, kOther, false, false}},
                   kStart},
        PickerCase{"ChangeAfterCloseUpCounts",
                   kCalendar,
                   {{Event::DropDown, {}, false, true},
                    {Event::CloseUp, kStart, false, false},
                    {Event::Change, kOther, true, true}},
                   kOther}),
    [](const auto& info) { return std::string(info.param.name); });

// SetValue returns no notice. Reading returns its first argument when that is valid and its second
// otherwise.
TEST(DateTimePickerModel, SetValueNotifiesNobodyAndReadingFallsBackToNow) {
    DateTimePickerModel model(kStart, kUpDown);
    model.SetValue(kOther);
    EXPECT_EQ(model.Value(), kOther);
    EXPECT_EQ(DateTimePickerModel::Reading(kOther, kStart), kOther);
    EXPECT_EQ(DateTimePickerModel::Reading(DateTimeValue::Invalid(), kStart), kStart);
}

} // namespace
} // namespace q415v
