// The later-contract form: shown from the record, its leave rules, the soft check's marks and
// question, the change check, and the store as new or as a change with its result told.

#include "app/contracting/frm_pn31.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN31;

// Hands the box a focus-out event directly, so its leave rule runs inside this call and the caller
// can check the result on the next line. The real focus does not move, and no other box is told
// anything.
void leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

class LaterContract : public ContractingUi {
 protected:
  // The order matters: the base fixture and openStored() come first because the record is built
  // from the module state, and the copy is taken last. Record and copy then start out equal, so a
  // page left untouched has no change to ask about.
  void SetUp() override {
    ContractingUi::SetUp();
    openStored();
    ModVar::gtContratoPosterior = ModVar::goClsIL->Inicializa_ContratoPosterior(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "IL", 3,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtContratoPosteriorInicial = ModVar::gtContratoPosterior;
  }
  // Gives the values that let a record be stored without the incomplete question: collective 2
  // needs no kind of exclusion, unlike collective 1. The amount is typed with a decimal comma, and
  // setText sends no focus-out, so the leave rules do not run here.
  void fill(FrmPN31& p) {
    p.QXKE_TIPCON->setText("100");
    p.QXKE_COLEC->setText("2");
    p.QXKE_CNO->setText("731");
    p.QXKE_DURA->setText("12");
    p.QXKE_IMPCON->setText("9000,50");
    p.QXKE_MUNI->setText("48020");
  }
  // The argument is pasted into the SELECT as it stands, so it may be an expression: COUNT(*)
  // answers "0" when no row was stored.
  std::string stored(const char* column) {
    return query(std::string("SELECT ") + column +
                 " FROM TBQXILCP WHERE QXKE_IDPRO = 3 AND QXKE_IDCON = 1");
  }
};

TEST_F(LaterContract, TextsExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(FrmPN31::Textos());
}

TEST_F(LaterContract, ShownFromTheRecordAndLeftWithoutAQuestion) {
  FrmPN31 page;
  page.show();
  EXPECT_TRUE(page.OpH->isChecked());  // sex 0 shows "Hombre"
  EXPECT_EQ(page.QXKE_DURA->text(), QStringLiteral("0"));
  EXPECT_EQ(page.QXKE_IMPCON->text(), QStringLiteral("0,00"));
  EXPECT_EQ(page.LblProyecto->text(), QStringLiteral("3 - PROYECTO GUARDADO"));
  page.Boton_Click(1);  // collected as sex 1, ignored while the copy holds 0
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
}

// Each lookup button opens its table's dialog: a choice fills the code and its description
// (and the province) without a new lookup and moves on; a cancel gives the code box the focus.
TEST_F(LaterContract, LookupButtonsTakeTheDialogsChoice) {
  listOccupationInItsGroup();
  struct Case {
    int boton;
    QLineEdit* FrmPN31::*codigo;
    QLineEdit* FrmPN31::*descripcion;
    const char* code;
    const char* description;
    const char* next;
  };
  const Case cases[] = {
      {2, &FrmPN31::QXKE_TIPCON, &FrmPN31::TIPOCONTRATO, "100", "INDEFINIDO", "QXKE_COLEC"},
      {3, &FrmPN31::QXKE_COLEC, &FrmPN31::COLECTIVO, "1", "EXCLUSION", "QXKE_DESC_RIESG"},
      {4, &FrmPN31::QXKE_CNO, &FrmPN31::OCUPACION, "731", "SOLDADOR", "QXKE_DURA"},
      {5, &FrmPN31::QXKE_MUNI, &FrmPN31::MUNICIPIO, "48020", "BILBAINA", "Boton_0"},
  };
  FrmPN31 page;
  page.show();
  page.activateWindow();
  // One page serves all the cases, so the cancelled round goes first: it expects both boxes still
  // empty, which would no longer hold after a choice.
  for (const Case& c : cases) {
    for (const bool choose : {false, true}) {
      SCOPED_TRACE(std::to_string(c.boton) + (choose ? " chosen" : " cancelled"));
      contracting_ui_test::answerLookup(choose);
      page.Boton_Click(c.boton);
      EXPECT_EQ((page.*c.codigo)->text().toStdString(), choose ? c.code : "");
      EXPECT_EQ((page.*c.descripcion)->text().toStdString(), choose ? c.description : "");
      // The page's own focusWidget() is its last focused child even when the window is not active.
      ASSERT_NE(page.focusWidget(), nullptr);
      EXPECT_EQ(page.focusWidget()->objectName().toStdString(),
                choose ? c.next : (page.*c.codigo)->objectName().toStdString());
    }
  }
  EXPECT_EQ(page.PROVINCIA->text(), QStringLiteral("URDALIA"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(LaterContract, LeaveRules) {
  FrmPN31 page;
  page.show();
  page.QXKE_DURA->clear();
  leave(page.QXKE_DURA);
  EXPECT_EQ(page.QXKE_DURA->text(), QStringLiteral("0"));
  page.QXKE_IMPCON->clear();
  leave(page.QXKE_IMPCON);
  EXPECT_EQ(page.QXKE_IMPCON->text(), QStringLiteral("0,00"));
  page.QXKE_IMPCON->setText("1,2,3");
  leave(page.QXKE_IMPCON);
  // The two commas in "1,2,3" make the amount unreadable, which is told instead of being replaced
  // with zero as an empty box is.
  EXPECT_EQ(messages().back().text, text(275));
  page.QXKE_IMPCON->setText("0");
  page.QXKE_COLEC->setText("1");
  leave(page.QXKE_COLEC);
  EXPECT_EQ(page.COLECTIVO->text(), QStringLiteral("EXCLUSION"));
  page.QXKE_MUNI->setText("4802");
  leave(page.QXKE_MUNI);
  // If the four-digit code had raised no message, back() would still be the 275 one from the
  // amount, and this check would fail.
  EXPECT_EQ(messages().back().text, text(5112));
}

TEST_F(LaterContract, IncompleteRecordNoStoresNothingYesStoresUnchecked) {
  FrmPN31 page;
  page.show();
  page.QXKE_COLEC->setText("1");  // collective 1 without the kind of exclusion, no type
  // No answer is queued, and the question then counts as answered No. The same page is clicked
  // again below with a Yes queued beforehand.
  page.Boton_Click(0);            // No
  EXPECT_EQ(messages().back().text, text(201));
  EXPECT_EQ(stored("COUNT(*)"), "0");
  EXPECT_TRUE(pagesAsked_.empty());
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(0);
  EXPECT_EQ(stored("QXKE_VALIDADO"), "0");
  EXPECT_EQ(stored("QXKE_COLEC"), "1");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
}

TEST_F(LaterContract, NewStoredAsNewThenAsAChange) {
  {
    FrmPN31 page;
    page.show();
    fill(page);
    page.Boton_Click(0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(stored("QXKE_VALIDADO"), "1");
    // The typed "9000,50" reaches the table as the number 9000.5.
    EXPECT_EQ(stored("QXKE_IMPCON"), "9000.5");
  }
  // The same contract opened again (as in MODIFICAR of the project) is changed, not added.
  FrmPN31 page;
  page.show();
  EXPECT_EQ(page.QXKE_TIPCON->text(),
            QStringLiteral("100"));  // the record keeps what was collected
  fill(page);
  // Has to follow fill(), which writes 12 into this box again.
  page.QXKE_DURA->setText("24");
  page.Boton_Click(0);
  // The streamed text is evaluated only when the check fails, so back() is never called on an
  // empty list.
  EXPECT_TRUE(messages().empty()) << messages().back().text;
  EXPECT_EQ(stored("QXKE_DURA"), "24");
  // Counts the whole table, without the project and contract filter of stored(), so a row added
  // under another number would show up too.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), "1");
}

TEST_F(LaterContract, FailedStoreIsToldAndThePageStays) {
  FrmPN31 page;
  page.show();
  fill(page);
  // Dropped only once the page is shown and filled, so that the store is the step that fails.
  sql("DROP TABLE TBQXILCP");
  page.Boton_Click(0);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back().title, text(6020));
  EXPECT_TRUE(pagesAsked_.empty());
  EXPECT_EQ(page.QXKE_CNO->text(), QStringLiteral("731"));
}

TEST_F(LaterContract, ChangedRecordAsksBeforeLeaving) {
  FrmPN31 page;
  page.show();
  page.QXKE_MUNI->setText("48020");
  page.Boton_Click(1);  // No
  EXPECT_EQ(messages().back().text, text(199));
  EXPECT_TRUE(pagesAsked_.empty());
  // The boxes are collected into the record before the comparison, so the record holds the new
  // code even though the user chose to stay.
  EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_MUNI, "48020");
}

}  // namespace
