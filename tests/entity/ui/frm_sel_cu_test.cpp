/*
 * Drives the account dialog against small databases and checks what ends up in TBQXILCB after its
 * buttons are pressed. Each test fills the tables, opens the dialog, and presses Boton 0 to copy
 * the grid's current account into the boxes, Boton 1 to accept or Boton 2 to cancel. The entity
 * comes from the ModVar globals that SetUp sets, so they must hold their values before a dialog is
 * built. The last test reaches the same dialog through the main window's import instead of
 * building it directly.
 */
#include "app/entity/frm_sel_cu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/entity/pages.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/frm_entid.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "resources/strings/string_table.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::entity::FrmSelCu;

// The entity's accounts: two active, one no longer active, one active with a missing part.
constexpr const char* kCuentas =
    "INSERT INTO TBQXCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
    "CUBANCB, CUBAACT) VALUES"
    " ('B', ' 9512''451', '0', 1, '2095', '0606', '11', '0000777888', 1),"
    " ('B', ' 9512''451', '0', 2, '3035', '0707', '22', '0000999000', 1),"
    " ('B', ' 9512''451', '0', 3, '0049', '0001', '33', '1111111111', 0),"
    " ('B', ' 9512''451', '0', 4, '2100', NULL, '44', '2222222222', 1),"
    " ('B', ' 48123459', '0', 1, '9999', '9999', '99', '9999999999', 1);";

class SelCuTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The leading space and the apostrophe are part of the key: SQL text here must write it as '
    // 9512''451', and a query that failed to escape the quote would break in every test that has
    // data.
    ModVar::gsNif = " 9512'451";
    ModVar::gsDiscrimi = "0";
  }
  // Joins the chosen columns of the entity's stored row into one string, so a single comparison
  // covers the whole row. By default that is the four account parts, then FJ, NIF, DISCRI and NCU
  // after bars, as in "2095 0606 11 0000777888|B| 9512'451|0|1".
  std::string stored(const char* what =
                         "QXKECEF || ' ' || QXKECS || ' ' || QXKEDIGC || ' ' || "
                         "QXKENCB || '|' || QXKEFJ || '|' || QXKENIF || '|' || "
                         "QXKEDISCRI || '|' || QXKENCU") {
    return query(std::string("SELECT ") + what + " FROM TBQXILCB WHERE QXKENIF = ' 9512''451'");
  }
  // Counts the rows of all entities, so a row written under a wrong key shows up here even though
  // stored() filters it out.
  int rows() { return std::stoi(query("SELECT COUNT(*) FROM TBQXILCB")); }
  static std::vector<std::string> boxes(const FrmSelCu& f) {
    std::vector<std::string> v;
    for (QLineEdit* d : f.Dato) v.push_back(d->text().toStdString());
    return v;
  }
};

TEST_F(SelCuTest, NoAccountsNoRowOnlyCancelLeaves) {
  makeDatabases("", "");
  FrmSelCu f;
  f.show();
  EXPECT_EQ(f.GridCuba->rowCount(), 0);
  // With an empty grid there is nothing to copy, so the eight boxes stay blank and the accept that
  // follows must be refused with a warning.
  f.Boton_Click(0);
  EXPECT_EQ(boxes(f), std::vector<std::string>(8, ""));
  f.Boton_Click(1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, ke::res::text(16001));
  EXPECT_EQ(messages()[0].text, ke::res::text(15036));
  EXPECT_EQ(messages()[0].kind, kMensajeAviso);
  EXPECT_FALSE(f.terminado());
  f.reject();  // Escape
  EXPECT_TRUE(f.terminado());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(rows(), 0);
}

TEST_F(SelCuTest, SelectAndAcceptKeepsExactlyOneRowPerEntity) {
  makeDatabases(kCuentas, "");
  {
    FrmSelCu f;
    f.show();
    // Of the five accounts inserted, number 3 is inactive and the last belongs to another NIF,
    // which leaves 1, 2 and 4.
    EXPECT_EQ(f.GridCuba->rowCount(), 3) << "the active accounts of this entity only";
    EXPECT_EQ(f.GridCuba->text(1).toStdString(), "2095 0606 11 0000777888");
    EXPECT_EQ(boxes(f), std::vector<std::string>(8, "")) << "no stored row: empty boxes";
    f.Boton_Click(0);
    f.Boton_Click(1);
    EXPECT_TRUE(f.terminado());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(), "2095 0606 11 0000777888|B| 9512'451|0|1");
  }
  struct Case {
    const char* name;
    // Grid row to select, counted from 1. It is not the account's own number, since inactive
    // accounts take no row.
    int row;  // 0: Aceptar without Seleccionar
    bool cancel;
    const char* after;
  };
  // The order matters: all cases share one database, and each dialog opens on the row the previous
  // one left. The cancel case picks account 2 yet must still find account 1 stored; only the last
  // case replaces it, and the count stays at 1.
  const Case cases[] = {
      {"accept the stored row", 0, false, "2095 0606 11 0000777888|B| 9512'451|0|1"},
      {"cancel after choosing another", 2, true, "2095 0606 11 0000777888|B| 9512'451|0|1"},
      {"choose another", 2, false, "3035 0707 22 0000999000|B| 9512'451|0|2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrmSelCu f;
    f.show();
    EXPECT_FALSE(f.Dato[0]->text().isEmpty()) << "the stored account opens in the boxes";
    if (c.row) {
      f.GridCuba->setRow(c.row);
      f.Boton_Click(0);
    }
    f.Boton_Click(c.cancel ? 2 : 1);
    EXPECT_TRUE(f.terminado());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(), c.after);
  }
  EXPECT_TRUE(messages().empty());
}

// The stored account 3 is inactive and so has no grid row; the boxes must be filled from TBQXILCB
// itself. Accepting without selecting then writes the same values back.
TEST_F(SelCuTest, AStoredAccountNoLongerActiveIsShownAndKept) {
  makeDatabases(std::string(kCuentas) +
                    "INSERT INTO TBQXILCB VALUES ('0049', '0001', '33', '1111111111', 'B', "
                    "' 9512''451', '0', '3');",
                "");
  FrmSelCu f;
  f.show();
  EXPECT_EQ(boxes(f), (std::vector<std::string>{"0049", "0001", "33", "1111111111", "B",
                                                " 9512'451", "0", "3"}));
  f.Boton_Click(1);
  EXPECT_EQ(stored(), "0049 0001 33 1111111111|B| 9512'451|0|3");
}

TEST_F(SelCuTest, AMissingPartIsRefusedAndAFailedStoreIsReported) {
  // The trigger makes SQLite abort each insert into TBQXILCB, which lets the test reach the
  // failure path with an otherwise valid account.
  makeDatabases(std::string(kCuentas) +
                    "CREATE TRIGGER refuse BEFORE INSERT ON TBQXILCB "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                "");
  FrmSelCu f;
  f.show();
  // Row 3 is account 4, whose CUBACS is Null, because inactive account 3 is not listed. Its other
  // parts still reach the boxes, so Dato[0] reads 2100 while Dato[1] is empty.
  f.GridCuba->setRow(3);
  EXPECT_EQ(f.GridCuba->text(1), QString()) << "a Null part leaves the account empty";
  f.Boton_Click(0);
  EXPECT_EQ(f.Dato[1]->text(), QString());
  EXPECT_EQ(f.Dato[0]->text(), "2100");
  f.Boton_Click(1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, ke::res::text(15036));
  EXPECT_FALSE(f.terminado());

  f.GridCuba->setRow(1);
  f.Boton_Click(0);
  f.Boton_Click(1);
  ASSERT_EQ(messages().size(), 2u);
  // Messages accumulate within a test, hence index 1. Comparing only the first 30 characters
  // leaves whatever follows them unchecked.
  EXPECT_EQ(messages()[1].text.substr(0, 30), ke::res::text(15052).substr(0, 30));
  EXPECT_FALSE(f.terminado()) << "the dialog stays with what was chosen";
  EXPECT_EQ(f.Dato[0]->text(), "2095");
  EXPECT_EQ(rows(), 0);
}

// A user imports a general-data file from the toolbar, sees the entity on the main screen and
// chooses its bank account.
TEST_F(SelCuTest, ImportFromTheToolbarThenTheAccount) {
  // Both databases start without accounts, so the row found at the end can only come from the
  // imported file.
  makeDatabases("", "");
  const std::string file = dir_.file("RV05 O'NEILL.MDB");
  shell_test::createApplicationDatabase(file);
  shell_test::runSql(file, std::string(kCuentas) +
                               "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) "
                               "VALUES ('B', ' 9512''451', '0', 'TALLERES O''NEILL');");
  ke::entity::registerEntityPages();
  // Clears the key set by SetUp; otherwise the later check on gsNif would pass even if the import
  // selected no entity.
  ModVar::gsNif.clear();
  {
    ke::shell::MDIIL05Window window;
    window.Inicializa_Ventana();
    window.chooseImportFile = [file] { return file; };
    window.showFrmEntid();
    window.show();
    QApplication::processEvents();
    // The account dialog opens once the main screen is back: answer it when it is there.
    bool answered = false;
    // A modal dialog runs its own event loop, so code after the toolbar call cannot press its
    // buttons. The timer keeps firing inside that loop and must be started before the import.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<FrmSelCu*>(QApplication::activeModalWidget());
      // A tick may come before the dialog is up or after it has been answered; both are ignored,
      // so the buttons are pressed once.
      if (!dialog || answered) return;
      answered = true;
      dialog->Boton[0]->click();
      dialog->Boton[1]->click();
    });
    poll.start(20);
    window.Barra_ButtonClick("IMPORTA");
    QApplication::processEvents();
    EXPECT_TRUE(answered);
    ASSERT_NE(window.frmEntid(), nullptr);
    EXPECT_EQ(window.frmEntid()->Entidades->rowCount(), 1);
    EXPECT_EQ(ModVar::gsNif, " 9512'451");
    EXPECT_EQ(window.statusPanel2().toStdString(), "TALLERES O'NEILL");
    EXPECT_EQ(stored("QXKENCU"), "1");
  }
  EXPECT_TRUE(messages().empty());
}

}  // namespace
