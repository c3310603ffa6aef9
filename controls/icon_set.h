#pragma once

#include <QPixmap>
#include <QSize>

namespace q415v {

// The three looks of one button image: normal, hot (mouse over or pressed) and disabled.
struct IconSet {
    QPixmap normal;
    QPixmap hot;
    QPixmap disabled;
};

// The program's icons by number from its resources (":/icons/id/<number>.png"), at the given
// size. A missing icon gives a null pixmap, which draws nothing.
QPixmap LoadIcon(int id, QSize size);
IconSet LoadIconSet(int normal, int hot, int disabled, QSize size);
// The set at base, base + 1, base + 2, as a two-image button numbers its icons.
IconSet LoadIconSetAt(int base, QSize size);

} // namespace q415v
