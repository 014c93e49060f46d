// A contracting project in the program's main window: the project page, the contracts list,
// a new contract across both editor pages (one of them hidden at a time) and back, with the
// lock taken and given back; a later contract stored, found again, changed and deleted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "app/contracting/frm_pn2.h"
#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "app/contracting/pages.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

// Finds the page of the given type that the user would see now, or null if none is showing. A page
// counts as visible only while its window is shown too. Call it again after each move between
// pages, since a pointer from before may belong to a page that has been unloaded.
template <class Page>
Page* visiblePage(QWidget& window) {
  QApplication::processEvents();  // deferred unloads
  for (Page* p : window.findChildren<Page*>()) {
    if (p->isVisible()) return p;
  }
  return nullptr;
}

class MainWindowFlow : public contracting_ui_test::ContractingUi {};

TEST_F(MainWindowFlow, ProjectContractAndBack) {
  // The registry is cleared first, or it would wipe the registrations that follow. FrmProy is only
  // recorded in pagesAsked_, while the contracting pages are the real ones and open inside the
  // window.
  ke::shell::clearPageRegistry();
  recordPages({ke::shell::paginas::kFrmProy});
  ke::contracting::registerContractingPages();
  auto window = std::make_unique<ke::shell::MDIIL05Window>();
  window->Inicializa_Ventana();
  window->show();
  openStored();
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;
  ke::shell::showPage(ke::shell::paginas::kFrmPN23);
  auto* proyecto = visiblePage<ke::contracting::FrmPN23>(*window);
  ASSERT_NE(proyecto, nullptr);
  // Showing the project page is enough to take the lock; nothing has been stored yet.
  EXPECT_EQ(query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "1");
  proyecto->QXKE_NUMEXP_EP->setText("0");
  proyecto->Boton_Click(2);  // Grabar: stored, 5040 told (no contracts yet)
  proyecto->Boton_Click(0);  // Siguiente
  auto* lista = visiblePage<ke::contracting::FrmPN2>(*window);
  ASSERT_NE(lista, nullptr);
  lista->Boton_Click(5);  // Nuevo
  auto* persona = visiblePage<ke::contracting::FrmPN21>(*window);
  ASSERT_NE(persona, nullptr);
  persona->QXKE_DNI->setText("12345678");
  persona->QXKE_DNILTR->setText("Z");
  persona->QXKE_NOMBRE->setText("ANE");
  persona->QXKE_APELLIDO1->setText("GOIKOA");
  persona->Boton_Click(0);
  auto* contrato = visiblePage<ke::contracting::FrmPN22>(*window);
  ASSERT_NE(contrato, nullptr);
  EXPECT_EQ(visiblePage<ke::contracting::FrmPN21>(*window), nullptr);  // hidden, still loaded
  contrato->Boton_Click(2);                                            // Anterior
  // The same object comes back, not a new page, so what was typed on it is kept. The contract page
  // is held to the same rule below.
  EXPECT_EQ(visiblePage<ke::contracting::FrmPN21>(*window), persona);
  EXPECT_EQ(visiblePage<ke::contracting::FrmPN22>(*window), nullptr);
  persona->Boton_Click(0);
  EXPECT_EQ(visiblePage<ke::contracting::FrmPN22>(*window), contrato);
  mensaje_->queueAnswer(kRespuestaSi);  // incomplete: store unvalidated
  contrato->Boton_Click(0);
  // Fetched again because the list was left when the new contract was opened.
  lista = visiblePage<ke::contracting::FrmPN2>(*window);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->GridCO->rowCount(), 1);
  EXPECT_EQ(visiblePage<ke::contracting::FrmPN22>(*window), nullptr);
  lista->Boton_Click(1);  // Salir
  QApplication::processEvents();
  // The lock that read 1 when the project page opened is given back on leaving the list. The
  // project's own mark is 0, as its one contract was stored unvalidated.
  EXPECT_EQ(query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "0");
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "0");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmProy"});
  window.reset();
}

TEST_F(MainWindowFlow, LaterContractStoredFoundAgainChangedAndDeleted) {
  ke::shell::clearPageRegistry();
  recordPages({ke::shell::paginas::kFrmProy});
  ke::contracting::registerContractingPages();
  auto window = std::make_unique<ke::shell::MDIIL05Window>();
  window->Inicializa_Ventana();
  window->show();
  window->activateWindow();
  // The focus check further down asks QApplication::focusWidget(), which is null unless a window
  // of the program is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  openStored();
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;
  // Set in the table as well as in the module state, so both hold the same number.
  sql("UPDATE TBQXILPR SET QXKE_NUMEXP_CONT = 0");
  addContract(1, "10000000", "1");
  ke::shell::showPage(ke::shell::paginas::kFrmPN2);
  auto* lista = visiblePage<ke::contracting::FrmPN2>(*window);
  ASSERT_NE(lista, nullptr);
  lista->Boton_Click(6);  // Contrato posterior
  auto* posterior = visiblePage<ke::contracting::FrmPN31>(*window);
  ASSERT_NE(posterior, nullptr);
  mensaje_->queueAnswer(kRespuestaSi);  // nothing typed: stored unchecked
  posterior->Boton_Click(0);
  lista = visiblePage<ke::contracting::FrmPN2>(*window);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "0");
  // The list is back on the later contracts, with the focus there.
  ASSERT_EQ(lista->GridCP->rowCount(), 1);
  EXPECT_EQ(lista->listaActual(), lista->GridCP);
  EXPECT_EQ(QApplication::focusWidget(), lista->GridCP->view());
  // The key goes to the view itself, so this also shows that the row can be opened from the
  // keyboard straight after returning.
  QTest::keyClick(lista->GridCP->view(), Qt::Key_Return);  // Modificar
  posterior = visiblePage<ke::contracting::FrmPN31>(*window);
  ASSERT_NE(posterior, nullptr);
  posterior->QXKE_TIPCON->setText("100");
  posterior->QXKE_COLEC->setText("2");
  posterior->QXKE_CNO->setText("731");
  posterior->QXKE_MUNI->setText("48020");
  // Duration and amount were left as shown, and no answer is queued: an incomplete question would
  // count as No and keep the page open, and the list would not be found below.
  posterior->Boton_Click(0);
  lista = visiblePage<ke::contracting::FrmPN2>(*window);
  ASSERT_NE(lista, nullptr);
  // One row with its mark at 1 reads "1|1"; a change stored as an addition would start with 2.
  EXPECT_EQ(query("SELECT COUNT(*) || '|' || QXKE_VALIDADO FROM TBQXILCP"), "1|1");
  // The project's mark follows its contracts: it was 0 while the later contract was unchecked and
  // turns 1 once that is validated.
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "1");
  // Deleting asks first, so the Yes must be waiting before the click.
  mensaje_->queueAnswer(kRespuestaSi);
  QTest::mouseClick(lista->Boton[3], Qt::LeftButton);  // Borrar, on the later contracts
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), "0");
  // The contract added at the start is in the other table and must survive the deletion.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "1");
  EXPECT_FALSE(lista->Boton[3]->isEnabled());  // the current list is empty
  lista->Boton_Click(1);
  QApplication::processEvents();
  // The two columns are joined: "10" is validated 1 followed by lock 0, so the project stays
  // validated and is released.
  EXPECT_EQ(query("SELECT QXKE_VALIDADO || QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "10");
  window.reset();
}

}  // namespace
