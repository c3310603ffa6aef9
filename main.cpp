#include "app/link_app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    q415v::LinkApp app;
    app.InitInstance();
    return 0;
}
