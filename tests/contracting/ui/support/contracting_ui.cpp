/*
 * Prepares the databases and the shared ModVar state that the contracting pages read, so that a
 * test can open a page as if the user had come from the project list. SetUp() fills both databases
 * with one entity and its project 3, and puts the same keys into ModVar. A test then adds rows
 * with addContract() and addLater(), and calls openNew() or openStored() before it builds a page.
 * answerLookup() stands apart: it is called before a click and acts on the modal dialog that the
 * click opens.
 */
#include "tests/contracting/ui/support/contracting_ui.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "app/shell/frm_bu_codigo.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"

namespace contracting_ui_test {
namespace {

// The tax number keeps its leading space here, in ModVar::gsNif and in the inserts below. They
// must stay identical, or the pages look for a project under another key.
constexpr const char* kApplicationRows = R"(
INSERT INTO Tabla_Tipo_Contrato (CODIGO, DESC_CAS, DESC_EUS) VALUES ('100', 'INDEFINIDO', 'MUGAGABEA');
INSERT INTO Tabla_Colectivos_Contratos_IL (CODIGO, DESC_CAS, DESC_EUS) VALUES ('1', 'EXCLUSION', 'BAZTERKETA'), ('2', 'JOVENES', 'GAZTEAK');
INSERT INTO T01_Titulaciones_Academicas (CODIGO, DESC_CAS, DESC_EUS) VALUES ('10', 'LICENCIADO', 'LIZENTZIADUNA');
INSERT INTO Tabla_Categorias_Profesionales (CODIGO, DESC_CAS, DESC_EUS) VALUES ('05', 'OFICIAL', 'OFIZIALA');
INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO) VALUES ('B', ' 95123451', '0', 'TALLERES ARRIGORRI', 'MONTAJE');
INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO, QXKE_SUBTIPO, QXKE_ACCI, QXKE_DENCOR, QXKE_ANIO_CONT, QXKE_NUMEXP_CONT, QXKE_BLOQUEO, QXKE_VALIDADO)
  VALUES (' 95123451', '0', 3, 'IL', 'C', 'PROYECTO GUARDADO', '2005', 12, 0, 0);
)";

constexpr const char* kAuxiliaryRows = R"(
INSERT INTO TBQXMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES ('48020', 'BILBAINA', 'URDALIA');
INSERT INTO TBQXCNO (ID_CNO, CNO_T) VALUES ('731', 'SOLDADOR');
INSERT INTO TBQXFORJUR (id_letra) VALUES ('A'), ('B');
)";

}  // namespace

void ContractingUi::SetUp() {
  UiTest::SetUp();
  // The databases are made before useClsIL() and before the keys are set, so the rows are there
  // for whatever reads them later.
  makeDatabases(kApplicationRows, kAuxiliaryRows);
  useClsIL();
  ModVar::gsNif = " 95123451";
  ModVar::gsDiscrimi = "0";
  ModVar::gsFJ = "B";
  ModVar::gsRazonSocial = "TALLERES ARRIGORRI - MONTAJE";
  ModVar::gsSubtipo = "IL";
  ModVar::gsServicio = "S";
  ModVar::gsTipo = "T";
  ModVar::gsAnio = "2005";
  ModVar::gsAccion = "C";
  recordPages({ke::shell::paginas::kFrmProy, ke::shell::paginas::kFrmPN2,
               ke::shell::paginas::kFrmPN23, ke::shell::paginas::kFrmPN21,
               ke::shell::paginas::kFrmPN31});
}

void ContractingUi::openNew() {
  ModVar::gtProyecto = ModVar::goClsIL->Inicializa_Proyecto(
      ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "S", "T", "IL", "C",
      "2005", ke::shell::workgroupPath(), ModVar::gsContrasena);
  // The second copy is the state before editing. It starts equal to the first, so a comparison of
  // the two finds no change yet.
  ModVar::gtProyectoInicial = ModVar::gtProyecto;
  ModVar::gsModoProyecto = "NUEVO";
}

void ContractingUi::openStored() {
  ModVar::gtProyecto = ModVar::goClsIL->Recupera_Proyecto(
      ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3,
      ke::shell::workgroupPath(), ModVar::gsContrasena);
  ModVar::gtProyectoInicial = ModVar::gtProyecto;
  ModVar::gsModoProyecto = "MODIFICAR";
  // Only the stored project sets its number; openNew() leaves glIdProyecto as it was.
  ModVar::glIdProyecto = 3;
}

void ContractingUi::addContract(int idcon, const char* dni, const char* validado,
                                double retribucion) {
  // The flag goes in without quotes, so "NULL" becomes an SQL null. The amount is written with six
  // decimals: 19500.5 becomes 19500.500000.
  sql("INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_DNI, QXKE_NOMBRE, QXKE_RETRIBUCION, QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', "
      "3, " +
      std::to_string(idcon) + ", '" + dni + "', 'PERSONA " + std::to_string(idcon) + "', " +
      std::to_string(retribucion) + ", " + validado + ")");
}

void ContractingUi::addLater(int idcon, const char* validado, const char* values) {
  // The column names are added only together with values, so the two lists keep the same length.
  // Without values the eight columns are left out of the insert and take their defaults.
  const std::string more =
      values ? ", QXKE_TIPCON, QXKE_SEXO, QXKE_COLEC, QXKE_DESC_RIESG, QXKE_CNO, QXKE_DURA, "
               "QXKE_MUNI, QXKE_IMPCON"
             : "";
  sql("INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_VALIDADO" +
      more + ") VALUES (' 95123451', '0', 'IL', 3, " + std::to_string(idcon) + ", " + validado +
      (values ? std::string(", ") + values : std::string()) + ")");
}

void ContractingUi::listOccupationInItsGroup() {
  shell_test::runSql(dir_.file(ModVar::gsBaseAX),
                     "UPDATE TBQXCNO SET CNO_1 = '7', CNO_2 = '73', CNO_G = 'SOLDADURA' "
                     "WHERE ID_CNO = '731'");
}

void answerLookup(bool choose) {
  // A zero timer runs on the next turn of the event loop, which is the dialog's own loop once it
  // is open.
  QTimer::singleShot(0, [choose] {
    auto* dialog = qobject_cast<ke::shell::LookupDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    bool chosen = false;
    // Rows count from 1. Group rows are passed over, and the search stops at the first row that
    // setRow() accepts.
    for (int r = 1; choose && !chosen && r <= dialog->grid->rowCount(); ++r) {
      chosen = !dialog->grid->isGroupRow(r) && dialog->grid->setRow(r);
    }
    EXPECT_EQ(chosen, choose) << "the dialog lists no row to choose";
    // Cancel is also clicked when no row could be chosen, so the dialog closes and the test goes
    // on to report it.
    dialog->Boton[chosen ? 0 : 1]->click();
  });
}

}  // namespace contracting_ui_test
