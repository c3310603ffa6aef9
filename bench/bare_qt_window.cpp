// The start-up benchmark's baselines: the least a Qt Widgets program does to show a window,
// and, with --text, the least it does to show a window with one line of text (which loads the
// system's font configuration and a font).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        new QLabel(QStringLiteral("Section"), &window);
    }
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
