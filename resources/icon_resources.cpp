/*
 * Serves the icons compiled into the program. InitIconResources registers icons.qrc with Qt's
 * resource system, and every image or pixmap helper builds a resource path and goes through
 * IconImage. IconImage finds that path by binary search in the table decoded at build time and
 * wraps the stored pixels in a QImage; the pixmap helpers then convert that image.
 */
#include "resources/icon_resources.h"

#include "resources/icon_pixels.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconsQrc() {
    Q_INIT_RESOURCE(icons);
}

namespace q415v {

void InitIconResources() {
    InitIconsQrc();
}

QImage IconImage(const QString& path) {
    const QByteArray key = path.toUtf8();
    const std::span<const IconPixels> table = IconPixelTable();
    // The table is sorted by path in byte order, and the key is the path's UTF-8 bytes, so this
    // comparison follows the same order.
    const auto found = std::lower_bound(
        table.begin(), table.end(), key,
        [](const IconPixels& icon, const QByteArray& wanted) { return icon.path < wanted; });
    // lower_bound returns the first entry not less than the key, which can be a different, later
    // path, so the path must also be checked for an exact match.
    if (found == table.end() || found->path != key) {
        return QImage();
    }
    // The pixels stay where they are: the image is a read-only view of them.
    return QImage(found->pixels, found->width, found->height, found->width * 4,
                  static_cast<QImage::Format>(found->format));
}

QPixmap IconPixmap(const QString& path) {
    return QPixmap::fromImage(IconImage(path));
}

QPixmap NumberedIconPixmap(int number) {
    return IconPixmap(QStringLiteral(":/icons/id/%1.png").arg(number));
}

QPixmap NamedIconPixmap(const char* name) {
    return IconPixmap(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
}

QImage LogoImage() {
    return IconImage(QStringLiteral(":/icons/logo.png"));
}

} // namespace q415v
