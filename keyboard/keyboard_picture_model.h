#pragma once

#include "keyboard/picture_keys.h"

#include <array>
#include <vector>

namespace q415v {

// A rectangle of the control, in client coordinates.
struct PictureRect {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const PictureRect&) const = default;
};

// One thing a key of the picture does outside the picture.
struct PictureKeyAction {
    enum Kind {
        // A real keystroke through the system's input path (and so through the translation).
        Keystroke,
        // A message straight to the window with the focus.
        SendToFocus,
    };
    Kind kind;
    // WM_KEYDOWN or WM_KEYUP (Keystroke); WM_KEYDOWN, WM_KEYUP or WM_CHAR (SendToFocus).
    unsigned message;
    // The virtual-key code, or the character of a WM_CHAR.
    unsigned code;
    bool operator==(const PictureKeyAction&) const = default;
};

// What the widget does after the model has seen an event.
struct PictureUpdate {
    bool repaint = false;
    // Take (true) or give back (false) the mouse; nothing when unset.
    int capture = -1;
    std::vector<PictureKeyAction> actions;
    bool openWebSite = false;
    bool startTimer = false;
    bool stopTimer = false;
};

// The on-screen keyboard's rules: which layout and variant is shown, the Shift and Caps Lock
// latches, the key held under the mouse and what it types, and the logo with the roll between
// keyboard and logo. The widget paints what this says and forwards its events.
class KeyboardPictureModel {
public:
    enum Display { kKeyboard = 0, kLogo = 1, kRollingToKeyboard = 2, kRollingToLogo = 3 };

    void SetLayouts(int first, int second);
    // False, and no change, for an id that is neither layout.
    bool ShowLayout(int id, bool plain);
    // A logo of that size is there: it is shown.
    void LoadLogo(int width, int height);
    int IsLogoShown() const { return m_display; }
    // Starts the roll; canRoll false (no timer) ends it at once.
    PictureUpdate ToggleLogo(bool canRoll);
    PictureUpdate FinishRoll();
    // A timer tick plus the ticks that queued up behind it.
    PictureUpdate OnTimer(int queuedTicks);

    PictureUpdate OnSize(int width, int height);
    PictureUpdate OnLeftButtonDown(int x, int y);
    // Also for a cancelled mouse mode.
    PictureUpdate OnLeftButtonUp();

    // The value stored under "kbdstate": 0 while the logo shows, else layout id x 10 + (1 -
    // variant).
    int SavedState() const;
    // Restores a stored "kbdstate" at start: the keyboard at once for a value other than 0.
    void RestoreState(int state);

    int DisplayState() const { return m_display; }
    int RollOffset() const { return m_rollOffset; }
    int ShownLayout() const { return m_layouts[static_cast<unsigned>(m_layoutIndex)]; }
    int Variant() const { return m_variant; }
    int Level() const { return m_capsLatched ^ m_shiftLatched; }
    bool ShiftLatched() const { return m_shiftLatched != 0; }
    bool CapsLatched() const { return m_capsLatched != 0; }
    int CentreX() const { return m_centreX; }
    int CentreY() const { return m_centreY; }
    int LogoWidth() const { return m_logoWidth; }
    int LogoHeight() const { return m_logoHeight; }
    // The picture shown for the keyboard: 135/136 Latin plain, 137/138 Latin accented, 131/132
    // Cyrillic standard, 133/134 Cyrillic typewriter (by level), 130 blank for other layouts.
    int KeyboardBitmapId() const;
    // The rectangle of a key in client coordinates (as feedback inverts it).
    PictureRect KeyRect(KeyPos key) const;
    // Where the mouse went down (row -1: on no key).
    KeyPos PressedKey() const { return {m_pressedRow, m_pressedColumn}; }
    // The key held under the mouse shows inverted (both parts of Enter together); the latches,
    // which show their own state, never do.
    std::vector<PictureRect> FeedbackRects() const;

private:
    PictureUpdate KeyEvent(bool press);

    int m_shiftLatched = 0;
    int m_capsLatched = 0;
    int m_layoutIndex = 1;
    int m_variant = 0;
    int m_pressedRow = 0;
    int m_pressedColumn = 0;
    int m_centreX = kPictureWidth / 2;
    int m_centreY = kPictureHeight / 2;
    bool m_logoLoaded = false;
    int m_logoWidth = 0;
    int m_logoHeight = 0;
    int m_display = kKeyboard;
    int m_rollOffset = 0;
    int m_captured = 0;
    std::array<int, 2> m_layouts = {1, 1};
};

} // namespace q415v
