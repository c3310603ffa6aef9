#include "windows/application_accessible.h"
#include "windows/command_line.h"
#include "windows/link_app.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = q415v::HandleCommandLine(args, std::cout, std::cerr)) {
        return *status;
    }
    q415v::InstallApplicationAccessible();
    QApplication qtApplication(argc, argv);
    q415v::LinkApp app;
    app.InitInstance();
    return 0;
}
