#include "resources/icon_resources.h"

#include <QImageReader>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconsQrc() {
    Q_INIT_RESOURCE(icons);
}

namespace q415v {

void InitIconResources() {
    InitIconsQrc();
}

QImage IconImage(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap IconPixmap(const QString& path) {
    return QPixmap::fromImage(IconImage(path));
}

QImage LogoImage() {
    return IconImage(QStringLiteral(":/icons/logo.png"));
}

} // namespace q415v
