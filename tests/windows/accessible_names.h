#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QWidget>
#include <string>
#include <vector>

namespace q415v::test {

// The visible controls under root (whatever takes the focus, and every button) that an
// assistive technology would announce with no name or with the missing-text mark, each as
// "class 'name'"; empty when every control has a name.
inline std::vector<std::string> ControlsWithoutName(const QWidget& root) {
    std::vector<std::string> unnamed;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const bool control = widget->focusPolicy() != Qt::NoFocus ||
                             qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (!control || !widget->isVisible()) {
            continue;
        }
        // The text field inside a date or time picker is announced as part of the picker.
        QWidget* announced = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr
                                 ? widget->parentWidget()
                                 : widget;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announced);
        // A drop list's name here is its current entry; over the accessibility bus it has
        // only the name it was given.
        const QString name =
            qobject_cast<QComboBox*>(announced) != nullptr ? announced->accessibleName()
            : accessible == nullptr                        ? QString()
                                    : accessible->text(QAccessible::Name).trimmed();
        if (name.isEmpty() || name == "error") {
            unnamed.push_back(std::string(announced->metaObject()->className()) + " '" +
                              name.toStdString() + "'");
        }
    }
    return unnamed;
}

} // namespace q415v::test
