#pragma once

#include "pages/message_kind.h"

#include <QFont>
#include <string>

namespace q415v {

// What a message box shows. Texts are bytes in the interface encoding; an empty second or third
// button text hides that button.
struct MessageBoxParams {
    QFont font;
    MessageKind kind = MessageKind::none;
    std::string title;
    std::string firstButton;
    std::string secondButton;
    std::string message;
    std::string thirdButton;
};

} // namespace q415v
