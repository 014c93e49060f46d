// A new insertion project completed page by page as a user does it: the six pages, the
// statistics of two cells, expenses of both kinds, an income, and "Validar, Grabar y Salir",
// after which the stored project is marked checked.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/projects/frm_pn1.h"
#include "app/projects/frm_pnili2.h"
#include "app/projects/frm_pnili3.h"
#include "app/projects/frm_pnili4.h"
#include "app/projects/frm_pnili41.h"
#include "app/projects/frm_pnili5.h"
#include "app/projects/frm_pnili51.h"
#include "app/projects/frm_pnili53.h"
#include "app/projects/frm_pnili6.h"
#include "app/projects/frm_pnili61.h"
#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/module_state.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using namespace ke::projects;

// One fixture drives the registered pages through their own buttons. The helpers look each page up
// again by name before they use it, so no pointer has to stay valid while an editor opens and
// closes in between.
class InsertionProject : public insertion_ui_test::InsertionUiTest {
 protected:
  // The base sets up the databases and the open project first. Requests for FrmProy then go into
  // pagesAsked_, where the test reads how the project was left.
  void SetUp() override {
    InsertionUiTest::SetUp();
    ke::projects::registerProjectsPages();
    recordPages({ke::shell::paginas::kFrmProy});
  }
  void TearDown() override {
    // Pages are reached through static functions and so outlive a test body; they are unloaded
    // while the base fixture is still set up.
    PaginaInsercion::descargaPaginas();
    InsertionUiTest::TearDown();
  }
  // Finds a page either among the loaded insertion pages or, for the editors and lists opened on
  // top of them, among the widgets the host has shown. The result is null when neither holds a
  // visible match.
  template <class Page>
  Page* pagina(ke::shell::PageName nombre) {
    if (auto* p = dynamic_cast<Page*>(PaginaInsercion::pagina(nombre))) return p;
    // Searched from the newest, so that a form opened several times gives its latest visible
    // instance.
    for (auto it = host_->shown.rbegin(); it != host_->shown.rend(); ++it) {
      if (auto* p = dynamic_cast<Page*>(*it); p && p->isVisible()) return p;
    }
    return nullptr;
  }
  // A cell of the statistics with `n` persons in its first band, collective and level.
  void celda(int boton, const char* n) {
    pagina<FrmPNILI4>(ke::shell::paginas::kFrmPNILI4)->BotonFila[boton]->click();
    auto* editor = pagina<FrmPNILI41>(ke::shell::paginas::kFrmPNILI41);
    // A failed assertion leaves this helper, not the test that called it; later checks still run.
    ASSERT_NE(editor, nullptr);
    // The same persons are counted once by band, once by collective and once by level, so the
    // three boxes must agree: 6 in each means 6 persons, not 18.
    for (int box : {0, 5, 8}) editor->Cuenta[box]->setText(QString::fromLatin1(n));
    editor->Boton[0]->click();
  }
  // Adds one expense from page 5/6: open the list of that kind, press its new-entry button, fill
  // the detail, accept it and return.
  void gasto(int boton, const char* concepto, const char* importe) {
    pagina<FrmPNILI5>(ke::shell::paginas::kFrmPNILI5)->BotonLista[boton]->click();
    pagina<FrmPNILI51>(ke::shell::paginas::kFrmPNILI51)->Boton[5]->click();
    auto* detalle = pagina<FrmPNILI53>(ke::shell::paginas::kFrmPNILI53);
    ASSERT_NE(detalle, nullptr);
    detalle->QXKE_CONCEPTO->setText(QString::fromLatin1(concepto));
    detalle->QXKE_IMPORTE->setText(QString::fromLatin1(importe));
    // Both amounts get the same value, so the totals checked later do not tell which of the two is
    // summed.
    detalle->QXKE_IMPIMP->setText(QString::fromLatin1(importe));
    detalle->Boton[0]->click();
    // The next call starts from a button of page 5/6, so the list has to be left first.
    pagina<FrmPNILI51>(ke::shell::paginas::kFrmPNILI51)->Boton[2]->click();  // Anterior
  }
};

TEST_F(InsertionProject, ANewProjectFilledPageByPageIsStoredChecked) {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_DENCOR = "";
  // Taken after the name is cleared, so the working record and its initial copy start out equal.
  ModVar::gtProyectoInicial = p;
  ke::shell::showPage(ke::shell::paginas::kfrmPN1);
  auto* p1 = pagina<frmPN1>(ke::shell::paginas::kfrmPN1);
  ASSERT_NE(p1, nullptr);
  // In the order of the boxes of page 1/6; the first is the name that the final query reads as
  // QXKE_DENCOR.
  const char* datos[5] = {"TALLER DE SOLDADURA", "OBJETIVOS", "METAL", "ANE ETXEBERRIA",
                          "944000000"};
  for (int i = 0; i < 5; ++i) p1->ponDato(i, QString::fromLatin1(datos[i]));
  p1->Boton[0]->click();
  auto* p2 = pagina<FrmPNILI2>(ke::shell::paginas::kFrmPNILI2);
  ASSERT_NE(p2, nullptr);
  p2->QXKE_PROSPECCION->setPlainText("VISITAS A EMPRESAS");
  p2->QXKE_FINI->setText("01/03/2005");
  p2->QXKE_FFIN->setText("30/06/2005");
  p2->QXKE_HORAS->setText("40");
  p2->QXKE_NUMPERSPART->setText("10");
  p2->Boton[0]->click();
  auto* p3 = pagina<FrmPNILI3>(ke::shell::paginas::kFrmPNILI3);
  ASSERT_NE(p3, nullptr);
  p3->QXKE_FINI->setText("01/09/2005");
  p3->QXKE_FFIN->setText("30/04/2006");
  p3->QXKE_HORAS->setText("300");
  p3->QXKE_DESCFORM->setPlainText("SOLDADURA");
  p3->Boton[0]->click();
  auto* p4 = pagina<FrmPNILI4>(ke::shell::paginas::kFrmPNILI4);
  ASSERT_NE(p4, nullptr);
  // Entered before any cell is opened, so that the later checks show whether these unsaved boxes
  // survive the trip to the editor.
  p4->QXKE_COLEC->setText("1");
  p4->QXKE_NUMINS->setText("2");
  celda(4, "6");  // women under 25: the project's first store
  // Accepting the first cell stored the project, so from here on saves must update that row rather
  // than add one.
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  // The second tab is chosen before the editor opens, to check that the page comes back on it.
  pagina<FrmPNILI4>(ke::shell::paginas::kFrmPNILI4)->TabEstadisticas->setCurrentIndex(1);
  celda(8 + 8, "4");  // men under 25, from tab 1
  p4 = pagina<FrmPNILI4>(ke::shell::paginas::kFrmPNILI4);
  EXPECT_EQ(p4->TabEstadisticas->currentIndex(), 1);
  // Both cells add up: 6 women + 4 men = 10. The 2 insertions typed above are then 2 of 10, hence
  // 20 per cent below.
  EXPECT_EQ(p4->Total[0].TOTALP[5]->text(), "10");
  EXPECT_EQ(p4->QXKE_PORINS->text(), "20");
  EXPECT_EQ(p4->QXKE_COLEC->text(), "1") << "the page's edits survived the editor";
  p4->Boton[0]->click();
  // Button 0 fills QXKE_GASTO1 and button 1 QXKE_GASTO2, as the final query shows; together they
  // make 9.000,00.
  gasto(0, "MONITOR", "8000,00");
  gasto(1, "SEGURO", "1000,00");
  auto* p5 = pagina<FrmPNILI5>(ke::shell::paginas::kFrmPNILI5);
  EXPECT_EQ(p5->QXKE_GASTO12->text(), "9.000,00");
  p5->Boton[0]->click();
  auto* p6 = pagina<FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
  ASSERT_NE(p6, nullptr);
  p6->Boton[5]->click();
  auto* ingreso = pagina<FrmPNILI61>(ke::shell::paginas::kFrmPNILI61);
  ASSERT_NE(ingreso, nullptr);
  ingreso->QXKE_ENTIDAD->setText("AYUNTAMIENTO");
  ingreso->QXKE_IMPORTE->setText("500,00");
  ingreso->Boton[0]->click();
  p6 = pagina<FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
  // The second income of 500, typed on the page itself, beside the 500 entered through the editor.
  p6->QXKE_INGPRO->setText("500,00");
  EXPECT_EQ(p6->QXKE_IMPPRE->text(), "9.000,00");
  p6->Boton[0]->click();
  EXPECT_TRUE(messages().empty()) << messages().front().text;
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmProy"}));
  // Several saves were made on the way, yet there is one row.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "1");
  // The total is what remains after both incomes: 9000 - 500 - 500 = 8000. The closing 1 is the
  // checked mark.
  EXPECT_EQ(
      query("SELECT QXKE_DENCOR || '/' || QXKE_NPAR_M || '/' || QXKE_NPAR_H || '/' || "
            "QXKE_GASTO1 || '/' || QXKE_GASTO2 || '/' || QXKE_INGENT || '/' || QXKE_INGPRO || "
            "'/' || QXKE_TOTAL || '/' || QXKE_VALIDADO FROM TBQXILPR"),
      "TALLER DE SOLDADURA/6/4/8000.0/1000.0/500.0/500.0/8000.0/1");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "8");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILGC"), "2");
}

}  // namespace
