#pragma once

#include "data/date_time.h"

namespace q415v {

// What the picker widget does after the model has seen a notification of its control.
struct PickerNotice {
    // The value changed: the value-changed hook runs.
    bool valueChanged = false;
    // The parent hears of it (the change notification goes on, or one of its own is sent).
    bool notifyParent = false;
};

// The value of a date or time picker and the rules by which changes of its control reach the
// parent, apart from the widget.
class DateTimePickerModel {
public:
    // now: the current date and time, the value at construction. upDown: the control changes
    // its value with up-down arrows rather than with a dropped-down calendar.
    DateTimePickerModel(const DateTimeValue& now, bool upDown);

    // The value set by the program; it notifies nobody.
    void SetValue(const DateTimeValue& value) { m_value = value; }
    const DateTimeValue& Value() const { return m_value; }
    bool DroppedDown() const { return m_droppedDown; }

    // The control's value changed. timeValid: the notification carries a valid time; reading:
    // what reading the control gives now (see Reading).
    PickerNotice OnDateTimeChange(bool timeValid, const DateTimeValue& reading);
    PickerNotice OnDropDown();
    // The calendar closed. The parent hears of a reading that differs from the value, which
    // stays as it was.
    PickerNotice OnCloseUp(const DateTimeValue& reading);

    // Reading a control: its time when valid, else the current date and time.
    static DateTimeValue Reading(const DateTimeValue& controlTime, const DateTimeValue& now);

private:
    bool m_upDown;
    DateTimeValue m_value;
    bool m_droppedDown = false;
    // Never set in this program: changes while the calendar is down wait for its close-up.
    bool m_notifyWhileDropped = false;
};

} // namespace q415v
