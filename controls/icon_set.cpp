/*
 * Loads button icons from the application's resources by numeric id and scales each one to the
 * requested size. LoadIconSetAt takes three consecutive ids as the normal, hot and disabled looks.
 */
#include "controls/icon_set.h"

#include <QString>

namespace q415v {

QPixmap LoadIcon(int id, QSize size) {
    QPixmap pixmap(QStringLiteral(":/icons/id/%1.png").arg(id));
    // A missing resource gives a null pixmap, returned as it is. Scaling ignores the aspect ratio,
    // so every icon fills exactly the requested size.
    if (pixmap.isNull() || pixmap.size() == size) {
        return pixmap;
    }
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

IconSet LoadIconSet(int normal, int hot, int disabled, QSize size) {
    return IconSet{LoadIcon(normal, size), LoadIcon(hot, size), LoadIcon(disabled, size)};
}

IconSet LoadIconSetAt(int base, QSize size) {
    // Example: base 300 loads ids 300, 301 and 302.
    return LoadIconSet(base, base + 1, base + 2, size);
}

} // namespace q415v
