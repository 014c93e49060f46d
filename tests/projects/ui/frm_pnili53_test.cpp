// The expense detail: the obligatory data, the amounts read again at Grabar, the store of a
// new project's first expense, and the leaving question.

#include "app/projects/frm_pnili53.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;

// Fills in the expense detail and checks what Grabar refuses, what it stores and when Salir asks.
// abreNuevo() prepares an empty expense and its initial copy in the ModVar globals and comes
// before the page is built; rellena() then sets the three boxes. The project itself is not stored
// when a test begins, so a successful Grabar has to create the project, its statistics and the
// expense. Refusals and failures are checked by the absence of those rows and by the project mode
// staying NUEVO.
class ExpenseDetail : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    recordPages({ke::shell::paginas::kFrmPNILI51});
    ModVar::giTipoGasto = 1;
  }
  void abreNuevo() {
    ModVar::gsModoGasto = "NUEVO";
    KEIL05LIB::ClsIL cls;
    ModVar::gtGasto234 = cls.Inicializa_Gasto234("012345678", "0", db_, "IL", 1, 1,
                                                 ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtGasto234Inicial = ModVar::gtGasto234;
  }
  // Sets the texts without moving the focus, so no box is left and tidied; Grabar has to read the
  // amounts from the raw text.
  void rellena(ke::projects::FrmPNILI53& page, const char* concepto, const char* importe,
               const char* imputado) {
    page.QXKE_CONCEPTO->setText(QString::fromUtf8(concepto));
    page.QXKE_IMPORTE->setText(QString::fromUtf8(importe));
    page.QXKE_IMPIMP->setText(QString::fromUtf8(imputado));
  }
};

TEST_F(ExpenseDetail, ObligatoryDataInTheirOrder) {
  struct Caso {
    const char* concepto;
    const char* importe;
    const char* imputado;
    const char* texto;  // "" stored
    const char* foco;
  };
  // The first missing item wins: with all three empty the focus goes to the concept, and blanks
  // alone count as empty. The charged amount may equal the amount, as in 0,50 and 0,50, but 5,01
  // against 5,00 is refused. The case that stores must stay last, because the refused ones expect
  // an empty expense table and nothing is cleared between them.
  const Caso casos[] = {
      {"   ", "10,00", "10,00", "Es obligatorio rellenar el dato.", "QXKE_CONCEPTO"},
      {"", "0,00", "0,00", "Es obligatorio rellenar el dato.", "QXKE_CONCEPTO"},
      {"A", "0,00", "5,00", "Es obligatorio rellenar el dato.", "QXKE_IMPORTE"},
      {"A", "5,00", "0,00", "Es obligatorio rellenar el dato.", "QXKE_IMPIMP"},
      {"A", "5,00", "5,01", "El importe imputado no puede superior al importe.", "QXKE_IMPIMP"},
      {"A", "1,2,3", "1,00", "Introduzca un importe correcto.", "QXKE_IMPORTE"},
      {"A", "0,50", "0,50", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.concepto) + "/" + c.importe + "/" + c.imputado);
    abreNuevo();
    ke::projects::FrmPNILI53 page;
    insertion_ui_test::muestra(page);
    rellena(page, c.concepto, c.importe, c.imputado);
    const auto antes = messages().size();
    page.Boton[0]->click();
    if (*c.texto == '\0') {
      EXPECT_EQ(messages().size(), antes);
      // The comma is read as the decimal mark, so 0,50 reaches the table as 0.5.
      EXPECT_EQ(query("SELECT QXKE_IMPORTE || '/' || QXKE_IMPIMP FROM TBQXILGC"), "0.5/0.5");
      continue;
    }
    // One message per click: the checks stop at the first failure.
    ASSERT_EQ(messages().size(), antes + 1);
    EXPECT_EQ(messages().back().title, "Datos incorrectos.");
    EXPECT_EQ(messages().back().text, c.texto);
    // focusWidget() is null when no widget has the focus; the empty name then fails the comparison
    // instead of crashing the test.
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
              QString::fromLatin1(c.foco));
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILGC"), "0");
    // Still new, so a refused expense has not stored the project along the way.
    EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  }
}

TEST_F(ExpenseDetail, TheFirstExpenseStoresTheProjectFirst) {
  abreNuevo();
  ke::projects::FrmPNILI53 page;
  insertion_ui_test::muestra(page);
  captura(page, "FrmPNILI53_es");
  rellena(page, "CURSO DE SOLDADURA", "1500,00", "1200,50");
  page.Boton[0]->click();
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "1");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "8");
  // The project adds up the charged amount, 1200,50, and not the 1500,00 of the expense.
  EXPECT_EQ(query("SELECT QXKE_GASTO1 FROM TBQXILPR"), "1200.5");
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  // Left for the expense list, which selects this expense when it opens.
  EXPECT_EQ(ModVar::glGastoSeleccionado, 1);
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI51"}));
}

TEST_F(ExpenseDetail, AStoreThatFailsKeepsTheFormAndItsInput) {
  abreNuevo();
  // Refuses the expense insert alone; the inserts for the project itself meet no obstacle.
  shell_test::runSql(db_,
                     "CREATE TRIGGER no BEFORE INSERT ON TBQXILGC "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  ke::projects::FrmPNILI53 page;
  insertion_ui_test::muestra(page);
  rellena(page, "CURSO", "10,00", "10,00");
  page.Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Error al grabar.");
  EXPECT_TRUE(pagesAsked_.empty());
  EXPECT_EQ(page.QXKE_CONCEPTO->text(), "CURSO");
  // The mode must match the tables: switched to MODIFICAR, the next Grabar would take the project
  // as already stored.
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  // The project goes in before its first expense, so finding none shows that it was undone
  // together with the failed insert.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
}

TEST_F(ExpenseDetail, LeavingAnAmountBoxAndSalir) {
  abreNuevo();
  ke::projects::FrmPNILI53 page;
  insertion_ui_test::muestra(page);
  page.QXKE_IMPORTE->setFocus();
  // Leaving the box adds the decimals but no thousands separators, unlike the amounts in the
  // expense list.
  page.QXKE_IMPORTE->setText("123456789");
  page.QXKE_CONCEPTO->setFocus();
  EXPECT_EQ(page.QXKE_IMPORTE->text(), "123456789,00") << "longer than the 9 typed characters";
  page.QXKE_IMPORTE->setFocus();
  page.QXKE_IMPORTE->setText("");
  page.QXKE_CONCEPTO->setFocus();
  // Back at the initial value, so the exit below finds the form unchanged although the box was
  // edited twice.
  EXPECT_EQ(page.QXKE_IMPORTE->text(), "0,00");
  // Nothing changed: leaves without a question.
  page.Boton[1]->click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(pagesAsked_.size(), 1u);

  ke::projects::FrmPNILI53 otra;
  insertion_ui_test::muestra(otra);
  otra.QXKE_CONCEPTO->setText("X");
  // 7 answers no to the question that the click below raises.
  mensaje_->queueAnswer(7);
  otra.Boton[1]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Confirmación de Salir");
  // The one request is that of the first page, which is why the count is compared with 1 and not
  // 0.
  EXPECT_EQ(pagesAsked_.size(), 1u) << "no keeps the form";
  EXPECT_EQ(otra.QXKE_CONCEPTO->text(), "X");
  useBasque();
  ke::projects::FrmPNILI53 eu;
  eu.show();
  captura(eu, "FrmPNILI53_eu");
}

}  // namespace
