// The application object that the widget tests need, made once before the first test runs.
#include "resources/icon_resources.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot grab the mouse or raise a window at the window-system level and
// says so each time; inside the program the capture works all the same.
QtMessageHandler g_standardHandler = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        g_standardHandler(type, context, message);
    }
}

class WidgetTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "q415v_controls_test";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends, like the program's own application object.
        new QApplication(argc, argv);
        g_standardHandler = qInstallMessageHandler(QuietMessages);
        q415v::InitIconResources();
    }
};

[[maybe_unused]] const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WidgetTestEnvironment);

} // namespace
