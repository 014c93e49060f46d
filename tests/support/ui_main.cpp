// The dialog tests need one QApplication for the whole run; they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/shell/qt_mensaje.h"
#include "platform/widgets/application_rules.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ke::shell::initShellResources();
  ke::ui::installApplicationRules();  // the program's font and keys, as the program sets them
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
