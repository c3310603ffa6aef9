#include "platform/qt/font_config_preload.h"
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
    // The font configuration is read while Qt connects to the display.
    q415v::FontConfigPreload fontConfig;
    QApplication qtApplication(argc, argv);
    fontConfig.Wait();
    q415v::LinkApp app;
    app.InitInstance();
    return 0;
}
