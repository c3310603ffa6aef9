/*
 * Keeps the on-screen keyboard's state and turns each widget event into a PictureUpdate. The
 * update tells the widget what to repaint, whether to take or release the mouse, which timer to
 * run and which key messages to send. m_display holds one of four states whose low bit is the
 * picture a roll ends on, so FinishRoll lands any roll by masking with 1. A button press hit-tests
 * the picture, records the key and captures the mouse. The release acts only while that capture is
 * held, and KeyEvent builds the messages for both. SavedState and RestoreState carry the shown
 * layout and variant as one integer.
 */
#include "keyboard/keyboard_picture_model.h"

#include "platform/message.h"

namespace q415v {
namespace {

// These keys keep a state of their own. They never show pressed feedback, and releasing one leaves
// the one-shot Shift latch in place.
bool IsLatchKey(KeyPos key) {
    return key == kCapsKey || key == kShiftKey || key == kLayoutKey || key == kVariantKey;
}

// Keys that go through the system's input path as real keystrokes.
bool IsKeystrokeKey(unsigned virtualKey) {
    return virtualKey == VK_ESCAPE || virtualKey == VK_BACK || virtualKey == VK_TAB ||
           virtualKey == VK_RETURN;
}

// The amount m_rollOffset drops per timer tick, in the units of kPictureHeight.
constexpr int kRollStep = 15;

} // namespace

void KeyboardPictureModel::SetLayouts(int first, int second) {
    m_layouts = {first, second};
}

bool KeyboardPictureModel::ShowLayout(int id, bool plain) {
    if (id != m_layouts[0] && id != m_layouts[1]) {
        return false;
    }
    // When both layouts have the same id, the second index is chosen.
    m_layoutIndex = id == m_layouts[1] ? 1 : 0;
    m_variant = plain ? 0 : 1;
    return true;
}

void KeyboardPictureModel::LoadLogo(int width, int height) {
    m_logoLoaded = true;
    m_logoWidth = width;
    m_logoHeight = height;
    m_display = kLogo;
}

PictureUpdate KeyboardPictureModel::ToggleLogo(bool canRoll) {
    // A toggle during a roll, or with no logo loaded, only lands the current state. FinishRoll
    // turns a roll into its target and leaves kKeyboard or kLogo as they are.
    if (m_display >= kRollingToKeyboard || !m_logoLoaded) {
        return FinishRoll();
    }
    // The roll starts a full picture height away. kKeyboard becomes kRollingToLogo (3) and kLogo
    // becomes kRollingToKeyboard (2).
    m_rollOffset = kPictureHeight;
    m_display = m_display == kKeyboard ? kRollingToLogo : kRollingToKeyboard;
    if (!canRoll) {
        return FinishRoll();
    }
    PictureUpdate update;
    update.startTimer = true;
    update.repaint = true;
    return update;
}

PictureUpdate KeyboardPictureModel::FinishRoll() {
    m_rollOffset = 0;
    // Clears bit 1: 3 (rolling to logo) becomes 1 (kLogo), 2 (rolling to keyboard) becomes 0
    // (kKeyboard), and the two settled states stay as they are.
    m_display &= 1;
    PictureUpdate update;
    update.stopTimer = true;
    update.repaint = true;
    return update;
}

PictureUpdate KeyboardPictureModel::OnTimer(int queuedTicks) {
    // A slow machine catches up: every queued tick moves the roll on.
    m_rollOffset -= kRollStep * (1 + queuedTicks);
    // Example: an offset of 40 with two queued ticks drops by 45 to -5, so the roll ends on this
    // tick.
    if (m_rollOffset < 1) {
        return FinishRoll();
    }
    PictureUpdate update;
    update.repaint = true;
    return update;
}

PictureUpdate KeyboardPictureModel::OnSize(int width, int height) {
    m_centreX = width / 2;
    m_centreY = height / 2;
    PictureUpdate update;
    update.repaint = true;
    return update;
}

PictureUpdate KeyboardPictureModel::OnLeftButtonDown(int x, int y) {
    if (m_display == kLogo) {
        PictureUpdate update;
        update.openWebSite = true;
        return update;
    }
    if (m_display != kKeyboard) {
        return FinishRoll();
    }
    // Converts client coordinates into picture coordinates, because the picture is drawn centred
    // on m_centreX and m_centreY.
    const std::optional<KeyPos> key =
        PictureHitTest(x + kPictureWidth / 2 - m_centreX, y + kPictureHeight / 2 - m_centreY);
    if (!key) {
        m_pressedRow = -1;
        return {};
    }
    m_pressedRow = key->row;
    m_pressedColumn = key->column;
    PictureUpdate update = KeyEvent(true);
    update.capture = 1;
    m_captured = 1;
    return update;
}

PictureUpdate KeyboardPictureModel::OnLeftButtonUp() {
    if (m_pressedRow == -1 || m_captured != 1) {
        return {};
    }
    m_captured = 0;
    PictureUpdate update = KeyEvent(false);
    update.capture = 0;
    return update;
}

PictureUpdate KeyboardPictureModel::KeyEvent(bool press) {
    const KeyPos key{m_pressedRow, m_pressedColumn};
    const unsigned virtualKey = PictureKeyAt(key.row, key.column).virtualKey;
    PictureUpdate update;
    // The held key's feedback comes and goes with the capture.
    update.repaint = !IsLatchKey(key);
    if (press) {
        if (key == kCapsKey) {
            m_capsLatched ^= 1;
            update.repaint = true;
        } else if (key == kShiftKey) {
            m_shiftLatched ^= 1;
            update.repaint = true;
        } else if (key == kVariantKey) {
            m_variant ^= 1;
            update.repaint = true;
        }
    }
    const unsigned keyMessage = press ? WM_KEYDOWN : WM_KEYUP;
    if (IsKeystrokeKey(virtualKey)) {
        // Shift+Backspace deletes forwards.
        const unsigned sent = virtualKey == VK_BACK && m_shiftLatched ? VK_DELETE : virtualKey;
        update.actions.push_back({PictureKeyAction::Keystroke, keyMessage, sent});
    } else {
        update.actions.push_back({PictureKeyAction::SendToFocus, keyMessage, virtualKey});
        // The character is sent only on release. It is read before the Shift latch is cleared
        // below, so a latched Shift still applies to it.
        if (const unsigned char c = PictureKeyCharacter(ShownLayout(), m_variant, Level(), key);
            !press && c != 0) {
            update.actions.push_back({PictureKeyAction::SendToFocus, WM_CHAR, c});
        }
    }
    // Shift latched for one key.
    if (!press && !IsLatchKey(key) && (m_shiftLatched != 0 || m_variant != 0)) {
        m_shiftLatched = 0;
        update.repaint = true;
    }
    return update;
}

int KeyboardPictureModel::SavedState() const {
    if (m_display != kKeyboard) {
        return 0;
    }
    // Example: layout 2 shown plain (variant 0) gives 21. A roll in progress counts as not
    // kKeyboard and stores 0.
    return ShownLayout() * 10 + (1 - m_variant);
}

void KeyboardPictureModel::RestoreState(int state) {
    if (state == 0) {
        return;
    }
    // Flips between logo and keyboard without a roll. With no logo loaded, the display stays as it
    // is.
    ToggleLogo(false);
    // Example: 21 shows layout 2 with the plain variant. An id that matches neither layout leaves
    // the layout unchanged.
    ShowLayout(state / 10, state % 10 != 0);
    FinishRoll();
}

int KeyboardPictureModel::KeyboardBitmapId() const {
    const int level = Level();
    switch (ShownLayout()) {
    case kLatinLayout:
        return (m_variant == 0 ? 135 : 137) + level;
    case kCyrillicLayout:
        return (m_variant == 0 ? 131 : 133) + level;
    default:
        return 130;
    }
}

PictureRect KeyboardPictureModel::KeyRect(KeyPos key) const {
    const PictureKey& k = PictureKeyAt(key.row, key.column);
    const int height = key == kEnterUpper ? 16 : key.row == 4 ? 14 : 15;
    return {k.left + m_centreX - kPictureWidth / 2, m_centreY - 39 + kPictureRowHeight * key.row,
            k.width, height};
}

std::vector<PictureRect> KeyboardPictureModel::FeedbackRects() const {
    const KeyPos key{m_pressedRow, m_pressedColumn};
    if (m_captured == 0 || m_display != kKeyboard || m_pressedRow < 0 || IsLatchKey(key)) {
        return {};
    }
    if (key == kEnterUpper || key == kEnterLower) {
        return {KeyRect(kEnterUpper), KeyRect(kEnterLower)};
    }
    return {KeyRect(key)};
}

} // namespace q415v
