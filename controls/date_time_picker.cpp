/*
 * Couples a QDateTimeEdit to DateTimePickerModel. Values go into the control as UTC wall-clock
 * times and come back as DateTimeValue. Every change the control reports passes through the model,
 * which decides whether OnValueChanged runs and whether changed() is emitted. m_settingControl
 * marks the changes the program makes itself, so they never reach the model.
 */
#include "controls/date_time_picker.h"

#include <QLocale>

namespace q415v {
namespace {

// The control holds wall-clock times: in UTC no daylight-saving gap makes one of them invalid.
QDateTime ToControlTime(const DateTimeValue& value) {
    return QDateTime(QDate(value.Year(), value.Month(), value.Day()),
                     QTime(value.Hour(), value.Minute(), value.Second()), Qt::UTC);
}

DateTimeValue FromControlTime(const QDateTime& time) {
    if (!time.isValid()) {
        return DateTimeValue::Invalid();
    }
    const QDate d = time.date();
    const QTime t = time.time();
    return DateTimeValue::FromDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                       t.second());
}

// Keeps the local date and time but labels them UTC without converting, so the value holds the
// local wall clock like every other value in the control; 14:30 local stays 14:30.
DateTimeValue Now() {
    const QDateTime local = QDateTime::currentDateTime();
    return FromControlTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

} // namespace

QString PickerDisplayFormat(bool isDate, const DateLocale& locale) {
    if (isDate) {
        // dateOrder "0" puts the month first and "2" the year first; any other value, an empty one
        // included, puts the day first.
        if (locale.dateOrder == "0") {
            return QStringLiteral("MM/dd/yyyy");
        }
        return locale.dateOrder == "2" ? QStringLiteral("yyyy/MM/dd")
                                       : QStringLiteral("dd/MM/yyyy");
    }
    // Only timeFormat "0" gives the 12-hour clock; every other value gives 24 hours.
    return locale.timeFormat == "0" ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("HH:mm:ss");
}

DateTimePicker::DateTimePicker(bool isDate, const DateLocale& locale, QWidget* parent)
    : QDateTimeEdit(parent), m_model(Now(), true) {
    // "AM" and "PM" whatever the language of the system.
    setLocale(QLocale::c());
    // The UTC spec matches ToControlTime, so setDateTime and dateTime round-trip a value without
    // shifting it.
    setTimeSpec(Qt::UTC);
    setCalendarPopup(false);
    // Every value a date field can hold shows as it is.
    setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                     QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    setDisplayFormat(PickerDisplayFormat(isDate, locale));
    // The initial value is written into the control before dateTimeChanged is connected, so
    // construction never reaches OnControlChanged.
    ShowInControl(m_model.Value());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &DateTimePicker::OnControlChanged);
}

void DateTimePicker::SetValue(const DateTimeValue& value) {
    m_model.SetValue(value);
    ShowInControl(value);
}

bool DateTimePicker::focusNextPrevChild(bool next) {
    // QDateTimeEdit's own override walks the sections first.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

DateTimeValue DateTimePicker::ReadControl() const {
    // A control holding no valid time reads as the current date and time, so the value the model
    // receives is always a real date.
    return DateTimePickerModel::Reading(FromControlTime(dateTime()), Now());
}

void DateTimePicker::ShowInControl(const DateTimeValue& value) {
    if (!value.IsValid()) {
        return;
    }
    // dateTimeChanged is emitted from inside setDateTime, so the flag must be set before the call
    // and cleared after it.
    m_settingControl = true;
    setDateTime(ToControlTime(value));
    m_settingControl = false;
}

void DateTimePicker::OnControlChanged() {
    if (m_settingControl) {
        return;
    }
    // timeValid is always true because ReadControl always returns a value. The model was built
    // with upDown true and is never told of a drop-down, so every user change notifies the parent.
    // valueChanged comes back true only when the reading differs from the stored value.
    const PickerNotice notice = m_model.OnDateTimeChange(true, ReadControl());
    if (notice.valueChanged) {
        OnValueChanged();
    }
    if (notice.notifyParent) {
        emit changed();
    }
}

} // namespace q415v
