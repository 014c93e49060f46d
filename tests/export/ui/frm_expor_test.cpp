// The export dialog and the delivery dialog, driven offscreen.

#include "app/export/frm_expor.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/export/frm_ti_env.h"
#include "app/export/pages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "library/kerv05.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/message_dialog.h"
#include "tests/export/support/export_fixture.h"
#include "tests/support/ui_fixture.h"
#include "tools/admin/admin.h"

namespace {
namespace fs = std::filesystem;
using namespace ModVar;
using ke::exporting::FrmExpor;
using ke::exporting::FrmTiEnv;

// The leading space is part of the key.
constexpr const char* kNif = " A0000001";

// The grid's rows; a group header row as "== " and the text it shows.
std::vector<std::string> rowsOf(const ke::ui::ListGrid& grid) {
  std::vector<std::string> rows = shell_ui_test::gridRows(grid, 5);
  // Grid rows count from 1, while the vector and the model count from 0, hence r - 1 in both.
  for (int r = 1; r <= grid.rowCount(); ++r) {
    if (!grid.isGroupRow(r)) continue;
    // The first cell with text gives the header; a group row whose cells are all blank keeps what
    // gridRows returned.
    for (int c = 0; c < grid.view()->model()->columnCount(); ++c) {
      const QString text = grid.view()->model()->index(r - 1, c).data().toString().trimmed();
      if (!text.isEmpty()) {
        rows[r - 1] = "== " + text.toStdString();
        break;
      }
    }
  }
  return rows;
}

// Gives each test one entity with a contracting project (1) and three insertion projects (2, 3 and
// 4), of which only 4 is not validated. The dialogs take their input from global variables, so
// SetUp fills those as well as the database.
class ExportDialogs : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Has to come before runInTransaction, which opens an existing file and does not create one.
    makeDatabases("", "");
    ke::shell::objectFactory().makeKERV05 = [] { return std::make_unique<KEIL05LIB::KERV05>(); };
    gsExtenBas = "MDB";
    gsBaseExp = "EXP05.MDB";
    gsUbiExp = dir_.path();
    // Written to the path that gsUbiExp and gsBaseExp form, so both are set beforehand.
    ke::admin::createExportTemplate(gsUbiExp + gsBaseExp, KE_SCHEMA_DIR, false);
    // Only the name is set and the folder is not created, which lets
    // NoAccountOpensTheAccountChoice check that it is still absent.
    gsUbiTmp = dir_.path() + "tmp/";
    gsExtenXmlC = "kez";
    gsUbiRpt = dir_.path() + "informes/";
    gsFicheroIni = dir_.file("KEIL05.ini");
    fs::create_directories(dir_.path() + "disquete");
    shell_test::writeBytes(gsFicheroIni,
                           "[Exporta]\nCLIENTE=FEN\nUBIDISQ=" + dir_.path() + "disquete/\n");
    // These two select the entity, so they must equal the key of the rows inserted below.
    gsNif = kNif;
    gsDiscrimi = "1";
    using export_test::Proyecto;
    // The last four numbers of each project are expenses, incomes, statistics and contracts:
    // project 1 has only contracts, two in each contract table. Project 3 is inserted before
    // project 2, so a list in insertion order would not pass for a sorted one.
    export_test::runInTransaction(
        dir_.file(gsBaseIL),
        export_test::entitySql({kNif, "1", "ASOCIACIÓN IRAGAZI", "GASTEIZ", true}) +
            export_test::projectSql(kNif, "1",
                                    {1, "C", true, "CONTRATACIÓN DE JÓVENES", 0, 0, 0, 2}) +
            export_test::projectSql(kNif, "1",
                                    {3, "I", true, "TALLER DE CARPINTERÍA", 2, 1, 8, 0}) +
            export_test::projectSql(kNif, "1", {2, "I", true, "HOSTELERÍA", 2, 1, 8, 0}) +
            export_test::projectSql(kNif, "1", {4, "I", false, "SIN VALIDAR", 2, 1, 8, 0}));
    ke::exporting::registerExportPages();
    // A request for the account choice then shows up in pagesAsked_.
    recordPages({ke::shell::paginas::kFrmSelCu});
  }

  // Compares the whole text, so a message that merely contains text n does not count.
  bool shown(int n) const {
    for (const auto& m : messages()) {
      if (m.text == text(n)) return true;
    }
    return false;
  }
};

// The dialog is built anew for each state of the data. The second and third are not shown, so
// their labels, grid and buttons must be ready once the constructor returns.
TEST_F(ExportDialogs, ListsTheValidatedProjectsByLineAndTheLastExport) {
  {
    FrmExpor dialog;
    dialog.show();
    // Project 4 is missing because it is not validated. The last field of each row is the project
    // number, and each action has its own group header.
    EXPECT_EQ(rowsOf(*dialog.GridPro),
              (std::vector<std::string>{"== Fenura (ILC)",
                                        "Fenura|ILC|Fenura (ILC)|CONTRATACIÓN DE JÓVENES|1",
                                        "== Fenura (ILI)", "Fenura|ILI|Fenura (ILI)|HOSTELERÍA|2",
                                        "Fenura|ILI|Fenura (ILI)|TALLER DE CARPINTERÍA|3"}));
    EXPECT_TRUE(dialog.Boton[1]->isEnabled());
    // Off before any export; the next test sees it on after one.
    EXPECT_FALSE(dialog.Boton[2]->isEnabled());
    EXPECT_EQ(dialog.Etiqueta[2]->text(), "");
    EXPECT_EQ(dialog.Etiqueta[3]->text(), "");
    EXPECT_FALSE(dialog.GridPro->isColumnVisible(3));
    EXPECT_TRUE(dialog.GridPro->isColumnVisible(4));
  }
  // The last three values are folder, file name and date. The dialog shows the first two joined as
  // one path in Etiqueta[3] and the date in Etiqueta[2].
  shell_test::runSql(dir_.file(gsBaseIL),
                     "INSERT INTO EXPORTA VALUES (' A0000001', '1', '/media/disquete/', "
                     "'QXKEIL050301140509.kez', '01/03/2005 14:05:09')");
  {
    FrmExpor dialog;
    EXPECT_EQ(dialog.Etiqueta[2]->text(), "01/03/2005 14:05:09");
    EXPECT_EQ(dialog.Etiqueta[3]->text(), "/media/disquete/QXKEIL050301140509.kez");
  }
  // An entity without rows gives an empty grid and a disabled export button, and no message.
  gsNif = " B0000009";  // no validated project
  FrmExpor empty;
  EXPECT_EQ(empty.GridPro->rowCount(), 0);
  EXPECT_FALSE(empty.Boton[1]->isEnabled());
  EXPECT_TRUE(messages().empty());
}

TEST_F(ExportDialogs, ExportarDeliversToTheSendingFolderThroughTheDeliveryDialog) {
  FrmExpor dialog;
  dialog.show();
  QString label;
  // Must be set before the click below: the click does not return while the modal delivery dialog
  // is open, and the timer fires inside that dialog's event loop.
  QTimer::singleShot(0, [&label] {
    auto* tiEnv = qobject_cast<FrmTiEnv*>(QApplication::activeModalWidget());
    // A failed assertion leaves only this lambda, but does so before the null pointer is used.
    ASSERT_NE(tiEnv, nullptr);
    EXPECT_TRUE(tiEnv->TipoGen[1]->isChecked());
    // Kept for later, since the delivery dialog is gone by the time the click returns.
    label = tiEnv->Etiqueta[0]->text();
    tiEnv->Boton[0]->click();
  });
  dialog.Boton[1]->click();
  // The dialog was accepted as it opened, so "2" is the value of the preselected folder choice.
  EXPECT_EQ(gsTipoEnvio, "2");
  EXPECT_EQ(label.toStdString(), gsRutaEnvio + gsFicheroEnvio);
  // The folder name joins the entity's razon and departamento from SetUp with " - ".
  EXPECT_EQ(gsRutaEnvio, dir_.path() + "ENVIOS/ASOCIACIÓN IRAGAZI - GASTEIZ/");
  EXPECT_TRUE(fs::exists(gsRutaEnvio + gsFicheroEnvio));
  EXPECT_TRUE(shown(5026));
  EXPECT_EQ(dialog.Etiqueta[3]->text().toStdString(), gsRutaEnvio + gsFicheroEnvio);
  EXPECT_EQ(dialog.Etiqueta[2]->text().toStdString(), gsFechaEnvio);
  EXPECT_TRUE(dialog.Boton[2]->isEnabled());
  EXPECT_TRUE(dialog.Boton[1]->isEnabled());
  // A SHA-256 digest of 32 bytes written in hex has 64 digits.
  EXPECT_EQ(gsHash.size(), 64u);
  // The TBQXILCB row from entitySql is there, so no account has to be asked for.
  EXPECT_TRUE(pagesAsked_.empty());
}

TEST_F(ExportDialogs, NoAccountOpensTheAccountChoice) {
  // The two TBQXCUBA rows stay; only the chosen account goes.
  shell_test::runSql(dir_.file(gsBaseIL), "DELETE FROM TBQXILCB");
  FrmExpor dialog;
  dialog.Boton[1]->click();
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{ke::shell::paginas::kFrmSelCu});
  // Shows that the export stopped before it made its work folder. No timer is set here because the
  // delivery dialog is not expected to open.
  EXPECT_FALSE(fs::exists(gsUbiTmp));
  EXPECT_FALSE(dialog.Boton[2]->isEnabled());
}

TEST_F(ExportDialogs, DeliveryDialogChoices) {
  // `act` works the open dialog and `tipo` is the value expected in gsTipoEnvio afterwards: "2"
  // for the folder, "1" for the diskette and "-1" when the user backs out. The escape case calls
  // reject(), which is what QDialog does on the Escape key.
  struct Case {
    const char* what;
    std::function<void(FrmTiEnv&)> act;
    const char* tipo;
  };
  const Case cases[] = {
      {"folder", [](FrmTiEnv& d) { d.Boton[0]->click(); }, "2"},
      {"diskette",
       [](FrmTiEnv& d) {
         d.TipoGen[0]->click();
         d.Boton[0]->click();
       },
       "1"},
      {"cancel",
       [](FrmTiEnv& d) {
         // Picks the diskette before cancelling, so that "-1" proves the cancel overrides a choice
         // already made.
         d.TipoGen[0]->click();
         d.Boton[1]->click();
       },
       "-1"},
      {"escape", [](FrmTiEnv& d) { d.reject(); }, "-1"},
  };
  for (const Case& c : cases) {
    // Emptied so that a value left by the previous case cannot pass for this one.
    gsTipoEnvio.clear();
    // Capturing c by reference works because showFrmTiEnv returns only after the timer has closed
    // the dialog, within the same turn of the loop.
    QTimer::singleShot(0, [&c] {
      auto* d = qobject_cast<FrmTiEnv*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      // The path shown must be the same after any choice. The dialog can still be read after
      // `act`, as its event loop has not yet returned.
      const QString before = d->Etiqueta[0]->text();
      c.act(*d);
      EXPECT_EQ(d->Etiqueta[0]->text(), before) << c.what;
    });
    ke::exporting::showFrmTiEnv();
    EXPECT_EQ(gsTipoEnvio, c.tipo) << c.what;
    EXPECT_FALSE(gsFechaEnvio.empty());
  }
}

// With KEIL05_SCREENSHOT_DIR set, both dialogs are drawn in both languages into that folder.
TEST_F(ExportDialogs, Screenshots) {
  const char* out = std::getenv("KEIL05_SCREENSHOT_DIR");
  if (!out || !*out) GTEST_SKIP() << "KEIL05_SCREENSHOT_DIR not set";
  shell_test::runSql(dir_.file(gsBaseIL),
                     "INSERT INTO EXPORTA VALUES (' A0000001', '1', '" + dir_.path() +
                         "ENVIOS/ASOCIACIÓN IRAGAZI - GASTEIZ/', 'QXKEIL261219063015.kez', "
                         "'19/12/2026 06:30:15')");
  // Both language variables change before any dialog or text is made. The failure texts are built
  // inside the loop for the same reason, as each is looked up in the current language.
  for (int language : {1, 2}) {
    giIdioma = static_cast<std::int16_t>(language);
    gsLetraIdioma = language == 1 ? "C" : "E";
    const QString suffix = language == 1 ? "es" : "eu";
    {
      FrmExpor dialog;
      dialog.show();
      // Lets the pending layout and paint events run before the picture is taken.
      QApplication::processEvents();
      dialog.grab().save(QString::fromUtf8(out) + "/FrmExpor-" + suffix + ".png");
    }
    {
      FrmTiEnv dialog;
      dialog.show();
      QApplication::processEvents();
      dialog.grab().save(QString::fromUtf8(out) + "/FrmTiEnv-" + suffix + ".png");
    }
    // A failed export as the user sees it: the one message and, under it, why.
    const std::pair<const char*, std::string> failures[] = {
        {"contacto", ModIdioma::Texto(5027) + "\n" + ModIdioma::Texto(5205)},
        {"carpeta", ModIdioma::Texto(5027) + "\n" +
                        ModIdioma::Texto(5212, {"/media/disquete/", ModIdioma::Texto(5219)})},
        {"5031", ModIdioma::Texto(5031) + "21 - " + ModIdioma::Texto(5219)},
    };
    for (const auto& [name, text] : failures) {
      ke::ui::MessageDialog box(QString::fromStdString(ModIdioma::Texto(9018)),
                                QString::fromStdString(text), ke::ui::MessageDialog::Warning,
                                ke::ui::MessageDialog::Acknowledge,
                                language == 1 ? ke::ui::MessageDialog::Captions{"Aceptar", {}, {}}
                                              : ke::ui::MessageDialog::Captions{"Ados", {}, {}});
      // show() and not exec(), which would wait for an answer that nobody gives.
      box.show();
      QApplication::processEvents();
      // The name joins case and language, as in Fallo-5031-eu.png.
      box.grab().save(QString::fromUtf8(out) + "/Fallo-" + name + "-" + suffix + ".png");
    }
  }
}

}  // namespace
