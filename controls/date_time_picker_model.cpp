/*
 * Tracks a picker's value and decides, for each control notification, whether the value changes
 * and whether the parent hears of it. While the calendar is dropped down, changes are held back.
 * At close-up the reading is compared with the stored value, and a difference notifies the parent
 * without updating the value.
 */
#include "controls/date_time_picker_model.h"

namespace q415v {

DateTimePickerModel::DateTimePickerModel(const DateTimeValue& now, bool upDown)
    : m_upDown(upDown), m_value(now) {}

PickerNotice DateTimePickerModel::OnDateTimeChange(bool timeValid, const DateTimeValue& reading) {
    PickerNotice notice;
    if (m_droppedDown && !m_notifyWhileDropped) {
        return notice;
    }
    // A notification without a valid time, or one equal to the stored value, leaves the value as
    // it is and sets no valueChanged.
    if (timeValid && !(reading == m_value)) {
        m_value = reading;
        notice.valueChanged = true;
    }
    // An up-down control always notifies. Otherwise the parent is told unless the calendar is down
    // and the value has just moved, in which case close-up reports it.
    notice.notifyParent = m_upDown || !m_droppedDown || !notice.valueChanged;
    return notice;
}

PickerNotice DateTimePickerModel::OnDropDown() {
    m_droppedDown = true;
    return {.valueChanged = false, .notifyParent = true};
}

PickerNotice DateTimePickerModel::OnCloseUp(const DateTimeValue& reading) {
    m_droppedDown = false;
    PickerNotice notice;
    if (!m_notifyWhileDropped && !(reading == m_value)) {
        notice.notifyParent = true;
    }
    return notice;
}

DateTimeValue DateTimePickerModel::Reading(const DateTimeValue& controlTime,
                                           const DateTimeValue& now) {
    return controlTime.IsValid() ? controlTime : now;
}

} // namespace q415v
