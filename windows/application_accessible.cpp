/*
 * Gives the application an accessible interface that lists the visible popup menu, if there is
 * one, as one extra child after the application's own windows. The installed factory answers only
 * for the application object itself and returns null for every other object, so those keep Qt's
 * usual interfaces.
 */
#include "windows/application_accessible.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QMenu>

namespace q415v {
namespace {

// The application's windows, and after them the popup menu on show.
class ApplicationAccessible : public QAccessibleApplication {
public:
    // The extra child is counted only while a menu is open, so childCount and child agree on the
    // extra index.
    int childCount() const override {
        return QAccessibleApplication::childCount() + (OpenMenu() != nullptr ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        // The menu's index is the base count: with three windows, index 3 is the menu.
        if (index == QAccessibleApplication::childCount()) {
            QMenu* menu = OpenMenu();
            return menu != nullptr ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        }
        return QAccessibleApplication::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QMenu* menu = OpenMenu();
        // A child is matched to the menu by the object it wraps.
        if (child != nullptr && menu != nullptr && child->object() == menu) {
            return QAccessibleApplication::childCount();
        }
        return QAccessibleApplication::indexOfChild(child);
    }

private:
    // Only an active popup that is a visible QMenu counts; any other popup gives null.
    static QMenu* OpenMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    }
};

QAccessibleInterface* MakeApplicationAccessible(const QString& className, QObject* object) {
    if (object != nullptr && object == qApp && className == QLatin1String("QApplication")) {
        return new ApplicationAccessible;
    }
    return nullptr;
}

} // namespace

void InstallApplicationAccessible() {
    QAccessible::installFactory(&MakeApplicationAccessible);
}

} // namespace q415v
