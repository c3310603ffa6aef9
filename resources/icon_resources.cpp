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

QPixmap IconPixmap(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace q415v
