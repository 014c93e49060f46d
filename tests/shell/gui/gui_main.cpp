// Runs the window tests on an application object of their own, without a display.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/shell/qt_application.h"
#include "platform/widgets/application_rules.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ke::shell::KeApplication app(argc, argv);
  ke::ui::installApplicationRules();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
