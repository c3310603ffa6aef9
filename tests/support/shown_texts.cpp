/*
 * Finds which visible captions of a window are cut off. ReadShownTexts visits the window and each
 * child visible to it. For each one, CheckWidget picks, by widget class, the rectangle the style
 * gives the text and measures the size the text needs in the widget's font. Check then clips that
 * rectangle to the part the ancestors actually show and records the text when it does not fit.
 * Every non-empty caption counts in shown, whether it fits or not.
 */
#include "tests/support/shown_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>

namespace q415v::test {
namespace {

// A caption as drawn: a single & marks the mnemonic and takes no room.
QString Drawn(QString text) {
    // The pattern replaces each & and the character after it with that character. "&File" becomes
    // "File", and "&&" becomes a single "&".
    return text.replace(QRegularExpression("&(.)"), "\\1");
}

// The room a text needs, in the widget's font, laid out in at most width pixels.
QSize Needed(const QWidget& widget, const QString& text, int width, bool wrap) {
    // Without wrapping, the text is laid out in a very wide box, so the result is the size of one
    // line. The width argument matters only for word-wrapped labels.
    const int flags = wrap ? Qt::TextWordWrap : 0;
    return QFontMetrics(widget.font())
        .boundingRect(QRect(0, 0, wrap ? width : 100000, 100000), flags, Drawn(text))
        .size();
}

bool Fits(QSize needed, QRect room) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QRect LabelRoom(const QLabel& label) {
    // contentsRect already leaves out the frame; the label's margin is removed from every side as
    // well.
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

QRect ButtonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // Uses the push button contents by default. Radio buttons and check boxes use their own
    // sub-elements, which leave out the indicator.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        element = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        element = QStyle::SE_CheckBoxContents;
    }
    return button.style()->subElementRect(element, &option, &button);
}

// The title may use the box's width less the frame's corners on both sides.
QRect GroupTitleRoom(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The label's left offset is taken off both sides of the box width. For example, a box 200
    // wide with the label starting at 8 gives a title room 184 wide.
    return QRect(label.left(), label.top(), box.width() - 2 * label.left(), label.height());
}

QRect ComboRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.currentText = combo.currentText();
    // Only the edit field counts, which leaves out the drop-down arrow.
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         &combo);
}

// The part of widget that the window shows, in the widget's coordinates.
QRect ShownPart(const QWidget& widget) {
    QRect part = widget.rect();
    // Walks up through the ancestors, clipping to each one's rectangle, and stops at a top-level
    // widget.
    for (const QWidget* inner = &widget; inner->parentWidget() != nullptr && !inner->isWindow();
         inner = inner->parentWidget()) {
        part =
            part.intersected(QRect(inner->parentWidget()->rect())
                                 .translated(-widget.mapTo(inner->parentWidget(), QPoint(0, 0))));
    }
    return part;
}

void Check(ShownTexts& texts, const QWidget& widget, const QString& text, QSize needed,
           QRect room) {
    // Empty texts are neither counted nor checked.
    if (text.isEmpty()) {
        return;
    }
    ++texts.shown;
    if (!Fits(needed, room.intersected(ShownPart(widget)))) {
        texts.cutOff.push_back(text.toStdString() + " (" + widget.metaObject()->className() + ")");
    }
}

void CheckWidget(ShownTexts& texts, const QWidget& widget) {
    // QRadioButton and QCheckBox are QAbstractButtons, so they take the button branch, where
    // ButtonRoom tells them apart.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect room = LabelRoom(*label);
        Check(texts, widget, label->text(),
              Needed(widget, label->text(), room.width(), label->wordWrap()), room);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const QRect room = ButtonRoom(*button);
        Check(texts, widget, button->text(), Needed(widget, button->text(), room.width(), false),
              room);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        const QRect room = GroupTitleRoom(*box);
        Check(texts, widget, box->title(), Needed(widget, box->title(), room.width(), false), room);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        const QRect room = ComboRoom(*combo);
        Check(texts, widget, combo->currentText(),
              Needed(widget, combo->currentText(), room.width(), false), room);
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A tab beyond the bar's end is cut off with its caption.
            const QRect room = tabs->tabRect(i).intersected(tabs->rect());
            Check(texts, widget, tabs->tabText(i),
                  Needed(widget, tabs->tabText(i), room.width(), false), room);
        }
    }
}

} // namespace

ShownTexts ReadShownTexts(const QWidget& window) {
    ShownTexts texts;
    CheckWidget(texts, window);
    // findChildren searches recursively, so nested widgets are included. isVisibleTo skips widgets
    // hidden themselves or through a hidden ancestor below the window.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&window)) {
            CheckWidget(texts, *child);
        }
    }
    return texts;
}

} // namespace q415v::test
