// The application object that widget tests need, made once before the first test runs.
#include "resources/icon_resources.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class WidgetTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "q415v_boxes_test";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends: widgets of process-wide objects may outlive main.
        new QApplication(argc, argv);
        q415v::InitIconResources();
    }
};

[[maybe_unused]] const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WidgetTestEnvironment);

} // namespace
