#pragma once

#include "platform/keyboard_side.h"
#include "texts/edit_menu_texts.h"

#include <QPlainTextEdit>
#include <string>

class QMenu;

namespace q415v {

// The multi-line edit of the fields whose text goes to the device. Every character that is
// typed, pasted or dropped passes DeviceCharFilter, so the field only ever holds what the
// device can show. The text is handled as bytes in the interface encoding with CR LF line
// breaks; line breaks come only from the program (Enter inserts nothing).
class DeviceTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    // Windows edits admit this much typing until a limit is set.
    static constexpr int kDefaultLimit = 32767;

    explicit DeviceTextEdit(QWidget* parent = nullptr);

    // Shows bytes as the field's text; not a change by the user (no textEdited).
    void SetText(const std::string& bytes);
    // The field's bytes. Until the user changes the text these are exactly the bytes last
    // set, line breaks of any shape included; after a change, line breaks are CR LF.
    std::string Text() const;

    // Typing and pasting stop at this many bytes (a line break counts two); text set by the
    // program may be longer. Zero or less lifts the limit.
    void SetLimitText(int chars);
    int LimitText() const { return m_limit; }

    // One typed character as a byte: filtered, then inserted at the caret in place of the
    // selection (byte 8 erases as Backspace does). Returns whether the filter admitted it; a
    // read-only or full field inserts nothing all the same.
    bool TypeByte(unsigned char byte);

    // Who says which side's letters the field admits; without one, the Cyrillic side's.
    void SetKeyboardSideSource(const KeyboardSideSource* source) { m_sideSource = source; }

    void SetContextMenuTexts(const EditMenuTexts& texts) { m_menuTexts = texts; }
    // The field's context menu (undo, cut, copy, paste, delete, select all), enabled as the
    // field's state allows; the caller owns it.
    QMenu* CreateContextMenu();

signals:
    // The user changed the text: typing, paste, cut, delete, undo, drop.
    void textEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Inserts already filtered bytes at the caret, cut to what the limit leaves room for.
    void InsertFiltered(std::string bytes);
    void TypeCharacters(const QString& text);
    void OnContentsChanged();

    KeyboardSide Side() const;

    const KeyboardSideSource* m_sideSource = nullptr;
    std::string m_setBytes;
    // The document's text when last seen, to tell a change of the text from one of its look.
    QString m_shownText;
    bool m_userChanged = false;
    bool m_settingText = false;
    int m_limit = kDefaultLimit;
    EditMenuTexts m_menuTexts;
};

} // namespace q415v
