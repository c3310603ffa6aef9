#pragma once

#include "controls/date_time_picker_model.h"
#include "data/date_time.h"
#include "platform/date_locale.h"

#include <QDateTimeEdit>
#include <QString>

namespace q415v {

// The display format of a picker in the locale's short form: the date as dd/MM/yyyy,
// MM/dd/yyyy (order "0") or yyyy/MM/dd (order "2"); the time as HH:mm:ss, or with a 12-hour
// clock and AM/PM (time format "0").
QString PickerDisplayFormat(bool isDate, const DateLocale& locale);

// An up-down date or time control. It keeps the last value it saw; a change by the user
// updates it, runs OnValueChanged and tells the parent through changed(). A value set by the
// program notifies nobody.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    // The value and the control start at the current date and time.
    DateTimePicker(bool isDate, const DateLocale& locale, QWidget* parent = nullptr);

    DateTimeValue Value() const { return m_model.Value(); }
    // Stores the value and shows it; an invalid value leaves the control as it was.
    void SetValue(const DateTimeValue& value);
    // The control's date and time, or the current date and time when it holds none.
    DateTimeValue ReadControl() const;

    // Runs when a change by the user gives a new value; does nothing here.
    virtual void OnValueChanged() {}

protected:
    // Tab leaves the picker as it leaves any control, one stop for the whole value; the
    // arrow keys move between its parts.
    bool focusNextPrevChild(bool next) override;

signals:
    // A change by the user, for the parent.
    void changed();

private:
    void ShowInControl(const DateTimeValue& value);
    void OnControlChanged();

    DateTimePickerModel m_model;
    bool m_settingControl = false;
};

} // namespace q415v
