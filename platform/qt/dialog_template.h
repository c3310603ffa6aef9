#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>

namespace q415v {

// The controls a dialog template can hold.
enum class ControlKind {
    StaticText,
    Frame,   // an etched rectangle or line
    Picture, // an icon or image
    Button,
    DefaultButton,
    RadioButton,
    GroupBox,
    CheckBox,
    DropList, // a combo box with a fixed list
    Edit,
    ListBox,
    ProgressBar,
    TabControl,
    Custom, // a widget that only the window's own factory knows how to make
};

// Style flags of a control, combined with |.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kTextCentred = 1U << 0,
    kTextRight = 1U << 1,
    // Starts a new group: radio buttons are exclusive only within their group.
    kGroupStart = 1U << 2,
    kHidden = 1U << 3,
    kDisabled = 1U << 4,
    kMultiLine = 1U << 5,
    kReadOnly = 1U << 6,
};

// The id that static controls share; such controls are not looked up by id.
inline constexpr int kStaticId = -1;

// A rectangle in dialog units: left, top, width, height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One control of a template. text is the placeholder in the interface encoding.
struct ControlTemplate {
    int id = kStaticId;
    ControlKind kind = ControlKind::StaticText;
    DialogRect rect;
    unsigned style = kStyleNone;
    const char* text = "";
};

// A dialog template as data: its size (the client area) and its controls in tab order.
struct DialogTemplate {
    int id = 0;
    int width = 0;
    int height = 0;
    const char* caption = "";
    std::span<const ControlTemplate> controls;
};

// Dialog units to pixels with the base units of the 8-point dialog font (6 x 13 pixels).
int DialogUnitsToPixelsX(int x);
int DialogUnitsToPixelsY(int y);
// Converts the edges, so that adjacent controls stay adjacent.
QRect DialogRectToPixels(const DialogRect& rect);
QSize DialogSizeToPixels(int width, int height);

// The widgets of a built dialog by control id.
class DialogControls {
public:
    void Add(int id, QWidget* widget) { m_widgets[id] = widget; }
    // nullptr for an id the template does not hold.
    QWidget* Widget(int id) const;
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Widget(id)); }
    const std::map<int, QWidget*>& All() const { return m_widgets; }

    // What the windows do to their controls by id; an unknown id is ignored.
    // The text is in the interface encoding: a button's text, a group box's title, else the
    // control's text property.
    void SetText(int id, const std::string& text) const;
    // Also unchecks a button of an exclusive group, as the pages need at times.
    void SetChecked(int id, bool checked) const;
    bool IsChecked(int id) const;

private:
    std::map<int, QWidget*> m_widgets;
};

// Makes the widget of a control when the window wants its own class for it (a control that the
// window subclasses); returns nullptr to let the builder make the standard one.
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// Builds the template's controls as children of dialog, which gets the template's caption and a
// fixed size.
DialogControls BuildDialog(const DialogTemplate& tmpl, QWidget* dialog,
                           const ControlFactory& factory = {});

} // namespace q415v
