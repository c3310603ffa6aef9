#include "textentry/device_text_edit.h"

#include "keyboard/device_char_filter.h"
#include "platform/qt/qt_text.h"
#include "textentry/direct_key_event.h"
#include "textentry/edit_text.h"
#include "texts/typed_char.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <climits>
#include <utility>

namespace q415v {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Ctrl with a key from @ to _ gives the control codes 0 to 31, as a Windows keyboard does;
// Ctrl+Backspace gives 127. Other keys give none (-1).
int ControlCode(int key) {
    if (key >= Qt::Key_At && key <= Qt::Key_Underscore) {
        return key - Qt::Key_At;
    }
    return key == Qt::Key_Backspace ? kDelete : -1;
}

bool IsPrintable(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string FilteredBytes(const QString& text, KeyboardSide side) {
    std::string bytes;
    for (const char32_t u : text.toUcs4()) {
        if (const auto typed = TypedCharToByte(u)) {
            unsigned char byte = *typed;
            if (DeviceCharFilter(byte, side)) {
                bytes += static_cast<char>(byte);
            }
        }
    }
    return bytes;
}

} // namespace

DeviceTextEdit::DeviceTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(document(), &QTextDocument::contentsChanged, this, &DeviceTextEdit::OnContentsChanged);
}

void DeviceTextEdit::SetText(const std::string& bytes) {
    m_settingText = true;
    setPlainText(BytesToEditText(bytes));
    m_settingText = false;
    m_setBytes = bytes;
    m_shownText = document()->toRawText();
    m_userChanged = false;
}

KeyboardSide DeviceTextEdit::Side() const {
    return m_sideSource != nullptr ? m_sideSource->CurrentKeyboardSide() : KeyboardSide::cyrillic;
}

std::string DeviceTextEdit::Text() const {
    return m_userChanged ? EditTextToBytes(document()->toRawText()) : m_setBytes;
}

void DeviceTextEdit::SetLimitText(int chars) {
    m_limit = chars > 0 ? chars : INT_MAX;
}

bool DeviceTextEdit::TypeByte(unsigned char byte) {
    if (!DeviceCharFilter(byte, Side())) {
        return false;
    }
    if (byte == kBackspace) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QPlainTextEdit::keyPressEvent(&backspace);
    } else {
        InsertFiltered(std::string(1, static_cast<char>(byte)));
    }
    return true;
}

void DeviceTextEdit::InsertFiltered(std::string bytes) {
    if (isReadOnly() || bytes.empty()) {
        return;
    }
    const auto kept = static_cast<long long>(Text().size()) -
                      static_cast<long long>(EditTextToBytes(textCursor().selectedText()).size());
    const long long room = static_cast<long long>(m_limit) - kept;
    if (room <= 0) {
        return;
    }
    if (static_cast<long long>(bytes.size()) > room) {
        bytes.resize(static_cast<std::size_t>(room));
    }
    insertPlainText(BytesToEditText(bytes));
    ensureCursorVisible();
}

void DeviceTextEdit::TypeCharacters(const QString& text) {
    for (const char32_t u : text.toUcs4()) {
        if (const auto byte = TypedCharToByte(u)) {
            TypeByte(*byte);
        }
    }
}

void DeviceTextEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (IsEnter(key)) {
        // Enter belongs to the dialog (its default button); Ctrl+Enter ends here.
        event->setAccepted(ctrl);
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (ctrl && !alt) {
        // Ctrl+C, V, X and Z give codes the filter drops, so those shortcuts do nothing here.
        // A key-down passed on by the keyboard translation brings no code of its own.
        if (const int code = ControlCode(key); code >= 0) {
            if (!IsKeyOnly(event)) {
                TypeByte(static_cast<unsigned char>(code));
            }
            event->accept();
            return;
        }
    } else if (IsPrintable(event->text())) {
        if (alt && !ctrl) {
            // Alt with a letter is a menu or button accelerator of the window.
            event->ignore();
            return;
        }
        TypeCharacters(event->text());
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DeviceTextEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(event->key()) && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void DeviceTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters (dead keys, input methods) arrive here rather than as key presses.
    TypeCharacters(event->commitString());
    event->accept();
}

void DeviceTextEdit::insertFromMimeData(const QMimeData* source) {
    // Paste and drop: only the text, filtered; line breaks and tabs vanish, so the lines of a
    // copied text run together. The clipboard itself is left as the user filled it.
    if (source == nullptr || !source->hasText()) {
        return;
    }
    InsertFiltered(FilteredBytes(source->text(), Side()));
}

QMenu* DeviceTextEdit::CreateContextMenu() {
    auto* menu = new QMenu(this);
    // A screen reader names the menu after the field it belongs to.
    menu->setAccessibleName(accessibleName());
    const bool editable = !isReadOnly();
    const bool selection = textCursor().hasSelection();
    const auto add = [menu](const std::string& label, bool enabled, auto slot) {
        QAction* action = menu->addAction(ToQString(label), slot);
        action->setEnabled(enabled);
    };
    add(m_menuTexts.undo, editable && document()->isUndoAvailable(), [this] { undo(); });
    menu->addSeparator();
    add(m_menuTexts.cut, editable && selection, [this] { cut(); });
    add(m_menuTexts.copy, selection, [this] { copy(); });
    add(m_menuTexts.paste, editable && canPaste(), [this] { paste(); });
    add(m_menuTexts.del, editable && selection, [this] { textCursor().removeSelectedText(); });
    menu->addSeparator();
    add(m_menuTexts.selectAll, !document()->isEmpty(), [this] { selectAll(); });
    return menu;
}

void DeviceTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void DeviceTextEdit::OnContentsChanged() {
    if (m_settingText) {
        return;
    }
    QString shown = document()->toRawText();
    if (shown == m_shownText) {
        return;
    }
    m_shownText = std::move(shown);
    m_userChanged = true;
    emit textEdited();
}

} // namespace q415v
