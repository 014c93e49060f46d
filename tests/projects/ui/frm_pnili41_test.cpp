// The statistics cell editor: boxes and totals, the three totals rule, the first store of a
// new project, the count limit, and the leaving question.

#include "app/projects/frm_pnili41.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;
using insertion_ui_test::muestra;

// Drives the statistics cell editor with typed keys and button clicks, then checks boxes,
// messages, stored rows and the page asked for next. abre() puts one cell, chosen by sex and age,
// into the ModVar globals, and in each test that comes before the page is built. Some tests start
// from a project not stored yet, others call proyectoGuardado() first so that its rows exist. Page
// requests are recorded in pagesAsked_, so an empty list means the editor stayed open.
class CellEditor : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    recordPages({ke::shell::paginas::kFrmPNILI4});
  }
  void abre(const char* sexo, const char* edad) {
    ke::projects::FrmPNILI41::strGenero = sexo;
    ke::projects::FrmPNILI41::strEdad = edad;
    KEIL05LIB::ClsIL cls;
    ModVar::gtEstadistica =
        cls.Recupera_Estadistica(db_, "012345678", "0", "IL", 1, sexo, edad,
                                 ke::shell::workgroupPath(), ModVar::gsContrasena);
    // Both copies start equal, so a cell that has just been opened carries no change.
    ModVar::gtEstadisticaInicial = ModVar::gtEstadistica;
  }
  // Types a count into a box and leaves it, as a user does.
  static void teclea(ke::projects::FrmPNILI41& page, int box, const char* text) {
    page.Cuenta[box]->setFocus();
    // Selects the old text so the keys replace it; otherwise typing 3 into a box showing 0 would
    // add to the 0.
    page.Cuenta[box]->selectAll();
    QTest::keyClicks(page.Cuenta[box], QString::fromLatin1(text));
    // Moving the focus on is what makes the page tidy the box and add up its total. The modulo
    // sends box 11 back to box 0.
    page.Cuenta[(box + 1) % 12]->setFocus();
  }
};

TEST_F(CellEditor, ANewProjectsCellOpensWithZerosAndNormalisesItsBoxes) {
  abre("H", "9");
  ke::projects::FrmPNILI41 page;
  muestra(page);
  captura(page, "FrmPNILI41_es");
  for (QLineEdit* box : page.Cuenta) EXPECT_EQ(box->text(), "0");
  EXPECT_EQ(page.TOTAL1->text(), "0");
  EXPECT_EQ(page.Genero->text(), "HOMBRES");
  EXPECT_EQ(page.Edad->text(), "No consta");
  teclea(page, 0, "0042");
  EXPECT_EQ(page.Cuenta[0]->text(), "42");
  EXPECT_EQ(page.TOTAL1->text(), "42");
  teclea(page, 1, "a.,-7");
  EXPECT_EQ(page.Cuenta[1]->text(), "7") << "only digits are typed";
  page.Cuenta[2]->setFocus();
  // Emptying a box is allowed while the focus is in it; leaving it puts the 0 back.
  page.Cuenta[2]->clear();
  page.Cuenta[3]->setFocus();
  EXPECT_EQ(page.Cuenta[2]->text(), "0");
  useBasque();
  ke::projects::FrmPNILI41 eu;
  muestra(eu);
  captura(eu, "FrmPNILI41_eu");
}

TEST_F(CellEditor, TotalsThatDifferAreRefused) {
  abre("M", "1");
  ke::projects::FrmPNILI41 page;
  muestra(page);
  // Boxes 0, 5 and 8 belong to different frames, so the three totals become 12, 12 and 11 and one
  // mismatch is enough to refuse.
  teclea(page, 0, "12");
  teclea(page, 5, "12");
  teclea(page, 8, "11");
  page.Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "El total de personas de Tiempo desempleo, Colectivo y Estudios debe ser el mismo.");
  EXPECT_EQ(QApplication::focusWidget(), page.Cuenta[0]);
  // The project is still new here, so a count of 0 shows the refusal came before anything was
  // stored, the project row included.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
  EXPECT_TRUE(pagesAsked_.empty());
}

TEST_F(CellEditor, TheFirstCellStoresTheProjectAndItsEightRows) {
  ModVar::gtProyecto.QXKE_NUMINS = 1;
  abre("M", "2");
  ke::projects::FrmPNILI41 page;
  muestra(page);
  // Boxes 0 and 4 share a frame: 3 + 2 = 5, which matches the 5 typed in each of the other two, so
  // the totals rule passes.
  teclea(page, 0, "3");
  teclea(page, 4, "2");
  teclea(page, 7, "5");
  teclea(page, 9, "5");
  page.Boton[0]->click();
  EXPECT_TRUE(messages().empty());
  // One row for each pair of sex and age, 2 x 4; the seven cells not edited are stored with no
  // participants.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "8");
  EXPECT_EQ(query("SELECT QXKE_PART || '/' || QXKE_SEXO || QXKE_EDAD FROM TBQXILCO "
                  "WHERE QXKE_PART > 0"),
            "5/M2");
  // One person to insert out of 5 participants gives 20 per cent, written to the project row
  // together with the participants.
  EXPECT_EQ(query("SELECT QXKE_NPAR_M || '/' || QXKE_PORINS FROM TBQXILPR"), "5/20.0");
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(ModVar::glProyectoAbierto, 1);
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI4"}));
}

TEST_F(CellEditor, CountsPastTheLargestStoredOneAreRefused) {
  proyectoGuardado();
  abre("H", "1");
  ke::projects::FrmPNILI41 page;
  muestra(page);
  // Three boxes of 999999999 in each frame make 2,999,999,997 three times. The totals agree, so it
  // is the upper limit that refuses, and the sum must not wrap around on its way to the screen.
  for (int box : {0, 1, 5, 6, 8, 9}) teclea(page, box, "999999999");
  teclea(page, 2, "999999999");
  teclea(page, 7, "999999999");
  teclea(page, 10, "999999999");
  EXPECT_EQ(page.TOTAL1->text(), "2999999997") << "shown exactly";
  page.Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "El total de personas no puede ser superior a 2.147.483.647.");
  // The rows exist from proyectoGuardado(), so a sum of 0 means none of them was touched.
  EXPECT_EQ(query("SELECT SUM(QXKE_PART) FROM TBQXILCO"), "0");
  EXPECT_TRUE(pagesAsked_.empty());
}

// On opening the three totals show the stored participants even where the counts do not add
// up to them; Grabar right after opening passes the totals rule and writes the counts back.
TEST_F(CellEditor, GrabarRightAfterOpeningWritesTheStoredCellBack) {
  proyectoGuardado();
  // Makes sure the UPDATE below has a row to hit; matching none would not be an SQL error and the
  // test would go on with the wrong data.
  ASSERT_EQ(query("SELECT COUNT(*) FROM TBQXILCO WHERE QXKE_SEXO = 'H' AND QXKE_EDAD = '1'"), "1");
  // The frames add up to 3, 2 and 4 while the participants are 5, so totals worked out from the
  // boxes on opening would differ and be refused.
  shell_test::runSql(db_,
                     "UPDATE TBQXILCO SET QXKE_DESE_6 = 3, QXKE_DISCA = 2, QXKE_EST_I = 4, "
                     "QXKE_PART = 5 WHERE QXKE_SEXO = 'H' AND QXKE_EDAD = '1'");
  abre("H", "1");
  ke::projects::FrmPNILI41 page;
  muestra(page);
  for (QLineEdit* total : {page.TOTAL1, page.TOTAL2, page.TOTAL3}) EXPECT_EQ(total->text(), "5");
  page.Boton[0]->click();
  EXPECT_TRUE(messages().empty()) << "no 261";
  EXPECT_EQ(
      query("SELECT QXKE_DESE_6 || '/' || QXKE_DISCA || '/' || QXKE_EST_I || '/' || QXKE_PART "
            "FROM TBQXILCO WHERE QXKE_SEXO = 'H' AND QXKE_EDAD = '1'"),
      "3/2/4/5");
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI4"}));

  // A count changed and not left yet: its frame's total follows it at Grabar.
  pagesAsked_.clear();
  abre("H", "1");
  ke::projects::FrmPNILI41 otra;
  muestra(otra);
  // setText and click() do not move the focus, so the box is not left before Grabar. The first
  // total must still become 4, which no longer matches the 5 and 5 of the other frames.
  otra.Cuenta[0]->setText("4");
  otra.Boton[0]->click();
  EXPECT_EQ(otra.TOTAL1->text(), "4");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "El total de personas de Tiempo desempleo, Colectivo y Estudios debe ser el mismo.");
  EXPECT_EQ(query("SELECT QXKE_DESE_6 FROM TBQXILCO WHERE QXKE_SEXO = 'H' AND QXKE_EDAD = '1'"),
            "3");
}

TEST_F(CellEditor, SalirAsksOnlyAfterAChange) {
  proyectoGuardado();
  abre("M", "3");
  {
    ke::projects::FrmPNILI41 page;
    muestra(page);
    // What counts is the value and not the typing: 0 to 4 and back to 0 ends equal to the record
    // as read.
    teclea(page, 0, "4");
    teclea(page, 0, "0");  // back to the value as read
    page.Boton[1]->click();
    EXPECT_TRUE(messages().empty());
  }
  ke::projects::FrmPNILI41 page;
  muestra(page);
  teclea(page, 3, "4");
  // Queued before the click because the question is raised and answered inside it; 7 answers no.
  mensaje_->queueAnswer(7);
  page.Boton[1]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Confirmación de Salir");
  EXPECT_EQ(page.Cuenta[3]->text(), "4");
  // The one request comes from the first page, which left without asking; the refused exit added
  // none.
  EXPECT_EQ(pagesAsked_.size(), 1u);
}

}  // namespace
