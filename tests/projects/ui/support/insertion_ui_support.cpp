/*
 * Gives the insertion page tests fresh databases, a project held in the module globals and, on
 * request, rows saved through ClsIL. SetUp leaves the project in memory only, in mode NUEVO;
 * proyectoGuardado stores it and switches to MODIFICAR. The expense and income helpers write under
 * the same key, 012345678, 0, IL and 1, so their rows belong to that project. Two free functions
 * show a widget and save its picture.
 */
#include "tests/projects/ui/insertion_ui_support.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace insertion_ui_test {

void InsertionUiTest::SetUp() {
  UiTest::SetUp();
  makeDatabases("", "");
  db_ = ke::shell::applicationDatabasePath();
  useClsIL();
  ModVar::gsNif = "012345678";
  ModVar::gsDiscrimi = "0";
  ModVar::gsSubtipo = "IL";
  ModVar::glIdProyecto = 1;
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_NIF = "012345678";
  p.QXKE_DISCRIMI = "0";
  p.QXKE_SUBTIPO = "IL";
  p.QXKE_IDPRO = 1;
  p.QXKE_ACCI = "I";
  p.QXKE_DENCOR = "PROYECTO DE PRUEBA";
  // Both copies start equal, so a test begins with no difference between the project and its
  // initial state.
  ModVar::gtProyectoInicial = p;
  ModVar::gsModoProyecto = "NUEVO";
}

void InsertionUiTest::reinicia() {
  TearDown();
  // The files go after TearDown and before SetUp, so the new databases start without the old rows.
  // Removing a file that does not exist is not an error here.
  std::filesystem::remove(db_);
  std::filesystem::remove(dir_.file(ModVar::gsBaseAX.empty() ? "AUX05.MDB" : ModVar::gsBaseAX));
  SetUp();
}

void InsertionUiTest::proyectoGuardado() {
  KEIL05LIB::ClsIL cls;
  const std::string basSys = ke::shell::workgroupPath();
  // A failed ASSERT leaves only this function, so the mode then stays NUEVO and the calling test
  // goes on.
  ASSERT_TRUE(cls.Graba_Proyecto(db_, KEIL05LIB::Modo_Grabar::NUEVO, ModVar::gtProyecto, basSys,
                                 ModVar::gsContrasena));
  ASSERT_TRUE(cls.Graba_Estadistica_Inicio(db_, ModVar::gtProyecto, basSys, ModVar::gsContrasena));
  ModVar::gsModoProyecto = "MODIFICAR";
}

void InsertionUiTest::gasto(std::int16_t tipo, std::int32_t numero, const char* concepto,
                            double importe, double imputado) {
  KEIL05LIB::T_clsGasto234 g;
  g.QXKE_NIF = "012345678";
  g.QXKE_DISCRIMI = "0";
  g.QXKE_SUBTIPO = "IL";
  g.QXKE_IDPRO = 1;
  // The type is stored as text: 2 becomes "2".
  g.QXKE_TIPO = std::to_string(tipo);
  g.QXKE_IDGASTO = numero;
  g.QXKE_CONCEPTO = concepto;
  g.QXKE_IMPORTE = importe;
  g.QXKE_IMPIMP = imputado;
  KEIL05LIB::ClsIL cls;
  ASSERT_TRUE(cls.Graba_Gasto234(db_, KEIL05LIB::Modo_Grabar::NUEVO, g, ke::shell::workgroupPath(),
                                 ModVar::gsContrasena));
}

void InsertionUiTest::ingreso(std::int32_t numero, const char* entidad, double importe) {
  KEIL05LIB::T_clsIngreso i;
  i.QXKE_NIF = "012345678";
  i.QXKE_DISCRIMI = "0";
  i.QXKE_SUBTIPO = "IL";
  i.QXKE_IDPRO = 1;
  i.QXKE_IDING = numero;
  i.QXKE_ENTIDAD = entidad;
  i.QXKE_IMPORTE = importe;
  KEIL05LIB::ClsIL cls;
  ASSERT_TRUE(cls.Graba_Ingreso(db_, i, ke::shell::workgroupPath(), ModVar::gsContrasena));
}

void muestra(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  // An offscreen window that does not become active only loses the focus checks that follow.
  (void)QTest::qWaitForWindowActive(&widget);
}

void captura(QWidget& widget, const std::string& name) {
  const char* folder = std::getenv("KEIL05_SCREENSHOTS");
  // Without a folder the widget is left untouched, size included.
  if (!folder || !*folder) return;
  widget.resize(1024, 700);
  // Lets the layout settle at 1024 by 700 before the picture is taken.
  QApplication::processEvents();
  widget.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

}  // namespace insertion_ui_test
