// The application object that the widget tests need, made once before the first test runs.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class WidgetTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "q415v_textentry_test";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends, like the program's own application object.
        new QApplication(argc, argv);
    }
};

[[maybe_unused]] const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WidgetTestEnvironment);

} // namespace
