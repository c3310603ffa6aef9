#include "platform/qt/dialog_template.h"

#include "platform/qt/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <algorithm>
#include <optional>

namespace q415v {
namespace {

// Nothing of a group box shows inside its frame, where its controls change (a transfer's
// counter and bar with every record): a repaint of that inside alone leaves the box out, which
// spares the style sheet's work of drawing the frame and the caption around it.
class FrameGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!Inside().contains(event->region().boundingRect())) {
            QGroupBox::paintEvent(event);
        }
    }
    void changeEvent(QEvent* event) override {
        m_inside.reset();
        QGroupBox::changeEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        m_inside.reset();
        QGroupBox::resizeEvent(event);
    }

private:
    // Within the frame and below the caption, which reaches down past the frame line. Kept
    // while the size, font, style and caption stay: measuring the caption costs a text layout.
    QRect Inside() const {
        if (!m_inside || m_insideCaption != title()) {
            QStyleOptionGroupBox option;
            initStyleOption(&option);
            const QRect caption = style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, this);
            QRect inside = contentsRect().adjusted(1, 1, -1, -1);
            inside.setTop(std::max(inside.top(), caption.bottom() + 1));
            m_inside = inside;
            m_insideCaption = title();
        }
        return *m_inside;
    }

    mutable std::optional<QRect> m_inside;
    mutable QString m_insideCaption;
};

// A group box is only a frame: its caption sits on the frame line, so that the controls
// placed inside it by the template keep their places and stay clear of the caption.
QGroupBox* MakeGroupBox(const QString& text, QWidget* parent) {
    auto* group = new FrameGroupBox(text, parent);
    group->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; padding: 0 2px; }"));
    return group;
}

// A drop-down list's template height includes its open list; closed it is one line high.
constexpr int kClosedDropListHeight = 21;

Qt::Alignment TextAlignment(unsigned style) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if ((style & kTextCentred) != 0) {
        horizontal = Qt::AlignHCenter;
    } else if ((style & kTextRight) != 0) {
        horizontal = Qt::AlignRight;
    }
    return horizontal | Qt::AlignTop;
}

QWidget* MakeLabel(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(ToQString(control.text), parent);
    label->setAlignment(TextAlignment(control.style));
    label->setWordWrap(control.kind == ControlKind::StaticText);
    return label;
}

QWidget* MakeButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(ToQString(control.text), parent);
    button->setDefault(control.kind == ControlKind::DefaultButton);
    return button;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
    const bool readOnly = (control.style & kReadOnly) != 0;
    if ((control.style & kMultiLine) != 0) {
        auto* edit = new QPlainTextEdit(ToQString(control.text), parent);
        edit->setReadOnly(readOnly);
        return edit;
    }
    auto* edit = new QLineEdit(ToQString(control.text), parent);
    edit->setReadOnly(readOnly);
    return edit;
}

QWidget* MakeFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

QWidget* MakeStandardControl(const ControlTemplate& control, QWidget* parent) {
    const QString text = ToQString(control.text);
    switch (control.kind) {
    case ControlKind::StaticText:
    case ControlKind::Picture:
        return MakeLabel(control, parent);
    case ControlKind::Frame:
        return MakeFrame(parent);
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        return MakeButton(control, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::GroupBox:
        return MakeGroupBox(text, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::DropList:
        return new QComboBox(parent);
    case ControlKind::Edit:
        return MakeEdit(control, parent);
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::ProgressBar:
        return new QProgressBar(parent);
    case ControlKind::TabControl:
        return new QTabWidget(parent);
    case ControlKind::Custom:
        break;
    }
    return new QWidget(parent);
}

QRect ControlGeometry(const ControlTemplate& control) {
    QRect rect = DialogRectToPixels(control.rect);
    if (control.kind == ControlKind::DropList) {
        rect.setHeight(std::min(rect.height(), kClosedDropListHeight));
    }
    return rect;
}

// Radio buttons are exclusive within the run of controls from one group start to the next,
// not across the whole dialog.
class RadioGroups {
public:
    explicit RadioGroups(QWidget* dialog) : m_dialog(dialog) {}

    void Place(const ControlTemplate& control, QWidget* widget) {
        if ((control.style & kGroupStart) != 0) {
            m_group = nullptr;
        }
        auto* radio = qobject_cast<QRadioButton*>(widget);
        if (radio == nullptr) {
            return;
        }
        if (m_group == nullptr) {
            m_group = new QButtonGroup(m_dialog);
        }
        m_group->addButton(radio);
    }

private:
    QWidget* m_dialog;
    QButtonGroup* m_group = nullptr;
};

} // namespace

int DialogUnitsToPixelsX(int x) {
    return x * 6 / 4;
}

int DialogUnitsToPixelsY(int y) {
    return y * 13 / 8;
}

QRect DialogRectToPixels(const DialogRect& rect) {
    const int left = DialogUnitsToPixelsX(rect.x);
    const int top = DialogUnitsToPixelsY(rect.y);
    const int right = DialogUnitsToPixelsX(rect.x + rect.width);
    const int bottom = DialogUnitsToPixelsY(rect.y + rect.height);
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogSizeToPixels(int width, int height) {
    return QSize(DialogUnitsToPixelsX(width), DialogUnitsToPixelsY(height));
}

QWidget* DialogControls::Widget(int id) const {
    const auto found = m_widgets.find(id);
    return found == m_widgets.end() ? nullptr : found->second;
}

void DialogControls::SetText(int id, const std::string& text) const {
    QWidget* widget = Widget(id);
    const QString qtext = ToQString(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(qtext);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(qtext);
    } else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget)) {
        // A list shows no caption of its own: its text is the name that assistive technology
        // announces for it.
        widget->setAccessibleName(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(qtext);
        // The label names its field for assistive technology; a drop list would otherwise be
        // announced by its current entry.
        if (label->buddy() != nullptr) {
            label->buddy()->setAccessibleName(QString(qtext).remove('&'));
        }
    } else if (widget != nullptr) {
        widget->setProperty("text", qtext);
    }
}

void DialogControls::SetChecked(int id, bool checked) const {
    auto* button = Get<QAbstractButton>(id);
    if (button == nullptr) {
        return;
    }
    // An exclusive group keeps one button checked; unchecking needs it relaxed for a moment.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive) {
        group->setExclusive(false);
    }
    button->setChecked(checked);
    if (exclusive) {
        group->setExclusive(true);
    }
}

bool DialogControls::IsChecked(int id) const {
    const auto* button = Get<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

DialogControls BuildDialog(const DialogTemplate& tmpl, QWidget* dialog,
                           const ControlFactory& factory) {
    dialog->setWindowTitle(ToQString(tmpl.caption));
    dialog->setFixedSize(DialogSizeToPixels(tmpl.width, tmpl.height));
    DialogControls controls;
    RadioGroups groups(dialog);
    for (const ControlTemplate& control : tmpl.controls) {
        QWidget* widget = factory ? factory(control, dialog) : nullptr;
        if (widget == nullptr) {
            widget = MakeStandardControl(control, dialog);
        }
        widget->setGeometry(ControlGeometry(control));
        widget->setEnabled((control.style & kDisabled) == 0);
        widget->setVisible((control.style & kHidden) == 0);
        widget->setProperty("controlId", control.id);
        groups.Place(control, widget);
        if (control.id != kStaticId) {
            controls.Add(control.id, widget);
        }
    }
    return controls;
}

} // namespace q415v
