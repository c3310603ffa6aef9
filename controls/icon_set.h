#pragma once

#include <QPixmap>

namespace q415v {

// The three looks of one button image: normal, hot (mouse over or pressed) and disabled.
struct IconSet {
    QPixmap normal;
    QPixmap hot;
    QPixmap disabled;
};

} // namespace q415v
