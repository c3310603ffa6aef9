/*
 * Exercises the DateTimePicker widget through Qt. SetValue must show a value in the locale's short
 * format without emitting changed or calling OnValueChanged, while a user key step does both. An
 * invalid value is stored while the control keeps showing the last valid one. CountingPicker
 * counts hook calls and a QSignalSpy counts the changed signal, so each test can tell program-set
 * values from user edits.
 */
#include "controls/date_time_picker.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace q415v {
namespace {

// Counts the value-changed hook.
class CountingPicker : public DateTimePicker {
public:
    using DateTimePicker::DateTimePicker;
    // Counts every call so a test can check that the hook ran exactly as often as the signal.
    void OnValueChanged() override { ++hookCalls; }
    int hookCalls = 0;
};

struct ShownCase {
    const char* name;
    bool isDate;
    // The first string picks the date order: '0' month first, '1' day first, '2' year first,
    // anything else day first. The second string picks a 24-hour clock with '1' and a 12-hour
    // clock with AM/PM with '0'.
    DateLocale locale;
    DateTimeValue value;
    const char* shown;
};

std::ostream& operator<<(std::ostream& os, const ShownCase& c) {
    return os << c.name;
}

class DateTimePickerShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DateTimePickerShows, TheLocalesShortFormatWithoutNotifying) {
    const ShownCase& c = GetParam();
    CountingPicker picker(c.isDate, c.locale);
    QSignalSpy changed(&picker, &DateTimePicker::changed);
    picker.SetValue(c.value);
    EXPECT_EQ(picker.Value(), c.value);
    // ReadControl reads back what the control holds, which must equal the stored value after a
    // valid SetValue.
    EXPECT_EQ(picker.ReadControl(), c.value);
    EXPECT_EQ(picker.text().toStdString(), c.shown);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker.hookCalls, 0);
    // The picker must not offer a calendar popup.
    EXPECT_FALSE(picker.calendarPopup());
}

const DateTimeValue kMay17 = DateTimeValue::FromDate(2024, 5, 17);

// ZeroDate expects a default-constructed DateTimeValue to show as 30/12/1899. The 12-hour cases
// expect 13:05 as 01:05 PM and 00:30 as 12:30 AM.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateTimePickerShows,
    ::testing::Values(
        ShownCase{"DayFirst", true, {"1", "1"}, kMay17, "17/05/2024"},
        ShownCase{"MonthFirst", true, {"0", "1"}, kMay17, "05/17/2024"},
        ShownCase{"YearFirst", true, {"2", "1"}, kMay17, "2024/05/17"},
        ShownCase{"OtherOrder", true, {"x", "0"}, kMay17, "17/05/2024"},
        ShownCase{"ZeroDate", true, {"1", "1"}, DateTimeValue(), "30/12/1899"},
        ShownCase{"Clock24", false, {"1", "1"}, DateTimeValue::FromTime(13, 5, 9), "13:05:09"},
        ShownCase{"Clock12Afternoon",
                  false,
                  {"1", "0"},
                  DateTimeValue::FromTime(13, 5, 9),
                  "01:05:09 PM"},
        ShownCase{"Clock12AfterMidnight",
                  false,
                  {"1", "0"},
                  DateTimeValue::FromTime(0, 30, 0),
                  "12:30:00 AM"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimePicker, StartsAtNow) {
    // The bounds are widened by a second on each side because the value keeps whole seconds only.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    DateTimePicker picker(true, DateLocale{});
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const DateTimeValue v = picker.Value();
    // The value is rebuilt as a QDateTime so it can be compared with the bounds.
    const QDateTime value(QDate(v.Year(), v.Month(), v.Day()),
                          QTime(v.Hour(), v.Minute(), v.Second()));
    EXPECT_LE(before, value);
    EXPECT_LE(value, after);
    EXPECT_EQ(picker.ReadControl(), v);
}

TEST(DateTimePicker, UserStepTakesTheValueAndTellsTheParent) {
    CountingPicker picker(true, DateLocale{});
    picker.SetValue(DateTimeValue::FromDateTime(2024, 5, 17, 10, 20, 30));
    // The spy is created after SetValue so it counts only the key step.
    QSignalSpy changed(&picker, &DateTimePicker::changed);
    // Up on the day section steps the day from 17 to 18.
    picker.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&picker, Qt::Key_Up);
    // The date changes; the time the program set stays with it.
    EXPECT_EQ(picker.Value(), DateTimeValue::FromDateTime(2024, 5, 18, 10, 20, 30));
    // The default locale shows the date day first.
    EXPECT_EQ(picker.text(), "18/05/2024");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.hookCalls, 1);
}

// SetValue with an invalid value changes Value but leaves the control alone, so ReadControl and
// the text keep 23:59:00.
TEST(DateTimePicker, InvalidValueIsKeptButNotShown) {
    DateTimePicker picker(false, DateLocale{});
    picker.SetValue(DateTimeValue::FromTime(23, 59, 0));
    picker.SetValue(DateTimeValue::Invalid());
    EXPECT_FALSE(picker.Value().IsValid());
    EXPECT_EQ(picker.ReadControl(), DateTimeValue::FromTime(23, 59, 0));
    EXPECT_EQ(picker.text(), "23:59:00");
}

} // namespace
} // namespace q415v
