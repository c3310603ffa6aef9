#pragma once

#include <string>
#include <vector>

class QWidget;

namespace q415v::test {

// What a person reads on a window: the captions of its visible labels, buttons, group boxes,
// combo boxes and tabs, and which of them the control cuts off because the text needs more
// room than the control gives it in its own font and style.
struct ShownTexts {
    int shown = 0;                   // texts looked at
    std::vector<std::string> cutOff; // each as "text (control class)"
};

ShownTexts ReadShownTexts(const QWidget& window);

} // namespace q415v::test
