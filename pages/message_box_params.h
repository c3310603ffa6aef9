#pragma once

#include <QFont>
#include <string>

namespace q415v {

// Standard icon numbers a message box shows.
inline constexpr int kIconStop = 32513;
inline constexpr int kIconQuestion = 32514;
inline constexpr int kIconInformation = 32516;

// What the next message box shows. Texts are bytes in the interface encoding; an empty second
// or third button text hides that button.
struct MessageBoxParams {
    QFont font;
    int icon = 0;
    std::string title;
    std::string firstButton;
    std::string secondButton;
    std::string message;
    std::string thirdButton;
};

// The one block every caller fills just before it runs a message box; the box reads it only
// while it opens.
extern MessageBoxParams g_messageBoxParams;

} // namespace q415v
