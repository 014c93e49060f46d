// The file and folder chooser on a scratch folder tree standing in for a drive.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/shell/frm_bu_fic.h"
#include "app/shell/module_state.h"
#include "tests/support/ui_fixture.h"

namespace shell_ui_test {
namespace {

using ke::shell::ChooserDrive;
using ke::shell::FrmBuFic;

// Keeps the order of the rows, so comparing the result checks the sorting as well as the contents.
QStringList fileList(const FrmBuFic& chooser) {
  QStringList names;
  for (int i = 0; i < chooser.FICHEROS->count(); ++i) names << chooser.FICHEROS->item(i)->text();
  return names;
}

// The name must match in full. Returns false when it is not listed, which lets callers stop with
// ASSERT_TRUE before they click anything.
bool selectFile(FrmBuFic& chooser, const QString& name) {
  const auto found = chooser.FICHEROS->findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  found.front()->setSelected(true);
  return true;
}

// Highlights a subfolder in the folder list and presses Enter on it.
bool openSubfolder(FrmBuFic& chooser, const QString& name) {
  // Returns right after the key press: opening a folder can refill the list, so neither the item
  // nor the loop index may be used again. Pending events are processed first so that the caller
  // sees the lists of the new folder.
  for (int i = 0; i < chooser.DIRECTORIO->count(); ++i) {
    QListWidgetItem* item = chooser.DIRECTORIO->item(i);
    if (item->text().trimmed() == name) {
      chooser.DIRECTORIO->setCurrentItem(item);
      QTest::keyClick(chooser.DIRECTORIO, Qt::Key_Return);
      QCoreApplication::processEvents();
      return true;
    }
  }
  return false;
}

// Builds a small folder tree for each test and makes the chooser offer it as a drive, so the tests
// do not depend on what is mounted. chooserDrives() hands out a shared function by reference,
// which is why it is saved here and put back.
class FileChooser : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    namespace fs = std::filesystem;
    // "Import/Sub" creates Import on the way.
    for (const char* folder : {"Import/Sub", "Datos Red", "Vacía"})
      fs::create_directories(dir_.file(folder));
    // Mixes upper and lower case on purpose, and adds near misses: a wrong prefix (other.mdb), a
    // wrong extension (rv05c.txt) and, in Vacía, a database with another name, so that folder is
    // empty only as far as the chooser's filter goes.
    for (const char* file :
         {"Import/rv05a.mdb", "Import/RV05B.MDB", "Import/other.mdb", "Import/rv05c.txt",
          "RV05raiz.Mdb", "Datos Red/il05.mdb", "Vacía/otra.mdb"}) {
      shell_test::writeBytes(dir_.file(file), "x");
    }
    saved_ = ke::shell::chooserDrives();
    // The scratch folder is the first drive; the second one cannot be read.
    const QString root = QString::fromStdString(dir_.path());
    // Captures root by value because the function is called after SetUp has returned. The folder
    // "sin-medio/" is never created, which is what makes the second drive unreadable.
    ke::shell::chooserDrives() = [root] {
      return std::vector<ChooserDrive>{{root, root}, {root + "sin-medio/", "sin medio"}};
    };
  }
  // Puts the drive source back before the base class cleans up, so no later test is offered this
  // scratch folder.
  void TearDown() override {
    ke::shell::chooserDrives() = saved_;
    UiTest::TearDown();
  }
  QString path(const char* relative) const { return QString::fromStdString(dir_.file(relative)); }

  std::function<std::vector<ChooserDrive>()> saved_;
};

// The mode decides what accepting returns: IMPORTAR gives the full path of the selected file,
// UBICAR only the folder that holds it, with its final slash. Without a selection the chooser
// stays open and gsRutaElegida stays empty.
TEST_F(FileChooser, ListsTheMatchingFilesAndReturnsThePathAsSpelled) {
  struct Case {
    const char* name;
    const char* proceso;
    std::string rutaImporta;
    const char* openFolder;  // a subfolder opened with Enter, or nullptr
    QStringList files;       // the file list, in order
    const char* select;      // nullptr: accept without a selection
    std::string result;      // "" with the chooser still open
  };
  const std::string root = dir_.path();
  // The order ignores case: rv05a.mdb comes before RV05B.MDB, although a plain byte comparison
  // would put the capitals first. "Import" without its slash must still give "Import/RV05B.MDB",
  // with the file name spelled as on disk. An import folder that is empty or does not exist leaves
  // the lists at the root of the drive, where RV05raiz.Mdb is found.
  const std::vector<Case> cases = {
      {"import folder",
       "IMPORTAR",
       root + "Import/",
       nullptr,
       {"rv05a.mdb", "RV05B.MDB"},
       "rv05a.mdb",
       root + "Import/rv05a.mdb"},
      {"import folder without its separator",
       "IMPORTAR",
       root + "Import",
       nullptr,
       {"rv05a.mdb", "RV05B.MDB"},
       "RV05B.MDB",
       root + "Import/RV05B.MDB"},
      {"a file in the root of the drive",
       "IMPORTAR",
       root,
       nullptr,
       {"RV05raiz.Mdb"},
       "RV05raiz.Mdb",
       root + "RV05raiz.Mdb"},
      {"no import folder: the lists stand where they are",
       "IMPORTAR",
       "",
       nullptr,
       {"RV05raiz.Mdb"},
       "RV05raiz.Mdb",
       root + "RV05raiz.Mdb"},
      {"an import folder that does not exist",
       "IMPORTAR",
       root + "nada/",
       nullptr,
       {"RV05raiz.Mdb"},
       nullptr,
       ""},
      {"data folder with the application database",
       "UBICAR",
       "",
       "Datos Red",
       {"il05.mdb"},
       "il05.mdb",
       root + "Datos Red/"},
      {"a folder without it cannot be accepted", "UBICAR", "", "Vacía", {}, nullptr, ""},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode and the folders are module state, so they are set before the chooser is built.
    ModVar::gsProceso = c.proceso;
    ModVar::gsRutaImporta = c.rutaImporta;
    ModVar::gsRutaElegida = "";
    FrmBuFic chooser;
    chooser.show();
    if (c.openFolder) {
      ASSERT_TRUE(openSubfolder(chooser, QString::fromUtf8(c.openFolder)));
    }
    EXPECT_EQ(fileList(chooser), c.files);
    if (c.select) {
      ASSERT_TRUE(selectFile(chooser, QString::fromUtf8(c.select)));
    }
    chooser.Boton[0]->click();
    // An empty expected result also means that the chooser must still be open.
    EXPECT_EQ(chooser.isVisible(), c.result.empty());
    EXPECT_EQ(ModVar::gsRutaElegida, c.result);
    EXPECT_TRUE(messages().empty());
  }
}

// The window title follows the language in both modes, but the buttons do so only for IMPORTAR:
// with the letter E, UBICAR has the title "Entitateak" and still shows "Aceptar" and "Cancelar".
TEST_F(FileChooser, CaptionsFollowTheMode) {
  struct Case {
    const char* proceso;
    const char* letter;
    int idioma;
    const char* caption;
    const char* accept;
    const char* cancel;
  };
  const Case cases[] = {
      {"IMPORTAR", "C", 1, "Entidades", "Aceptar", "Pantalla principal"},
      {"IMPORTAR", "E", 2, "Entitateak", "Onartu", "Pantaila nagusia"},
      {"UBICAR", "E", 2, "Entitateak", "Aceptar", "Cancelar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.proceso) + c.letter);
    ModVar::gsProceso = c.proceso;
    ModVar::gsLetraIdioma = c.letter;
    ModVar::giIdioma = static_cast<std::int16_t>(c.idioma);
    FrmBuFic chooser;
    EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(chooser.Boton[0]->text(), QString::fromUtf8(c.accept));
    EXPECT_EQ(chooser.Boton[1]->text(), QString::fromUtf8(c.cancel));
  }
}

TEST_F(FileChooser, CancelReturnsNothingWhateverWasSelected) {
  for (const char* proceso : {"IMPORTAR", "UBICAR"}) {
    SCOPED_TRACE(proceso);
    ModVar::gsProceso = proceso;
    ModVar::gsRutaImporta = dir_.path() + "Import/";
    // A value left from earlier, so the test sees cancel empty the result and not merely leave it
    // alone.
    ModVar::gsRutaElegida = "before";
    FrmBuFic chooser;
    chooser.show();
    if (std::string(proceso) == "UBICAR") {
      // UBICAR starts at the root even though gsRutaImporta names Import. The root has no file for
      // this mode, so a folder with one is opened first.
      ASSERT_TRUE(openSubfolder(chooser, "Datos Red"));
    }
    // Must hold before item(0) is used, which is null for an empty list.
    ASSERT_TRUE(chooser.FICHEROS->count() > 0);
    chooser.FICHEROS->item(0)->setSelected(true);
    chooser.Boton[1]->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(ModVar::gsRutaElegida, "");
  }
}

// Choosing a drive that cannot be read must undo itself: the drive box goes back to the first
// entry, and path and files stay as they were.
TEST_F(FileChooser, AnUnreadableDriveIsRefusedWithAMessage) {
  ModVar::gsProceso = "IMPORTAR";
  ModVar::gsRutaImporta = dir_.path() + "Import/";
  FrmBuFic chooser;
  chooser.show();
  const QString before = chooser.path();
  const QStringList files = fileList(chooser);

  chooser.UNIDAD->setCurrentIndex(1);

  // Exactly one message: setting the drive box back to index 0 must not report anything more.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "No se puede leer la carpeta " + dir_.path() + "sin-medio/.");
  EXPECT_EQ(messages()[0].kind, 0);
  EXPECT_EQ(chooser.UNIDAD->currentIndex(), 0);
  EXPECT_EQ(chooser.path(), before);
  EXPECT_EQ(fileList(chooser), files);
  EXPECT_TRUE(chooser.isVisible());
}

// The folder list shows the parents of the open folder as well as its subfolders, so the same key
// goes down into Sub and back up to Import. Sub has no files, so its empty file list shows that
// the list was really refilled.
TEST_F(FileChooser, EnterOpensTheHighlightedFolderUpAndDown) {
  ModVar::gsProceso = "IMPORTAR";
  ModVar::gsRutaImporta = dir_.path() + "Import/";
  FrmBuFic chooser;
  chooser.show();
  ASSERT_TRUE(openSubfolder(chooser, "Sub"));
  EXPECT_EQ(chooser.path(), path("Import/Sub/"));
  EXPECT_TRUE(fileList(chooser).isEmpty());
  ASSERT_TRUE(openSubfolder(chooser, "Import"));  // a parent on the way down
  EXPECT_EQ(chooser.path(), path("Import/"));
  EXPECT_EQ(fileList(chooser), (QStringList{"rv05a.mdb", "RV05B.MDB"}));
}

TEST(FilePattern, MatchesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The pattern must cover the whole name. The star may stand for nothing (RV05.MDB), and the dot,
  // plus sign and brackets are plain characters, so IL05XMDB does not match IL05.MDB. Case is also
  // ignored outside ASCII, as in ñ and Ñ.
  const Case cases[] = {
      {"rv05a.mdb", "RV05*.MDB", true},     {"RV05B.MDB", "RV05*.MDB", true},
      {"RV05.MDB", "RV05*.MDB", true},      {"other.mdb", "RV05*.MDB", false},
      {"xRV05a.MDB", "RV05*.MDB", false},   {"RV05a.MDB.bak", "RV05*.MDB", false},
      {"il05.mdb", "IL05.MDB", true},       {"IL05XMDB", "IL05.MDB", false},
      {"a+b (1).mdb", "A+B (1).MDB", true}, {"peña.mdb", "PEÑA.MDB", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        ke::shell::matchesFilePattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)),
        c.matches)
        << c.name << " ~ " << c.pattern;
  }
}

TEST_F(FileChooser, TypingAFolderNameMovesToItAndNamesCarryNoPadding) {
  ModVar::gsProceso = "UBICAR";
  ModVar::gsRutaImporta = "";
  FrmBuFic chooser;
  chooser.show();
  // Type-ahead compares from the first character of a row, so leading blanks used as indentation
  // would keep "Dat" from finding "Datos Red".
  for (int i = 0; i < chooser.DIRECTORIO->count(); ++i) {
    const QString text = chooser.DIRECTORIO->item(i)->text();
    EXPECT_EQ(text, text.trimmed());
  }
  // Typing only moves the highlight; opening the folder still takes Enter.
  QTest::keyClicks(chooser.DIRECTORIO, "Dat");
  ASSERT_NE(chooser.DIRECTORIO->currentItem(), nullptr);
  EXPECT_EQ(chooser.DIRECTORIO->currentItem()->text(), "Datos Red");
}

// Runs on whatever the machine has mounted, so it checks the form of each root and not their
// number; an empty list passes too.
TEST(FileChooserDrives, OfferOnlyHomeRootAndMedia) {
  for (const ChooserDrive& drive : ke::shell::mountedDrives()) {
    const QString& r = drive.root;
    EXPECT_TRUE(r == QDir::homePath() + "/" || r == "/" || r.startsWith("/media/") ||
                r.startsWith("/mnt/") || r.startsWith("/run/media/"))
        << r.toStdString();
  }
}

}  // namespace
}  // namespace shell_ui_test
