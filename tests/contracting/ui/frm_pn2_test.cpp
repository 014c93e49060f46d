// The contracts list: its contracts to date and its later contracts, order, colours, delete by
// key, a contract another user deleted, the list Modificar and Borrar act on, the project's
// checked flag after each change, the hand-over to the editor and to the later-contract form,
// and the lock.

#include "app/contracting/frm_pn2.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <vector>

#include "app/contracting/frm_pn31.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "platform/widgets/list_grid.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN2;
using ke::contracting::FrmPN31;

const QColor kGreen(0x00, 0x80, 0x40), kRed(0xD8, 0x05, 0x1B);

QColor textColour(const ke::ui::ListGrid& grid, int row) {
  return grid.view()->model()->index(row - 1, 0).data(Qt::ForegroundRole).value<QColor>();
}

void clickRow(ke::ui::ListGrid& grid, int row) {
  QTableView* view = grid.view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(row - 1, 0)).center());
}

// Shown and active, so that focus moves as the user's would.
void activate(QWidget& page) {
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
}

class ContractsList : public ContractingUi {
 protected:
  void SetUp() override {
    ContractingUi::SetUp();
    openStored();
    ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;  // header complete by its name alone
    sql("UPDATE TBQXILPR SET QXKE_NUMEXP_CONT = 0 WHERE QXKE_IDPRO = 3");
    // The lock the project page took for this opening.
    ASSERT_EQ(ke::shell::lockOpenProject(), ke::shell::LockOutcome::Done);
  }
  std::string flag() { return query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"); }
  std::string lock() { return query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 3"); }
};

TEST_F(ContractsList, TextsExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(FrmPN2::Textos());
}

TEST_F(ContractsList, RowsByDniWithTheirColours) {
  addContract(1, "30000000", "1", 19500.5);
  addContract(2, "10000000", "0");
  addContract(3, "20000000", "NULL");
  FrmPN2 page;
  page.show();
  EXPECT_EQ(
      shell_ui_test::gridRows(*page.GridCO, 7),
      (std::vector<std::string>{"10000000||PERSONA 2|||0,00|2", "20000000||PERSONA 3|||0,00|3",
                                "30000000||PERSONA 1|||19.500,50|1"}));
  EXPECT_FALSE(page.GridCO->isColumnVisible(7));
  EXPECT_TRUE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[0]->isVisible());
  const auto* model = page.GridCO->view()->model();
  const QColor green(0x00, 0x80, 0x40), red(0xD8, 0x05, 0x1B);
  EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), red);
  EXPECT_EQ(model->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), green);
  // Null: neither condition's colour.
  const QVariant nullColour = model->index(1, 0).data(Qt::ForegroundRole);
  EXPECT_TRUE(!nullColour.isValid() ||
              (nullColour.value<QColor>() != red && nullColour.value<QColor>() != green));
}

TEST_F(ContractsList, EmptyListDisablesAndLeavingStoresNotValidated) {
  sql("UPDATE TBQXILPR SET QXKE_VALIDADO = 1");
  FrmPN2 page;
  page.show();
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[4]->isEnabled());
  page.Boton_Click(4);
  EXPECT_TRUE(pagesAsked_.empty());
  page.Boton_Click(2);  // Anterior: the flag is stored, the lock kept
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(lock(), "1");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN23"});
}

TEST_F(ContractsList, DeleteGoesByKeyAndTheFlagFollowsAtOnce) {
  addContract(1, "10000000", "1");
  addContract(2, "20000000", "1");
  // The same contract number in another project is not touched.
  sql("INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 4, 1, 0)");
  FrmPN2 page;
  page.show();
  page.Boton_Click(3);  // No
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "3");
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(messages().back().title, text(9011));
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "2");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC WHERE QXKE_IDPRO = 4"), "1");
  EXPECT_EQ(page.GridCO->rowCount(), 1);
  EXPECT_EQ(flag(), "1");
  // Deleting the last validated contract makes the project unvalidated at once.
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(page.GridCO->rowCount(), 0);
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_EQ(flag(), "0");
}

TEST_F(ContractsList, AContractAnotherUserDeletedIsToldAndTheListReloaded) {
  addContract(1, "10000000", "1");
  addContract(2, "20000000", "1");
  FrmPN2 page;
  page.show();
  sql("DELETE FROM TBQXILDC WHERE QXKE_IDCON = 1");  // another user
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCO->rowCount(), 1);
  // Modificar on a row gone meanwhile: told, reloaded, the editor not opened.
  sql("DELETE FROM TBQXILDC");
  page.Boton_Click(4);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCO->rowCount(), 0);
  EXPECT_TRUE(pagesAsked_.empty());
}

TEST_F(ContractsList, NewModifyLaterAndSalir) {
  addContract(4, "10000000", "1");
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(5);
    EXPECT_EQ(ModVar::gsModoContrato, "NUEVO");
    EXPECT_EQ(ModVar::glContratoSeleccionado, 0);
    EXPECT_EQ(ModVar::gtContratoFecha.QXKE_IDCON, 5);  // after the highest
    EXPECT_EQ(ModVar::gtContratoFechaInicial, ModVar::gtContratoFecha);
  }
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(4);
    EXPECT_EQ(ModVar::gsModoContrato, "MODIFICAR");
    EXPECT_EQ(ModVar::glContratoSeleccionado, 4);
    EXPECT_EQ(ModVar::gtContratoFecha.QXKE_DNI, "10000000");
  }
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(6);
    EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDCON, 1);
    EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDPRO, 3);
  }
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPN21", "FrmPN21", "FrmPN31"}));
  EXPECT_EQ(ModVar::glContratoPosteriorSeleccionado, 1);
  FrmPN2 page;
  page.show();
  page.Boton_Click(1);
  EXPECT_EQ(lock(), "0");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(ModVar::glContratoSeleccionado, 0);
  EXPECT_EQ(ModVar::glContratoPosteriorSeleccionado, 0);
  EXPECT_EQ(pagesAsked_.back(), "FrmProy");
}

TEST_F(ContractsList, LaterContractsByNumberWithTheirColoursWholeInBothLanguages) {
  addLater(2, "0", "'100', 2, '1', 'SIN HOGAR', '731', 12, '48020', 9000.5");
  addLater(1, "1", "'100', 1, '2', NULL, '12', 6, '48020', 0");
  addLater(3, "NULL", "'', 0, '', '', '', 0, '', 0");
  // Another project's later contract is not listed.
  sql("INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) "
      "VALUES (' 95123451', '0', 'IL', 4, 9)");
  // The program's font, for which the page is laid out.
  struct ProgramFont {
    QFont before = QApplication::font();
    ProgramFont() { QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8)); }
    ~ProgramFont() { QApplication::setFont(before); }
  } font;
  for (const bool basque : {false, true}) {
    SCOPED_TRACE(basque ? "eu" : "es");
    if (basque) useBasque();
    FrmPN2 page;
    page.show();
    EXPECT_EQ(shell_ui_test::gridRows(*page.GridCP, 9),
              (std::vector<std::string>{"1|100|" + text(24) + "|2||12|6|48020|0,00",
                                        "2|100|" + text(25) + "|1|SIN HOGAR|731|12|48020|9.000,50",
                                        "3||||||0||0,00"}));
    EXPECT_EQ(page.LblContratosPosteriores->text().toStdString(), text(470));
    EXPECT_EQ(textColour(*page.GridCP, 1), kGreen);
    EXPECT_EQ(textColour(*page.GridCP, 2), kRed);
    const QColor unknown = textColour(*page.GridCP, 3);  // Null: neither colour
    EXPECT_TRUE(unknown != kGreen && unknown != kRed);
    // Every heading of either list whole, and neither list wider than itself.
    for (const ke::ui::ListGrid* grid : {page.GridCO, page.GridCP}) {
      SCOPED_TRACE(grid->objectName().toStdString());
      const QTableView* view = grid->view();
      const QHeaderView* header = view->horizontalHeader();
      int total = 0;
      for (int c = 1; c <= grid->columnCount(); ++c) {
        if (!grid->isColumnVisible(c)) continue;
        total += view->columnWidth(c - 1);
        // What the header needs to show its caption without cutting it.
        EXPECT_LE(header->sectionSizeHint(c - 1), view->columnWidth(c - 1))
            << grid->columnCaption(c).toStdString();
      }
      EXPECT_LE(total, view->viewport()->width() - view->verticalScrollBar()->sizeHint().width());
    }
  }
}

TEST_F(ContractsList, AnUncheckedLaterContractIsFoundAgainMendedAndStoredAsAChange) {
  addContract(1, "10000000", "1");
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(6);
  }
  {
    FrmPN31 form;
    form.show();
    mensaje_->queueAnswer(kRespuestaSi);  // nothing typed: question 201, Sí
    form.Boton_Click(0);
  }
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILCP WHERE QXKE_IDPRO = 3"), "0");
  EXPECT_EQ(flag(), "0");
  {
    FrmPN2 page;
    page.show();
    // Back on the later contracts, the one just stored current and red.
    EXPECT_EQ(page.listaActual(), page.GridCP);
    ASSERT_EQ(page.GridCP->rowCount(), 1);
    EXPECT_EQ(textColour(*page.GridCP, 1), kRed);
    EXPECT_TRUE(page.Boton[4]->isEnabled());
    page.Boton_Click(4);
  }
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPN31", "FrmPN2", "FrmPN31"}));
  EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDCON, 1);
  EXPECT_EQ(ModVar::gtContratoPosteriorInicial, ModVar::gtContratoPosterior);
  const std::size_t shown = messages().size();
  {
    FrmPN31 form;
    form.show();
    form.Boton_Click(1);  // as read: no question
    EXPECT_EQ(messages().size(), shown);
  }
  {
    FrmPN31 form;
    form.show();
    form.QXKE_TIPCON->setText("100");
    form.QXKE_COLEC->setText("2");
    form.QXKE_CNO->setText("731");
    form.QXKE_DURA->setText("12");
    form.QXKE_MUNI->setText("48020");
    form.Boton_Click(1);  // changed: question 199, No keeps the form
    EXPECT_EQ(messages().back().text, text(199));
    form.Boton_Click(0);
    EXPECT_EQ(messages().size(), shown + 1) << messages().back().text;
  }
  EXPECT_EQ(query("SELECT COUNT(*) || '|' || QXKE_TIPCON || '|' || QXKE_VALIDADO FROM TBQXILCP"),
            "1|100|1");
  EXPECT_EQ(flag(), "1");
  FrmPN2 page;
  page.show();
  EXPECT_EQ(textColour(*page.GridCP, 1), kGreen);
}

TEST_F(ContractsList, ModificarAndBorrarActOnTheListLastFocused) {
  addContract(1, "10000000", "1");
  addContract(2, "20000000", "1");
  addLater(1, "1");
  addLater(2, "0");
  sql("UPDATE TBQXILPR SET QXKE_VALIDADO = 0");
  FrmPN2 page;
  activate(page);
  EXPECT_EQ(page.listaActual(), page.GridCO);
  EXPECT_EQ(QApplication::focusWidget(), page.GridCO->view());
  EXPECT_TRUE(page.LblContratosFecha->font().bold());
  EXPECT_FALSE(page.LblContratosPosteriores->font().bold());
  // Tab reaches the second list, which becomes the current one.
  QTest::keyClick(page.GridCO->view(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), page.GridCP->view());
  EXPECT_EQ(page.listaActual(), page.GridCP);
  EXPECT_FALSE(page.LblContratosFecha->font().bold());
  EXPECT_TRUE(page.LblContratosPosteriores->font().bold());
  // Borrar takes the focus; the list it acts on stays the one before. The unchecked later
  // contract goes and the project is checked at once.
  clickRow(*page.GridCP, 2);
  mensaje_->queueAnswer(kRespuestaSi);
  QTest::mouseClick(page.Boton[3], Qt::LeftButton);
  EXPECT_EQ(query("SELECT GROUP_CONCAT(QXKE_IDCON) FROM TBQXILCP"), "1");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "2");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(page.GridCP->rowCount(), 1);
  // A click on the first list makes it current.
  clickRow(*page.GridCO, 2);
  EXPECT_EQ(page.listaActual(), page.GridCO);
  mensaje_->queueAnswer(kRespuestaSi);
  QTest::mouseClick(page.Boton[3], Qt::LeftButton);
  EXPECT_EQ(query("SELECT GROUP_CONCAT(QXKE_DNI) FROM TBQXILDC"), "10000000");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), "1");
  // Enter on a row of the later list opens it.
  page.GridCP->view()->setFocus();
  QTest::keyClick(page.GridCP->view(), Qt::Key_Return);
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN31"});
  EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDCON, 1);
  EXPECT_EQ(ModVar::glContratoPosteriorSeleccionado, 1);
}

TEST_F(ContractsList, EnterOrDoubleClickOnEitherListIsModificar) {
  addContract(1, "10000000", "1");
  addLater(5, "1");
  struct Case {
    const char* name;
    bool later;
    bool doubleClick;
    const char* page;
  };
  for (const Case& c : {Case{"Enter, to date", false, false, "FrmPN21"},
                        Case{"double click, to date", false, true, "FrmPN21"},
                        Case{"Enter, later", true, false, "FrmPN31"},
                        Case{"double click, later", true, true, "FrmPN31"}}) {
    SCOPED_TRACE(c.name);
    pagesAsked_.clear();
    FrmPN2 page;
    activate(page);
    ke::ui::ListGrid* grid = c.later ? page.GridCP : page.GridCO;
    if (c.doubleClick) {
      shell_ui_test::doubleClickRow(*grid, 1);
    } else {
      grid->view()->setFocus();
      QTest::keyClick(grid->view(), Qt::Key_Enter);
    }
    EXPECT_EQ(pagesAsked_, std::vector<std::string>{c.page});
    EXPECT_EQ(c.later ? ModVar::gtContratoPosterior.QXKE_IDCON : ModVar::gtContratoFecha.QXKE_IDCON,
              c.later ? 5 : 1);
  }
  // An empty later list: the buttons are off while it is current, and Enter opens nothing.
  sql("DELETE FROM TBQXILCP");
  pagesAsked_.clear();
  FrmPN2 page;
  activate(page);
  page.GridCP->view()->setFocus();
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[4]->isEnabled());
  QTest::keyClick(page.GridCP->view(), Qt::Key_Return);
  EXPECT_TRUE(pagesAsked_.empty());
  page.GridCO->view()->setFocus();
  EXPECT_TRUE(page.Boton[4]->isEnabled());
}

TEST_F(ContractsList, ALaterContractAnotherUserDeletedIsToldAndTheListReloaded) {
  addContract(1, "10000000", "1");
  addLater(1, "0");
  addLater(2, "1");
  FrmPN2 page;
  page.show();
  clickRow(*page.GridCP, 1);
  sql("DELETE FROM TBQXILCP WHERE QXKE_IDCON = 1");  // another user
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCP->rowCount(), 1);
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), "1");
  EXPECT_EQ(flag(), "1");  // the unchecked one is gone: computed again at once
  // Modificar on a row gone meanwhile: told, reloaded, the form not opened.
  sql("DELETE FROM TBQXILCP; INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, "
      "QXKE_IDPRO, QXKE_IDCON, QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 3, 7, 0)");
  page.Boton_Click(4);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCP->rowCount(), 1);
  EXPECT_EQ(page.GridCP->cell(1).toInt32(), 7);
  EXPECT_EQ(flag(), "0");
  EXPECT_TRUE(pagesAsked_.empty());
}

}  // namespace
