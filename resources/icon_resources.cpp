#include "resources/icon_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconsQrc() {
    Q_INIT_RESOURCE(icons);
}

namespace q415v {

void InitIconResources() {
    InitIconsQrc();
}

} // namespace q415v
