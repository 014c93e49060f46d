// The contracting project page: its store, lock and unlock, change check and copy button.

#include "app/contracting/frm_pn23.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "app/contracting/contract_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN23;

// Drives the project page over the project in ModVar, and reads the stored row to see what each
// button really did.
class ProjectPage : public ContractingUi {
 protected:
  // "1" while the project is locked and "0" when it is free, read from the row and not from
  // memory.
  std::string lock(int id) {
    return query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(id));
  }
};

TEST_F(ProjectPage, TextsExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(FrmPN23::Textos());
  ke::test::expectTextsInBothLanguages(ke::contracting::texts::kUsados);
}

TEST_F(ProjectPage, GrabarRefusesWhatIsMissingAndStoresTheRest) {
  // What is typed for one new project, whether a row should result, and the text numbers of the
  // messages expected, in order.
  struct Case {
    const char* name;
    const char* nombre;
    const char* fj;
    const char* nif;
    const char* letra;
    bool stored;
    std::vector<int> texts;
  };
  // The first case types two blanks, which count as no name. A number of eight digits is refused
  // without its letter, and one of nine is refused even with a letter.
  const std::vector<Case> cases = {
      {"no name", "  ", "", "", "", false, {5041}},
      {"legal form without tax number", "PROYECTO DOS", "B", "", "", false, {71}},
      {"person's number without letter", "PROYECTO TRES", "", "12345678", "", false, {62}},
      {"nine-character number", "PROYECTO CUATRO", "", "123456789", "Z", false, {62}},
      // A first store has no contracts yet: 5040 tells so, and it is stored unvalidated.
      {"name only", "PROYECTO UNO", "", "", "", true, {5040}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = messages().size();
    // Each case starts from a fresh new project, so a refused one leaves nothing behind for the
    // next.
    openNew();
    const std::int32_t id = ModVar::gtProyecto.QXKE_IDPRO;
    FrmPN23 page;
    page.show();
    page.QXKE_NOMPRO->setText(QString::fromUtf8(c.nombre));
    page.QXKE_FJUPRO->setEditText(QString::fromUtf8(c.fj));
    page.QXKE_NIFPRO->setText(QString::fromUtf8(c.nif));
    page.QXKE_LETPRO->setText(QString::fromUtf8(c.letra));
    page.Boton_Click(2);
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(id)),
              c.stored ? "1" : "0");
    // The mode changes on a successful store alone, so a refused project is still new at the next
    // attempt.
    EXPECT_EQ(ModVar::gsModoProyecto, c.stored ? "MODIFICAR" : "NUEVO");
    if (c.stored) {
      // The first store also takes the lock, as there was no row to lock when the page opened.
      EXPECT_EQ(lock(id), "1");
      EXPECT_EQ(
          query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(id)),
          "0");
    }
    // Collects the messages of this case and compares the whole list, so an extra, missing or
    // misplaced one fails too.
    std::vector<std::string> shown;
    for (std::size_t i = before; i < messages().size(); ++i) shown.push_back(messages()[i].text);
    std::vector<std::string> expected;
    for (int t : c.texts) expected.push_back(text(t));
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(ProjectPage, FailedStoreKeepsNewTellsAndTakesNoLock) {
  openNew();
  // The database refuses every new project row.
  sql("CREATE TRIGGER refusa BEFORE INSERT ON TBQXILPR BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  // The trigger lets the page's own checks pass and makes just the insert fail.
  FrmPN23 page;
  page.show();
  page.QXKE_NOMPRO->setText(QStringLiteral("PROYECTO"));
  page.Boton_Click(2);
  // Still new, so another press of the store button would insert again instead of updating a row
  // that is not there.
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_IDPRO = " +
                  std::to_string(ModVar::gtProyecto.QXKE_IDPRO)),
            "0");
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back().title, text(6020));
  EXPECT_EQ(page.QXKE_NOMPRO->text(), QStringLiteral("PROYECTO"));
  // Siguiente still refuses: the project is not stored.
  page.Boton_Click(0);
  EXPECT_EQ(messages().back().text, text(267));
  EXPECT_TRUE(pagesAsked_.empty());
}

TEST_F(ProjectPage, NewProjectWhoseNumberWasTakenMeanwhileTakesTheNextOne) {
  // Two users open a new project each before either stores: both get the same number.
  openNew();
  // The second user's copy, kept from before the first store and therefore carrying the same
  // number.
  const KEIL05LIB::T_clsIL segundo = ModVar::gtProyecto;
  const std::int32_t id = segundo.QXKE_IDPRO;
  {
    // The block destroys the first user's page before the globals are handed to the second.
    FrmPN23 page;
    page.show();
    page.QXKE_NOMPRO->setText(QStringLiteral("PROYECTO PRIMERO"));
    page.Boton_Click(2);
    ASSERT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  }
  // Puts back everything the first store changed for this purpose: the project, its reference copy
  // and the mode.
  ModVar::gtProyecto = segundo;
  ModVar::gtProyectoInicial = segundo;
  ModVar::gsModoProyecto = "NUEVO";
  FrmPN23 page;
  page.show();
  page.QXKE_NOMPRO->setText(QStringLiteral("PROYECTO SEGUNDO"));
  page.Boton_Click(2);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  // The new number must reach all three globals. A stale one in any of them would still point at
  // the first user's project.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, id + 1);
  EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, id + 1);
  EXPECT_EQ(ModVar::glIdProyecto, id + 1);
  // The name typed in QXKE_NOMPRO is stored in the column QXKE_DENCOR.
  const auto nombre = [&](std::int32_t n) {
    return query("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(n));
  };
  EXPECT_EQ(nombre(id), "PROYECTO PRIMERO");
  EXPECT_EQ(nombre(id + 1), "PROYECTO SEGUNDO");
  EXPECT_EQ(lock(id + 1), "1");
  // Its changes are now stored under its own number, never over the first project.
  page.QXKE_NOMPRO->setText(QStringLiteral("PROYECTO SEGUNDO BIS"));
  page.Boton_Click(2);
  EXPECT_EQ(nombre(id), "PROYECTO PRIMERO");
  // The second store is an update under id + 1, so there is one row for each user and neither name
  // is mixed up.
  EXPECT_EQ(nombre(id + 1), "PROYECTO SEGUNDO BIS");
}

TEST_F(ProjectPage, LockedFromOpeningInModifyAndReleasedBySalir) {
  openStored();
  {
    FrmPN23 page;
    page.show();
    // In modify mode the lock is taken as the page loads, before any button is pressed.
    EXPECT_EQ(lock(3), "1");
    EXPECT_EQ(page.QXKE_ANIO_EP->currentText(), QStringLiteral("2005"));
    EXPECT_EQ(page.QXKE_NUMEXP_EP->text(), QStringLiteral("12"));
    page.Boton_Click(1);  // nothing changed: no question
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(lock(3), "0");
    EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmProy"});
  }
  // Siguiente keeps the lock.
  pagesAsked_.clear();
  // Salir has released the lock, so this page takes it anew; Siguiente then leads to the contracts
  // with the lock still held.
  FrmPN23 page;
  page.show();
  page.Boton_Click(0);
  EXPECT_EQ(lock(3), "1");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
}

TEST_F(ProjectPage, AnotherUsersLockIsNeverGivenBack) {
  // Another user took the lock between the list's test and this page's load.
  openStored();
  // Written straight to the row after the project was read, so the page finds it taken by someone
  // else.
  sql("UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE QXKE_IDPRO = 3");
  FrmPN23 page;
  page.show();
  page.Boton_Click(1);
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmProy"});
  // Salir leaves the page but gives back just a lock that this page took itself.
  EXPECT_EQ(lock(3), "1");
}

TEST_F(ProjectPage, NewProjectLeftAtOnceAsksNothing) {
  openNew();
  ModVar::gtProyecto.QXKE_ANIO_CONT = "";  // shown as "2004"
  // The reference copy gets the same empty year, so the one difference left is the "2004" the page
  // shows in its place, and that must not count as a change.
  ModVar::gtProyectoInicial = ModVar::gtProyecto;
  FrmPN23 page;
  page.show();
  EXPECT_EQ(page.QXKE_ANIO_EP->currentText(), QStringLiteral("2004"));
  EXPECT_EQ(page.QXKE_ANIO_EP->count(), 2);
  page.Boton_Click(1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmProy"});
}

TEST_F(ProjectPage, ChangesAskBeforeLeaving) {
  openStored();
  FrmPN23 page;
  page.show();
  // One edited box is enough for the change check, which compares the collected page with
  // gtProyectoInicial.
  page.QXKE_RAZPRO->setText(QStringLiteral("OTRA"));
  page.Boton_Click(0);  // No: the page stays, gtProyecto keeps the edit
  EXPECT_EQ(messages().back().text, text(199));
  EXPECT_TRUE(pagesAsked_.empty());
  EXPECT_EQ(ModVar::gtProyecto.QXKE_RAZPRO, "OTRA");
  // Answers the next question alone; the first press had no answer queued and so got No.
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(0);  // Yes: the edit is dropped
  // Yes goes back to the value from before the edit, which was empty.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_RAZPRO, "");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
}

TEST_F(ProjectPage, CopyTakesTheEntitysOwnCompanyName) {
  openStored();
  FrmPN23 page;
  page.show();
  page.Boton_Click(3);
  EXPECT_EQ(page.QXKE_FJUPRO->currentText(), QStringLiteral("B"));
  // The entity's number is ' 95123451' in ModVar::gsNif; the box shows it without the leading
  // blank.
  EXPECT_EQ(page.QXKE_NIFPRO->text(), QStringLiteral("95123451"));
  EXPECT_EQ(page.QXKE_LETPRO->text(), QString());
  // With the legal form filled in there is no letter to type, so its box is empty and disabled.
  EXPECT_FALSE(page.QXKE_LETPRO->isEnabled());
  EXPECT_EQ(page.QXKE_DISPRO->text(), QStringLiteral("0"));
  EXPECT_EQ(page.QXKE_RAZPRO->text(), QStringLiteral("TALLERES ARRIGORRI"));  // no department
}

}  // namespace
