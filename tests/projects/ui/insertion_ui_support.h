#pragma once
// What the insertion sub-form tests share: an open insertion project on databases made from
// the schema, and a screenshot of a form when KEIL05_SCREENSHOTS names a folder.

#include <QWidget>
#include <string>

#include "tests/support/ui_fixture.h"

namespace insertion_ui_test {

class InsertionUiTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override;
  // A fresh data folder and module state within one test.
  void reinicia();
  // Stores the open project as an earlier click would have (mode "MODIFICAR").
  void proyectoGuardado();
  void gasto(std::int16_t tipo, std::int32_t numero, const char* concepto, double importe,
             double imputado);
  void ingreso(std::int32_t numero, const char* entidad, double importe);
  std::string db_;
};

// Shows a form as the active window, so that focus moves as for a user.
void muestra(QWidget& widget);

// Saves a picture of the widget as <folder>/<name>.png when KEIL05_SCREENSHOTS is set.
void captura(QWidget& widget, const std::string& name);

}  // namespace insertion_ui_test
