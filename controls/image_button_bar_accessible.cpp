/*
 * Exposes an ImageButtonBar to Qt's accessibility framework. A factory recognises the bar by its
 * meta-object class name and wraps it in a tool-bar interface. That interface creates one button
 * interface per index on demand, registers it with QAccessible and keeps the ids so the button
 * interfaces are deleted with it. A button interface holds only a QPointer to the bar and an
 * index, so every query re-reads name, area and disabled state from the bar. It reports itself
 * invalid once the bar is gone or the index reaches the button count.
 */
#include "controls/image_button_bar_accessible.h"

#include "controls/image_button_bar.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <vector>

namespace q415v {
namespace {

class BarAccessible;

// One button of a bar: no object of its own, so it is known by the bar and its index.
class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ButtonAccessible(ImageButtonBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override {
        // Only the upper bound is checked: indexes come from BarAccessible::child, which numbers
        // buttons from 0 upward.
        return !m_bar.isNull() && m_index < Bar()->Model().ButtonCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Parent()->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return Parent(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Bar()->ButtonName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect area = Bar()->ButtonRect(m_index);
        // ButtonRect is in the bar's client coordinates while assistive technologies expect screen
        // coordinates, so only the corner is mapped and the size is kept.
        return QRect(Bar()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.disabled = Bar()->Model().Button(m_index).disabled != 0;
        s.invisible = !Bar()->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action != pressAction() || !isValid()) {
            return;
        }
        // The click runs from the event loop, as a mouse click does: its handler may open a
        // modal box, which must not hold up the caller's request.
        QMetaObject::invokeMethod(
            Bar(),
            [bar = m_bar, index = m_index] {
                if (!bar.isNull()) {
                    bar->ClickButton(index);
                }
            },
            Qt::QueuedConnection);
    }

private:
    ImageButtonBar* Bar() const { return m_bar.data(); }
    QAccessibleInterface* Parent() const { return QAccessible::queryAccessibleInterface(Bar()); }

    QPointer<ImageButtonBar> m_bar;
    int m_index;
};

// The bar: a tool bar whose children are its buttons.
class BarAccessible : public QAccessibleWidget {
public:
    explicit BarAccessible(ImageButtonBar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}
    // Deleting by id removes each registered button interface from QAccessible's registry as well
    // as freeing it.
    ~BarAccessible() override {
        for (const QAccessible::Id id : m_children) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return Bar()->Model().ButtonCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Fills every missing index up to the requested one, so m_children[i] always belongs to
        // button i. For example, child(2) with nothing created registers buttons 0, 1 and 2.
        while (static_cast<int>(m_children.size()) <= index) {
            const int next = static_cast<int>(m_children.size());
            m_children.push_back(
                QAccessible::registerAccessibleInterface(new ButtonAccessible(Bar(), next)));
        }
        return QAccessible::accessibleInterface(m_children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only interfaces already handed out can match; a button never fetched through child gives
        // -1.
        for (int index = 0; index < static_cast<int>(m_children.size()); ++index) {
            if (QAccessible::accessibleInterface(m_children[static_cast<std::size_t>(index)]) ==
                child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // x and y arrive in screen coordinates; they are mapped into the bar's client coordinates
        // to compare with ButtonRect, and the first containing button wins.
        const QPoint local = Bar()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index) {
            if (Bar()->ButtonRect(index).contains(local)) {
                return child(index);
            }
        }
        return nullptr;
    }

private:
    ImageButtonBar* Bar() const { return static_cast<ImageButtonBar*>(widget()); }

    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* MakeBarAccessible(const QString& className, QObject* object) {
    // Matches the fully qualified name that Qt's meta-object reports for the namespaced class.
    if (className == QLatin1String("q415v::ImageButtonBar") && object != nullptr &&
        object->isWidgetType()) {
        return new BarAccessible(static_cast<ImageButtonBar*>(object));
    }
    return nullptr;
}

} // namespace

void InstallImageButtonBarAccessible() {
    // A function-local static is initialised exactly once, even across threads, so repeated calls
    // install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeBarAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace q415v
