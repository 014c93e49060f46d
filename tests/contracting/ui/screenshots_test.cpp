// Pictures of the contracting pages in both languages, for looking at them as a user would.
// Written only when KEIL05_SHOTS names a folder; otherwise the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "app/contracting/frm_pn2.h"
#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "app/shell/module_state.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

// Stored rows come from ContractingUi, which sets up project 3 anew for this test; the pages are
// then built directly on the ModVar state and not reached through other pages.
class Screenshots : public contracting_ui_test::ContractingUi {};

TEST_F(Screenshots, EveryPageInBothLanguages) {
  // Read before anything is stored, so a run without the folder ends here at no cost. Pictures are
  // named by page and language, such as FrmPN23_es.png.
  const char* folder = std::getenv("KEIL05_SHOTS");
  if (!folder) GTEST_SKIP() << "KEIL05_SHOTS not set";
  // The program's font, given back for the tests that follow.
  struct ProgramFont {
    // Initialised before the constructor body sets the new font, so it holds the earlier one. The
    // destructor also runs when an ASSERT leaves the test early.
    QFont before = QApplication::font();
    ProgramFont() { QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8)); }
    ~ProgramFont() { QApplication::setFont(before); }
  } font;
  addContract(1, "30000000", "1", 19500.5);
  addContract(2, "10000000", "0", 12000);
  // Contract 2 gets the fields of the contract page as well; its 9000 and 3000 add up to the 12000
  // passed to addContract.
  sql("UPDATE TBQXILDC SET QXKE_APELLIDO1 = 'GOIKOA', QXKE_DNILTR = 'K' WHERE QXKE_IDCON = 1;"
      "UPDATE TBQXILDC SET QXKE_DNILTR = 'Z', QXKE_TIPCON = '100', QXKE_CENTRO_MUNICIPIO = "
      "'48020', QXKE_MUNICIPIO = '48020', QXKE_TITACA = '10', QXKE_OCUPACION = '731', "
      "QXKE_GRUCOT = '05', QXKE_SALARIO = 9000, QXKE_COSTSS = 3000, QXKE_FECINI = '1/10/2004', "
      "QXKE_FECFIN = '30/9/2005' WHERE QXKE_IDCON = 2;");
  addLater(1, "1",
           "'100', 2, '1', 'PERSONA SIN HOGAR DESDE HACE MAS DE UN AÑO', '731', 12, "
           "'48020', 9000.5");
  // A later contract with blank texts and zeros, to show how the list looks with nothing filled
  // in.
  addLater(2, "0", "'', 0, '', '', '', 0, '', 0");
  // Spanish must come first: useBasque() is called only for the second pass, and the first runs in
  // the language the fixture starts with.
  for (const char* lang : {"es", "eu"}) {
    if (std::string(lang) == "eu") useBasque();
    const auto shot = [&](QWidget& w, const char* name) {
      w.show();
      w.grab().save(QString::fromLatin1(folder) + "/" + name + "_" + lang + ".png");
    };
    // Loaded again in each pass, so the second language starts from the stored project and not
    // from what the pages left in ModVar.
    openStored();
    {
      // Each page lives in its own block and is destroyed before the state for the next one is
      // set.
      ke::contracting::FrmPN23 p;
      shot(p, "FrmPN23");
    }
    {
      ke::contracting::FrmPN2 p;
      shot(p, "FrmPN2");
    }
    ModVar::glContratoPosteriorSeleccionado = 2;  // back from a later contract
    {
      ke::contracting::FrmPN2 p;
      shot(p, "FrmPN2_posteriores");
    }
    ModVar::glContratoPosteriorSeleccionado = 0;
    ModVar::gsModoContrato = "MODIFICAR";
    // The last two numbers choose project 3 and contract 2, the one with its contract fields
    // filled.
    ModVar::gtContratoFecha = ModVar::goClsIL->Recupera_ContratoFecha(
        ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, 2,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtContratoFechaInicial = ModVar::gtContratoFecha;
    {
      ke::contracting::FrmPN21 p;
      shot(p, "FrmPN21");
      p.Boton_Click(0);
      ASSERT_NE(p.paginaContrato(), nullptr);
      // Taken while p is alive, since the second page is reached through it.
      shot(*p.paginaContrato(), "FrmPN22");
    }
    ModVar::gtContratoPosterior = ModVar::goClsIL->Inicializa_ContratoPosterior(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "IL", 3,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
    // These three codes have rows in the fixture's tables.
    ModVar::gtContratoPosterior.QXKE_TIPCON = "100";
    ModVar::gtContratoPosterior.QXKE_COLEC = "2";
    ModVar::gtContratoPosterior.QXKE_MUNI = "48020";
    ModVar::gtContratoPosteriorInicial = ModVar::gtContratoPosterior;
    {
      ke::contracting::FrmPN31 p;
      shot(p, "FrmPN31");
    }
  }
}

}  // namespace
