// Page 4/6: the collective code and its description, the statistics grids and totals, the
// percentage, and the row buttons that open the cell editor.

#include "app/projects/frm_pnili4.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/projects/frm_pnili41.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;
using ke::projects::FrmPNILI4;

// Opens page 4/6 over a prepared project and checks what it shows, what it works out when a box is
// left and what it hands to the cell editor. fila() writes counts straight into the stored
// statistics, and abre() then builds the page, so data must be in place before abre(). The project
// and the chosen tab travel from page to page in the ModVar globals, which is why tests that loop
// over cases reset part of that state themselves.
class Page4 : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    recordPages({ke::shell::paginas::kFrmPNILI41});
    // Code 9 gets a row whose texts must not appear: the page is expected to show its own wording
    // for 9 whatever the table holds.
    shell_test::runSql(db_,
                       "INSERT INTO Tabla_Colectivos_Contratos_IL VALUES "
                       "('1', 'PARADOS DE LARGA DURACION', 'IRAUPEN LUZEKO LANGABEAK'), "
                       "('9', 'NO DEBE LEERSE', 'EZ DA IRAKURRI BEHAR')");
  }
  // The counts of one row of tab 0: the five unemployment bands.
  void fila(const char* sexo, const char* edad, std::array<int, 5> n) {
    // The last of the five numbers goes to QXKE_DESE_0, not the first. The participants column
    // stays as it was, and the row must already exist, since an UPDATE that matches nothing passes
    // silently.
    shell_test::runSql(db_, "UPDATE TBQXILCO SET QXKE_DESE_6 = " + std::to_string(n[0]) +
                                ", QXKE_DESE_612 = " + std::to_string(n[1]) +
                                ", QXKE_DESE_1224 = " + std::to_string(n[2]) + ", QXKE_DESE_24 = " +
                                std::to_string(n[3]) + ", QXKE_DESE_0 = " + std::to_string(n[4]) +
                                " WHERE QXKE_SEXO = '" + sexo + "' AND QXKE_EDAD = '" + edad + "'");
  }
  FrmPNILI4* abre() {
    auto* page = new FrmPNILI4;
    // Shown through the host so that a later unload is recorded there and can be checked.
    host_->showMdiPage(page);
    insertion_ui_test::muestra(*page);
    return page;
  }
  static std::string t(const QLineEdit* box) { return box->text().toStdString(); }
};

TEST_F(Page4, ANewProjectShowsZeroEverywhereAndKeepsItsPercentage) {
  // With 3 persons to insert and no participants there is nothing to divide by, so the stored 25
  // has to be left alone.
  ModVar::gtProyecto.QXKE_PORINS = 25;
  ModVar::gtProyecto.QXKE_NUMINS = 3;
  FrmPNILI4* page = abre();
  for (int tab = 0; tab < 3; ++tab) {
    // Searching the tab's children covers the boxes it holds without a list to keep up to date.
    for (QLineEdit* box : page->TabEstadisticas->widget(tab)->findChildren<QLineEdit*>()) {
      EXPECT_EQ(t(box), "0") << box->objectName().toStdString();
    }
  }
  EXPECT_EQ(t(page->QXKE_PORINS), "25") << "no participants: the stored percentage stays";
  captura(*page, "FrmPNILI4_es");
}

TEST_F(Page4, TheWorkedExampleOfTabZero) {
  proyectoGuardado();
  // The row sums are 3 and 3 for M and 5 for H, 11 persons in all; the expectations below follow
  // from these three rows.
  fila("M", "1", {2, 0, 1, 0, 0});
  fila("M", "9", {0, 0, 0, 0, 3});
  fila("H", "2", {1, 1, 1, 1, 1});
  // A NULL count has to be read as 0: this row's total below is still 0 and the sums are not lost.
  shell_test::runSql(db_,
                     "UPDATE TBQXILCO SET QXKE_DESE_0 = NULL WHERE QXKE_SEXO = 'H' "
                     "AND QXKE_EDAD = '3'");
  ModVar::gtProyecto.QXKE_NUMINS = 3;
  FrmPNILI4* page = abre();
  const FrmPNILI4::Totales& b = page->Total[0];
  const auto v = [](const auto& boxes, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(t(boxes[i]));
    return out;
  };
  using V = std::vector<std::string>;
  // Row sums in the order of ages 1, 2, 3 and 9, then their total: 3 + 0 + 0 + 3 = 6.
  EXPECT_EQ(v(b.TOTALMV, 5), (V{"3", "0", "0", "3", "6"}));
  // Column sums over the same rows: 2, 0, 1, 0 and the 3 from age 9.
  EXPECT_EQ(v(b.TOTALMH, 5), (V{"2", "0", "1", "0", "3"}));
  EXPECT_EQ(v(b.TOTALHV, 5), (V{"0", "5", "0", "0", "5"}));
  EXPECT_EQ(v(b.TOTALHH, 5), (V{"1", "1", "1", "1", "1"}));
  // Both sexes added column by column: 2+1, 0+1, 1+1, 0+1 and 3+1 give 3, 1, 2, 1 and 4, and the
  // sixth box holds their sum, 11.
  EXPECT_EQ(v(b.TOTALP, 6), (V{"3", "1", "2", "1", "4", "11"}));
  EXPECT_EQ(page->Grid1M[0]->row(), 1);
  EXPECT_EQ(page->Grid1H[0]->row(), 1);
  EXPECT_EQ(t(page->QXKE_PORINS), "27") << "3 of 11, its whole part";
  EXPECT_EQ(b.TOTALP[3], page->findChild<QLineEdit*>("TOTALP4_0"));
  // The tabs share one Totales type, so a tab with fewer columns leaves null entries; code that
  // walks the array has to allow for them.
  EXPECT_EQ(page->Total[1].TOTALP[3], nullptr) << "tab 1 has three columns";
  captura(*page, "FrmPNILI4_ejemplo_es");
  for (int tab : {1, 2}) {
    page->TabEstadisticas->setCurrentIndex(tab);
    captura(*page, "FrmPNILI4_tab" + std::to_string(tab) + "_es");
  }
  useBasque();
  FrmPNILI4* eu = abre();
  captura(*eu, "FrmPNILI4_eu");
  for (int tab : {1, 2}) {
    eu->TabEstadisticas->setCurrentIndex(tab);
    captura(*eu, "FrmPNILI4_tab" + std::to_string(tab) + "_eu");
  }
}

TEST_F(Page4, CollectiveCodes) {
  struct Caso {
    const char* codigo;
    bool euskera;
    const char* descripcion;
    bool aviso;
  };
  const Caso casos[] = {
      {"", false, "", false},
      {"9", false, "OTROS", false},
      {"9", true, "BESTE BATZUK", false},
      {"1", false, "PARADOS DE LARGA DURACION", false},
      {"1", true, "IRAUPEN LUZEKO LANGABEAK", false},
      {"7", false, "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    if (c.euskera) useBasque();
    // Recoge_Pantalla() at the end of each case writes the code into the project, and the next
    // page would load it.
    ModVar::gtProyecto.QXKE_COLEC = "";
    FrmPNILI4* page = abre();
    // The lookup runs when the box loses the focus, so it must have the focus first.
    page->QXKE_COLEC->setFocus();
    page->QXKE_COLEC->setText(QString::fromLatin1(c.codigo));
    // Messages pile up over the cases, so the check is on the increase and not on the total.
    const auto antes = messages().size();
    page->QXKE_NUMINS->setFocus();
    EXPECT_EQ(t(page->COLECTIVO), c.descripcion);
    EXPECT_EQ(messages().size(), antes + (c.aviso ? 1 : 0));
    if (c.aviso) {
      EXPECT_EQ(messages().back().title, "Datos incorrectos.");
      EXPECT_EQ(messages().back().text, "El código no existe.");
      EXPECT_EQ(QApplication::focusWidget(), page->QXKE_COLEC);
    }
    page->Recoge_Pantalla();
    EXPECT_EQ(ModVar::gtProyecto.QXKE_COLEC, c.codigo) << "the code is stored as typed";
    // The language is global state; without this the case after a Basque one would expect Spanish
    // and get Basque.
    ModVar::giIdioma = 1;
    ModVar::gsLetraIdioma = "C";
  }
}

TEST_F(Page4, AnUnknownStoredCodeLoadsSilently) {
  // The same code 7 brings a warning when it is typed; merely loading a project that holds it must
  // not interrupt the user.
  ModVar::gtProyecto.QXKE_COLEC = "7";
  FrmPNILI4* page = abre();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(t(page->QXKE_COLEC), "7");
  EXPECT_EQ(t(page->COLECTIVO), "");
}

TEST_F(Page4, PercentageOfPersonsToInsert) {
  struct Caso {
    int personas;
    const char* insertar;
    const char* porcentaje;
  };
  // The fraction is cut off, not rounded: 5 of 8 is 62.5 and shows 62. More persons than
  // participants is accepted, 10 of 8 giving 125, and an empty box counts as 0.
  const Caso casos[] = {{9, "3", "33"}, {8, "5", "62"}, {8, "10", "125"}, {8, "", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.insertar);
    reinicia();
    proyectoGuardado();
    fila("M", "1", {c.personas, 0, 0, 0, 0});
    FrmPNILI4* page = abre();
    page->QXKE_NUMINS->setFocus();
    page->QXKE_NUMINS->setText(QString::fromLatin1(c.insertar));
    page->QXKE_COLEC->setFocus();
    EXPECT_EQ(t(page->QXKE_NUMINS), *c.insertar ? c.insertar : "0");
    EXPECT_EQ(t(page->QXKE_PORINS), c.porcentaje);
  }
}

TEST_F(Page4, ARowButtonOpensTheEditorForItsCellAndTheTabComesBack) {
  proyectoGuardado();
  const std::string largo(80, 'R');
  ModVar::gtProyecto.QXKE_DESC_RIESG = largo;
  FrmPNILI4* page = abre();
  page->TabEstadisticas->setCurrentIndex(2);
  // The box is not left before the click, so the button itself must collect the page's edits into
  // the project.
  page->QXKE_NUMINS->setText("4");
  page->BotonFila[27]->click();
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI41"}));
  EXPECT_EQ(ke::projects::FrmPNILI41::strGenero, "H");
  EXPECT_EQ(ke::projects::FrmPNILI41::strEdad, "9");
  EXPECT_EQ(ModVar::gtEstadistica.QXKE_SEXO, "H");
  EXPECT_EQ(ModVar::gtEstadistica.QXKE_EDAD, "9");
  // Remembered outside the page, since the page is unloaded while the editor is open and a new one
  // has to find its tab again.
  EXPECT_EQ(ModVar::giTabEstadistica, 2);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_NUMINS, 4) << "the page's edits survive the unload";
  EXPECT_EQ(ModVar::gtProyecto.QXKE_DESC_RIESG, largo) << "a long stored text goes back whole";
  // Compares the address alone; the page has been unloaded by now and is not used again.
  EXPECT_EQ(host_->unloaded.back(), page);

  FrmPNILI4* vuelta = abre();
  EXPECT_EQ(vuelta->TabEstadisticas->currentIndex(), 2);
  EXPECT_TRUE(vuelta->fraEstudios->isVisible());
  EXPECT_EQ(t(vuelta->QXKE_NUMINS), "4");
  vuelta->TabEstadisticas->setCurrentIndex(0);
  EXPECT_FALSE(vuelta->fraEstudios->isVisible());
}

}  // namespace
