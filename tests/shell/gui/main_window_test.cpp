/*
 * Drives the shell's main window and its entity list over a real database file, with message boxes
 * recorded by a scripted object and other screens replaced by registered callbacks. A test fills
 * the database first and then calls showMainScreen(), since the list and its row count come from
 * what is stored at that moment. Handlers such as Barra_ButtonClick and Boton_Click are called
 * directly, and the results are read from the widgets and from the ModVar globals that the window
 * shares with its screens. Work that a click leaves in the event queue is run with processEvents()
 * before it is checked. Dialogs that block their caller are answered by a zero timer queued
 * beforehand.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/frm_entid.h"
#include "app/shell/frm_idioma.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_kit.h"
#include "app/shell/page_registry.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/scripted_mensaje.h"
#include "platform/ado/error.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "resources/strings/string_table.h"
#include "tests/shell/fixtures.h"

using ke::shell::FrmEntid;
using ke::shell::MDIIL05Window;

namespace {

// Entities of the fixture: a person, a company whose promoter centre is complete, an
// association whose centre is not, and a public body with a department.
const char* kEntities =
    "INSERT INTO TBQXDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO) "
    "VALUES"
    " ('', '', '012345678', '0', 'IÑAKI ETXEBERRIA', NULL),"
    " ('B', 'B', ' 95123451', '0', 'TALLERES O''NEILL', ''),"
    " ('G', 'G', ' 48123459', '0', 'ASOCIACION LAGUN', NULL),"
    " ('P', 'P', ' 2001234J', '1', 'AYUNTAMIENTO', 'EMPLEO');"
    "INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, QXTRPROVAL) VALUES"
    " (' 95123451', '0', 1), (' 48123459', '0', 0);";

// Gives each test a window that is initialised but not yet shown, over an empty database. Tests
// may still change ModVar or the database before the main screen reads them.
class MainWindowTest : public shell_test::ShellTest {
 protected:
  // The base class resets the module state, so it must run before the ModVar values are set here.
  // The language and the message box are in place before Inicializa_Ventana(), whose captions the
  // first test expects in language 1. exitProgram is replaced so that SALIR sets a flag and does
  // not end the test program.
  void SetUp() override {
    ShellTest::SetUp();
    ke::shell::initShellResources();
    ke::shell::clearPageRegistry();
    database_ = useApplicationDatabase();
    auto box = std::make_unique<ScriptedMensaje>();
    mensaje_ = box.get();
    ModVar::goMensaje = std::move(box);
    // The apostrophe makes every test that stores something under the user name depend on correct
    // SQL quoting.
    ModVar::gsUsuario = "o'brien";
    ModVar::giIdioma = 1;
    ModVar::gsLetraIdioma = "C";
    window_ = std::make_unique<MDIIL05Window>();
    window_->exitProgram = [this] { exited_ = true; };
    window_->Inicializa_Ventana();
  }
  // The window goes first, while the module state and the scratch folder it works with still
  // exist. The registry is then emptied because its callbacks hold references to local variables
  // of the test body, which are gone by now.
  void TearDown() override {
    window_.reset();
    ke::shell::clearPageRegistry();
    ShellTest::TearDown();
  }
  // The pointer returned holds only until the main screen is unloaded. A language change or a
  // visit to the project list does that, so callers ask frmEntid() again afterwards.
  FrmEntid* showMainScreen() {
    window_->showFrmEntid();
    window_->show();
    QApplication::processEvents();
    return window_->frmEntid();
  }
  std::string database_;
  // Not owned: ModVar::goMensaje owns the object, and this pointer is kept to read the recorded
  // calls.
  ScriptedMensaje* mensaje_ = nullptr;
  std::unique_ptr<MDIIL05Window> window_;
  bool exited_ = false;
};

// Ids are the language number times 10000 plus the number of the text: 10001 is the window caption
// in language 1 and 20001 the same caption in language 2.
QString text(int id) { return QString::fromStdString(ke::res::text(id)); }

// Counts the show events of the widgets of one name, application-wide.
class ShowCounter : public QObject {
 public:
  // Installed on the application object, the filter sees the events of every widget, even of one
  // created later. It must exist before the show that is to be counted.
  explicit ShowCounter(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->objectName() == name_) ++count;
    // False lets the event go on to its widget, so counting does not change what is shown.
    return false;
  }
  int count = 0;

 private:
  QString name_;
};

}  // namespace

// Entries are numbered from 1 and the two arrays from 0, with an empty key for a separator. Entry
// 3, for example, takes keys[2] "IMPORTA" and captions[2] 9012, hence text 19012 in language 1.
TEST_F(MainWindowTest, ToolbarAndCaptionFollowTheLanguage) {
  EXPECT_EQ(window_->windowTitle(), text(10001));
  const char* keys[] = {"SALIR", "", "IMPORTA", "", "EXPORTA", "", "CUENTA", "", "IDIOMA"};
  const int captions[] = {9001, 0, 9012, 0, 9018, 0, 9021, 0, 9002};
  ASSERT_EQ(window_->barra()->actions().size(), 9);
  for (int i = 1; i <= 9; ++i) {
    QAction* a = window_->barraButton(i);
    EXPECT_EQ(a->isSeparator(), keys[i - 1][0] == '\0') << i;
    if (!a->isSeparator()) {
      EXPECT_EQ(a->data().toString(), keys[i - 1]);
      EXPECT_EQ(a->text(), text(10000 + captions[i - 1]));
      EXPECT_FALSE(a->icon().isNull());
    }
    // This is the action's own visibility setting, so it can be read although the window has not
    // been shown yet.
    EXPECT_EQ(a->isVisible(), i != 6) << "only separator 6 is hidden";
  }
  window_->Estado_Barra(false);
  for (QAction* a : window_->barra()->actions()) EXPECT_FALSE(a->isEnabled());
  window_->Estado_Barra(true);
  for (int i = 1; i <= 9; ++i) {
    // A hidden entry never counts as enabled.
    if (i != 6) {
      EXPECT_TRUE(window_->barraButton(i)->isEnabled()) << i;
    }
  }

  // The language dialog: choose Basque and accept.
  showMainScreen();
  // The IDIOMA click does not return until the dialog closes. The timer therefore has to be queued
  // before it and fires inside the dialog's own event loop, where the dialog is the active modal
  // widget. A failed ASSERT in the lambda leaves the lambda, not the test.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ke::shell::FrmIdioma*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Idioma[1]->setChecked(true);
    dialog->Boton[0]->click();
  });
  window_->Barra_ButtonClick("IDIOMA");
  EXPECT_EQ(ModVar::giIdioma, 2);
  EXPECT_EQ(ModVar::gsLetraIdioma.str(), "E");
  EXPECT_EQ(window_->windowTitle(), text(20001));
  EXPECT_EQ(window_->barraButton("SALIR")->text(), text(29001));
  // The choice is stored for the user as the letter, not as the number. The user name o'brien is
  // written with its apostrophe doubled in the SQL text.
  EXPECT_EQ(
      shell_test::queryText(database_, "SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = 'o''brien'"),
      "E");
  ASSERT_NE(window_->frmEntid(), nullptr);
  EXPECT_EQ(window_->frmEntid()->BarraPW21->titulo(), text(20101)) << "the main screen is reloaded";
  // Cancelled: nothing changes, the toolbar is rebuilt all the same.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ke::shell::FrmIdioma*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The other language is marked before cancelling, so an unchanged giIdioma of 2 shows that
    // marking alone applies nothing.
    dialog->Idioma[0]->setChecked(true);
    dialog->Boton[1]->click();
  });
  window_->Barra_ButtonClick("IDIOMA");
  EXPECT_EQ(ModVar::giIdioma, 2);
}

// With the window already on screen, as at the start-up, the main screen is shown, and so
// activated, once (Qt's maximising of a new sub-window shows it twice), with the focus in its
// list and the current cell in a column shown.
TEST_F(MainWindowTest, TheMainScreenOpenedInTheShownWindowIsActivatedOnce) {
  // The window is shown and its events are run before the counter exists, so the count covers only
  // the opening of the main screen.
  shell_test::runSql(database_, kEntities);
  window_->show();
  QApplication::processEvents();
  ShowCounter shows("FrmEntid");
  FrmEntid* f = showMainScreen();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(shows.count, 1);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Entidades->rowCount(), 4);
  // The parent is the sub-window that the MDI area wraps around the screen. Its size equals the
  // viewport when the screen fills the whole area.
  EXPECT_EQ(f->parentWidget()->size(), window_->mdiArea()->viewport()->size());
  ASSERT_NE(window_->focusWidget(), nullptr);
  EXPECT_TRUE(f->Entidades->isAncestorOf(window_->focusWidget())) << "the focus in the list";
  const QModelIndex current = f->Entidades->view()->currentIndex();
  EXPECT_EQ(current.row(), 0);
  // Columns 1 to 7 are hidden, so a current cell that simply started in the first column would
  // leave the keyboard user without a visible position.
  EXPECT_FALSE(f->Entidades->view()->isColumnHidden(current.column()));
}

// The main screen made ahead (as the start-up does while the password is checked) shows the
// language in force when it is shown, not the one when it was made, and is shown once.
TEST_F(MainWindowTest, AMainScreenMadeAheadShowsTheLanguageInForceWhenShown) {
  shell_test::runSql(database_, kEntities);
  window_->preparaFrmEntid();
  // frmEntid() stays null until the screen is shown, so the prepared one has to be looked up among
  // the window's children.
  auto* made = window_->findChild<FrmEntid*>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(window_->frmEntid(), nullptr) << "made, not shown";
  window_->show();
  QApplication::processEvents();
  EXPECT_FALSE(made->isVisible());
  // Only the globals change and nothing tells the window. The prepared screen has to take its
  // texts again when it is shown.
  ModVar::giIdioma = 2;
  ModVar::gsLetraIdioma = "E";
  ShowCounter shows("FrmEntid");
  FrmEntid* f = showMainScreen();
  EXPECT_EQ(f, made);
  EXPECT_EQ(shows.count, 1);
  EXPECT_EQ(f->BarraPW21->titulo(), text(20101));
  EXPECT_EQ(f->Boton[0]->toolTip(), text(2 * 10000 + ke::shell::texts::kConsultarDatos));
  EXPECT_EQ(f->Entidades->rowCount(), 4);
  EXPECT_EQ(f->parentWidget()->size(), window_->mdiArea()->viewport()->size());
}

// The pictures read ahead at the start-up are the ones shown, each one in the resources.
TEST_F(MainWindowTest, TheFirstScreensPicturesAreReadFromTheResources) {
  // The name decides the size expected: pictures ending in "_GRANDE" are 96 pixels square, the
  // others 32.
  for (const auto names : {MDIIL05Window::iconos(), FrmEntid::iconos()}) {
    for (const char* name : names) {
      EXPECT_EQ(ke::shell::resourcePixmap(name).size(),
                QString(name).endsWith("_GRANDE") ? QSize(96, 96) : QSize(32, 32))
          << name;
    }
  }
  EXPECT_TRUE(ke::shell::resourceIcon("NINGUNO").isNull());
  for (QAction* a : window_->barra()->actions()) {
    // An icon can be non-null and still yield no picture, so a pixmap is drawn from each one.
    EXPECT_TRUE(a->isSeparator() || !a->icon().pixmap(24, 24).isNull()) << a->text().toStdString();
  }
  FrmEntid* f = showMainScreen();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f->Boton[i]->icon().isNull()) << i;
}

// A close event starts out accepted, so finding it not accepted proves that the window refused it.
// The exit goes through SALIR and the exitProgram callback. Asking for 640 by 480 leaves the
// window at 800 by 600.
TEST_F(MainWindowTest, ClosingIsRefusedAndTheSizeIsKept) {
  window_->show();
  QCloseEvent close;
  QApplication::sendEvent(window_.get(), &close);
  EXPECT_FALSE(close.isAccepted());
  window_->resize(640, 480);
  EXPECT_EQ(window_->size(), QSize(800, 600));
  window_->Barra_ButtonClick("SALIR");
  EXPECT_TRUE(exited_);
}

TEST_F(MainWindowTest, EntityListKeysAndPromoterCentre) {
  shell_test::runSql(database_, kEntities);
  FrmEntid* f = showMainScreen();
  ASSERT_NE(f, nullptr);
  ke::ui::ListGrid* g = f->Entidades;
  ASSERT_EQ(g->rowCount(), 4);
  // Expected values per row, in the order of the fixture. The key has nine characters and column 2
  // drops the first: " 95123451" gives "95123451", and column 8 puts the letter before it,
  // "B95123451". The person has no letter, so both columns agree. A department is joined with " -
  // ", but the company's empty one adds nothing. Insertion is true only for the company, whose
  // TBQXCPROM row holds 1: a stored 0 and an absent row both count as no.
  struct Row {
    const char *nif, *shown, *razon, *key, *discri;
    bool insertion;
  } rows[] = {{"12345678", "12345678", "IÑAKI ETXEBERRIA", "012345678", "0", false},
              {"95123451", "B95123451", "TALLERES O'NEILL", " 95123451", "0", true},
              {"48123459", "G48123459", "ASOCIACION LAGUN", " 48123459", "0", false},
              {"2001234J", "P2001234J", "AYUNTAMIENTO - EMPLEO", " 2001234J", "1", false}};
  for (int r = 1; r <= 4; ++r) {
    const Row& e = rows[r - 1];
    g->setRow(r);
    // The handler works on the row just set, and text() below reads that same row. Calling it here
    // makes the checks independent of any signal from setRow().
    f->Entidades_SelectionChange();
    EXPECT_EQ(g->text(2).toStdString(), e.nif);
    EXPECT_EQ(g->text(8).toStdString(), e.shown);
    EXPECT_EQ(g->text(9).toStdString(), e.razon);
    EXPECT_EQ(ModVar::gsNif, e.key);
    EXPECT_EQ(ModVar::gsDiscrimi, e.discri);
    EXPECT_EQ(ModVar::gsRazonSocial, e.razon);
    EXPECT_EQ(window_->statusPanel2().toStdString(), e.razon);
    EXPECT_EQ(f->Boton[1]->isEnabled(), e.insertion) << e.razon;
    EXPECT_TRUE(f->Boton[2]->isEnabled());
    // Asks whether the label would be visible inside the screen, which does not depend on the
    // state of the windows around it.
    EXPECT_EQ(f->Etiqueta[1]->isVisibleTo(f), !e.insertion);
    EXPECT_FALSE(f->Etiqueta[0]->isVisibleTo(f));
  }
  for (int c = 1; c <= 7; ++c) EXPECT_FALSE(g->isColumnVisible(c));
  EXPECT_EQ(g->columnCaption(8), text(10102));
  EXPECT_TRUE(window_->barraButton("EXPORTA")->isEnabled());
  EXPECT_TRUE(window_->barraButton("CUENTA")->isEnabled());
}

// No entities are inserted here. The guard is double: the toolbar button is disabled, and the
// handler called directly opens nothing and shows no message.
TEST_F(MainWindowTest, EmptyListInvitesToImportAndGuardsTheToolbar) {
  bool exportShown = false;
  ke::shell::registerPage(ke::shell::paginas::kFrmExpor, [&] { exportShown = true; });
  FrmEntid* f = showMainScreen();
  EXPECT_EQ(f->Entidades->rowCount(), 0);
  for (QToolButton* b : f->Boton) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(f->Etiqueta[0]->isVisibleTo(f));
  EXPECT_FALSE(window_->barraButton("EXPORTA")->isEnabled());
  window_->Barra_ButtonClick("EXPORTA");
  EXPECT_FALSE(exportShown) << "no rows, no export window even when called";
  EXPECT_TRUE(mensaje_->calls().empty());
}

TEST_F(MainWindowTest, UnreadableDatabaseIsReportedNotAnImportInvitation) {
  ModVar::gsBaseIL = "MISSING.MDB";
  // Set only so that the test can check that the password does not turn up in the error message.
  ModVar::gsContrasena = "Secreta1";
  FrmEntid* f = showMainScreen();
  ASSERT_EQ(mensaje_->calls().size(), 1u);
  EXPECT_NE(mensaje_->calls()[0].text.find("MISSING.MDB"), std::string::npos);
  EXPECT_EQ(mensaje_->calls()[0].text.find("Secreta1"), std::string::npos);
  // Not an invitation to import: the notice says the data could not be read, and the empty
  // list keeps its headers.
  EXPECT_TRUE(f->Etiqueta[0]->isVisibleTo(f));
  // The label is the one an empty list uses for its invitation; only its text tells the two cases
  // apart.
  EXPECT_EQ(f->Etiqueta[0]->text().toStdString(),
            "No se han podido leer los datos de las entidades.");
  EXPECT_EQ(f->Entidades->columnCaption(8).toStdString(), "N.I.F.");
  EXPECT_FALSE(window_->barraButton("EXPORTA")->isEnabled());
  EXPECT_FALSE(window_->barraButton("CUENTA")->isEnabled());
  // Shown again (a return from a page), the same failure is not told twice.
  f->hide();
  f->show();
  EXPECT_EQ(mensaje_->calls().size(), 1u);
}

TEST_F(MainWindowTest, ImportSelectsTheImportedEntityAndOpensTheAccountChoice) {
  shell_test::runSql(database_, kEntities);
  int accountShown = 0;
  std::string importedFrom;
  window_->chooseImportFile = [] { return std::string("/data/RV05X.MDB"); };
  window_->importaEntidad = [&](const std::string& path) {
    importedFrom = path;
    ModVar::gsNifImportado = " 48123459";
    ModVar::gsDiscrimiImportado = "0";
    return true;
  };
  ke::shell::registerPage(ke::shell::paginas::kFrmSelCu, [&] {
    ++accountShown;
    EXPECT_EQ(ModVar::gsNif, " 48123459");
    // Checked inside the callback, because the pointer in force at the moment of opening can't be
    // seen after the click has returned.
    EXPECT_FALSE(ke::ui::hourglassShown()) << "the account choice opens under the normal pointer";
  });
  showMainScreen();
  window_->Barra_ButtonClick("IMPORTA");
  QApplication::processEvents();
  EXPECT_EQ(importedFrom, "/data/RV05X.MDB");
  EXPECT_EQ(accountShown, 1);
  // The flag has been used up, so a later return to the main screen is not taken for another
  // import.
  EXPECT_FALSE(ModVar::gbEntidadImportada);
  ASSERT_NE(window_->frmEntid(), nullptr);
  EXPECT_EQ(window_->frmEntid()->Entidades->row(), 3);

  // A cancelled chooser changes nothing; a failed import does not reload the screen.
  window_->chooseImportFile = [] { return std::string(); };
  FrmEntid* before = window_->frmEntid();
  window_->Barra_ButtonClick("IMPORTA");
  EXPECT_EQ(window_->frmEntid(), before);
  window_->chooseImportFile = [] { return std::string("/data/RV05Y.MDB"); };
  window_->importaEntidad = [](const std::string&) { return false; };
  window_->Barra_ButtonClick("IMPORTA");
  EXPECT_EQ(window_->frmEntid(), before);
  EXPECT_EQ(accountShown, 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, LineButtonsAndPagesSetTheCurrentEntity) {
  shell_test::runSql(database_, kEntities);
  bool projectsShown = false, dataShown = false;
  ke::shell::registerPage(ke::shell::paginas::kFrmProy, [&] { projectsShown = true; });
  ke::shell::registerPage(ke::shell::paginas::kFrmDat01, [&] { dataShown = true; });
  FrmEntid* f = showMainScreen();
  f->Entidades->setRow(4);
  f->Entidades_SelectionChange();
  f->Boton_Click(0);
  EXPECT_TRUE(dataShown);
  // Opening a page splits what the list shows joined: the selected row reads "AYUNTAMIENTO -
  // EMPLEO", while the page gets the name and the department separately and the status panel joins
  // them with a space.
  EXPECT_EQ(ModVar::gsRazonSocial, "AYUNTAMIENTO");
  EXPECT_EQ(ModVar::gsDepartamento, "EMPLEO");
  EXPECT_EQ(window_->statusPanel2(), "AYUNTAMIENTO EMPLEO");
  EXPECT_FALSE(window_->barraButton("SALIR")->isEnabled());
  window_->returnToMainScreen();
  QApplication::processEvents();
  EXPECT_TRUE(window_->barraButton("SALIR")->isEnabled());
  // Fetched again because the window decides whether the earlier screen survives a return.
  f = window_->frmEntid();
  f->Entidades->setRow(2);
  f->Entidades_SelectionChange();
  // The two buttons leave the main screen differently: button 0 hides it and disables the toolbar,
  // button 2 unloads it. The pointer f must not be used after this click.
  f->Boton_Click(2);
  QApplication::processEvents();
  EXPECT_TRUE(projectsShown);
  EXPECT_EQ(ModVar::gsAccion, "C");
  EXPECT_EQ(ModVar::gsProceso, "INSERCION");
  EXPECT_EQ(ModVar::gsNif, " 95123451");
  EXPECT_EQ(window_->frmEntid(), nullptr) << "the main screen is unloaded";
}

// SetUp() leaves the page registry empty, so button 3 finds no page to open. The user must still
// end on a visible main screen with a working toolbar.
TEST_F(MainWindowTest, AnUnregisteredPageBringsTheMainScreenBack) {
  shell_test::runSql(database_, kEntities);
  FrmEntid* f = showMainScreen();
  f->Boton_Click(3);
  QApplication::processEvents();
  EXPECT_TRUE(mensaje_->calls().empty()) << "a program fault is logged, not shown";
  ASSERT_NE(window_->frmEntid(), nullptr);
  EXPECT_TRUE(window_->frmEntid()->isVisible());
  EXPECT_TRUE(window_->barraButton("IDIOMA")->isEnabled());
}

TEST_F(MainWindowTest, AnErrorThatReachesTheTopIsShownNotFatal) {
  // The exception leaves a timer callback with no handler of the test around it. Something below
  // processEvents() has to turn it into a message; otherwise the test would end here. The text
  // expected is the error number, " - " and the description.
  QTimer::singleShot(0, [] {
    throw ke::ado::Error(ke::ado::err::kGeneric, "No se han realizado los cambios en la tabla.");
  });
  QApplication::processEvents();
  ASSERT_EQ(mensaje_->calls().size(), 1u);
  EXPECT_EQ(mensaje_->calls()[0].kind, 1);
  EXPECT_EQ(mensaje_->calls()[0].text, std::to_string(ke::ado::err::kGeneric) +
                                           " - No se han realizado los cambios en la tabla.");
}

TEST_F(MainWindowTest, AMissingLibraryIsReportedNotTakenAsANonValidatedCentre) {
  shell_test::runSql(database_, kEntities);
  // Replaced before the screen is loaded, since that is when the object is asked for. The return
  // type is written out because a lambda that only throws would otherwise be deduced as returning
  // void.
  ke::shell::objectFactory().makeKEADO05 = []() -> std::unique_ptr<KEIL05LIB::_KEADO05> {
    throw ke::ado::Error(ke::ado::err::kGeneric, "KEIL05LIB not found");
  };
  FrmEntid* f = showMainScreen();
  // The failure costs the centre check alone: the entities are still listed, and button 1 stays
  // disabled because nothing confirmed the centre.
  ASSERT_GT(f->Entidades->rowCount(), 0);
  ASSERT_FALSE(mensaje_->calls().empty());
  // 5048 with the reason, as every missing library object is reported.
  EXPECT_EQ(mensaje_->calls()[0].text,
            ke::shell::texto(5048, {"KEADO05"}).toStdString() + "\nKEADO05: " +
                ke::shell::errorDetail(ke::ado::err::kGeneric, "KEIL05LIB not found"));
  EXPECT_EQ(mensaje_->calls()[0].title, ke::shell::texto(1).toStdString());
  EXPECT_FALSE(f->Boton[1]->isEnabled());
}

TEST_F(MainWindowTest, TheCurrentEntityStaysCurrentOnEveryReturn) {
  shell_test::runSql(database_, kEntities);
  ke::shell::registerPage(ke::shell::paginas::kFrmDat01, [] {});
  ke::shell::registerPage(ke::shell::paginas::kFrmCPromo, [] {});
  ke::shell::registerPage(ke::shell::paginas::kFrmProy, [] {});
  FrmEntid* f = showMainScreen();
  // Back from the entity data (screen hidden), from the project list (screen unloaded and
  // made anew) and from the promoter centre: the third entity each time.
  for (int button : {0, 1, 3}) {
    SCOPED_TRACE(button);
    f->Entidades->setRow(3);
    f->Entidades_SelectionChange();
    // The loop value 1 stands for button 2, so the buttons pressed are 0, 2 and 3. The trace
    // prints the loop value, not the button.
    f->Boton_Click(button == 1 ? 2 : button);
    QApplication::processEvents();
    window_->returnToMainScreen();
    QApplication::processEvents();
    f = window_->frmEntid();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Entidades->row(), 3);
    EXPECT_EQ(ModVar::gsNif, " 48123459");
    EXPECT_EQ(window_->statusPanel2(), "ASOCIACION LAGUN");
  }
  // The entity is gone (another user deleted it): the first row.
  shell_test::runSql(database_, "DELETE FROM TBQXDAGE WHERE DAGENIF = ' 48123459'");
  // The list on screen still holds the deleted row when the button is pressed. The return reads
  // the data again, does not find " 48123459" and falls back to row 1 with its key.
  f->Boton_Click(0);
  window_->returnToMainScreen();
  QApplication::processEvents();
  EXPECT_EQ(window_->frmEntid()->Entidades->row(), 1);
  EXPECT_EQ(ModVar::gsNif, "012345678");
}

TEST_F(MainWindowTest, ALanguageChangeKeepsExportAndAccountOffOverAnUnreadableList) {
  ModVar::gsBaseIL = "MISSING.MDB";
  showMainScreen();
  ASSERT_FALSE(window_->barraButton("EXPORTA")->isEnabled());
  // Closing the dialog counts as cancelling, and even then the toolbar is rebuilt. The rebuild
  // must not enable the two buttons that need a readable list, while IDIOMA comes back enabled.
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  window_->Barra_ButtonClick("IDIOMA");
  QApplication::processEvents();
  EXPECT_FALSE(window_->barraButton("EXPORTA")->isEnabled());
  EXPECT_FALSE(window_->barraButton("CUENTA")->isEnabled());
  EXPECT_TRUE(window_->barraButton("IDIOMA")->isEnabled());
}
