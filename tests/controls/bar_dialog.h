#pragma once

#include "controls/image_button_bar.h"
#include "controls/tool_tip_window.h"
#include "platform/message.h"
#include "platform/qt/message_model.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace q415v::test {

// The three looks of a test icon: a coloured square with the button's letter.
IconSet MakeIconSet(char letter, QColor colour);
// The program's own artwork by name (":/icons/<name>_<look>.png").
IconSet ArtworkIconSet(const char* name);

// A dialog built from a template whose static 1078 becomes the button bar, as in the main
// window: five buttons with their messages and a tooltip with tools 1 to 5. It records the
// messages the bar sends.
class BarDialog : public QWidget, public MessageTarget {
public:
    enum class Icons { Made, Artwork };
    explicit BarDialog(Icons icons = Icons::Made);

    // Shows the dialog at a fixed place on the screen and makes it the active window.
    void ShowActive();

    bool HandleMessage(const Msg& msg) override;

    ImageButtonBar* Bar() const { return m_bar; }
    QLineEdit* Edit() const { return m_edit; }
    ToolTipWindow& Tip() { return m_tip; }
    // The centre of button index in the bar's coordinates.
    QPoint ButtonCentre(int index) const;

    std::vector<Msg> received;
    // Runs inside the bar's release, while the message is being sent.
    std::function<void(const Msg&)> onMessage;

private:
    ImageButtonBar* m_bar = nullptr;
    QLineEdit* m_edit = nullptr;
    ToolTipWindow m_tip;
};

inline constexpr unsigned kMainBarMessages[] = {UM_SWITCH_SIDE, UM_TOGGLE_PICTURE, WM_HELP,
                                                UM_SHOW_ABOUT, WM_CLOSE};
inline constexpr const char* kToolTexts[] = {"Side", "Keyboard picture", "Help", "About", "Exit"};

} // namespace q415v::test
