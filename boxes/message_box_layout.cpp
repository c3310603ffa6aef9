/*
 * Computes where a message box's buttons go and the top-left that centres a window in an area;
 * both move rectangles without resizing them.
 */
#include "boxes/message_box_layout.h"

namespace q415v {
namespace {

// The gap between two buttons of a row.
constexpr int kButtonGap = 8;

void CentreHorizontally(QRect& button, int dialogWidth) {
    button.moveLeft(dialogWidth / 2 - button.width() / 2);
}

} // namespace

MessageButtons LayOutMessageButtons(const MessageButtons& placed, int dialogWidth,
                                    bool hasSecondText, bool hasThirdText) {
    MessageButtons result = placed;
    result.thirdShown = false;
    result.secondShown = hasSecondText;
    // Without a second text, the first button is centred alone; the second keeps its place but is
    // hidden.
    if (!hasSecondText) {
        CentreHorizontally(result.first, dialogWidth);
    }
    if (hasThirdText) {
        result.thirdShown = true;
        CentreHorizontally(result.second, dialogWidth);
        // Example: a 200-wide dialog with 50-wide buttons puts the second at 75, the first at 75 -
        // 8 - 50 = 17 and the third at 75 + 50 + 8 = 133.
        result.first.moveLeft(result.second.left() - kButtonGap - result.first.width());
        result.third.moveLeft(result.second.left() + result.third.width() + kButtonGap);
    }
    return result;
}

QPoint CentredTopLeft(const QRect& area, const QSize& window) {
    return QPoint(area.left() + (area.width() - window.width()) / 2,
                  area.top() + (area.height() - window.height()) / 2);
}

} // namespace q415v
