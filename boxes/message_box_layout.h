#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace q415v {

// Where the buttons of a message box go. The template places all three; the box keeps only
// those with a text and moves them so that one button sits centred and three sit as a row
// around a centred middle button.
struct MessageButtons {
    QRect first;
    QRect second;
    QRect third;
    bool secondShown = true;
    bool thirdShown = false;
};

// dialogWidth is the width the buttons are centred in.
MessageButtons LayOutMessageButtons(const MessageButtons& placed, int dialogWidth,
                                    bool hasSecondText, bool hasThirdText);

// The top-left corner that centres a window of the given size in area (halves rounded toward
// zero).
QPoint CentredTopLeft(const QRect& area, const QSize& window);

} // namespace q415v
