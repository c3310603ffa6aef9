#pragma once

#include "keyboard/keyboard_picture_model.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <map>

namespace q415v {

// Where the picture's keys go. The program's host sends them to the focused widget; tests put
// a recorder in its place.
class KeyboardPictureHost {
public:
    virtual ~KeyboardPictureHost() = default;
    // A real keystroke through the application's key path (the translation included).
    virtual void Keystroke(unsigned virtualKey, bool release) = 0;
    // A key-down or key-up straight to the focused widget, past the translation.
    virtual void SendKey(unsigned message, unsigned virtualKey) = 0;
    // A character straight to the focused widget (a Windows-1251 byte when cyrillic, else a
    // Windows-1252 byte).
    virtual void SendCharacter(unsigned char byte, bool cyrillic) = 0;
    virtual void OpenWebSite() = 0;
};

// The program's host: keys to QApplication's focus widget, the web site (the installation
// profile's "interface"/"website") through the desktop.
class FocusWidgetHost : public KeyboardPictureHost {
public:
    void Keystroke(unsigned virtualKey, bool release) override;
    void SendKey(unsigned message, unsigned virtualKey) override;
    void SendCharacter(unsigned char byte, bool cyrillic) override;
    void OpenWebSite() override;
};

// The on-screen keyboard (static 1076 of the main window): paints what its model says and
// forwards mouse and timer events to it. It never takes the focus, so clicks type into the
// widget that has it.
class KeyboardPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPicture(QWidget* parent = nullptr);

    void SetHost(KeyboardPictureHost* host);
    const KeyboardPictureModel& Model() const { return m_model; }

    void SetLayouts(int first, int second) { m_model.SetLayouts(first, second); }
    bool ShowLayout(int id, bool plain);
    void LoadLogo();
    int IsLogoShown() const { return m_model.IsLogoShown(); }
    void ToggleLogo();
    void FinishRoll();
    void RestoreState(int state);
    int SavedState() const { return m_model.SavedState(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Apply(const PictureUpdate& update);
    const QImage& KeyboardImage(int bitmapId);
    void PaintKeyboard(QPainter& painter);

    KeyboardPictureModel m_model;
    FocusWidgetHost m_focusHost;
    KeyboardPictureHost* m_host = &m_focusHost;
    QImage m_logo;
    std::map<int, QImage> m_images;
    QBasicTimer m_rollTimer;
    QElapsedTimer m_sinceTick;
};

} // namespace q415v
