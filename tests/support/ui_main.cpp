// The dialog tests need one QApplication for the whole run; they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/shell/qt_mensaje.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ke::shell::initShellResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
