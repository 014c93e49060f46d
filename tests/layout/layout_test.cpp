// Every page and dialog of the program, in Spanish and in Basque, on a data folder with long
// values, checked as a user meets it: every control inside its page, frame and tab, every text
// whole, no input over another, Tab in reading order. KEIL05_LAYOUT_PNG_DIR names a folder for
// a picture of every view.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell/frm_idioma.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/page_registry.h"
#include "app/shell/qt_application.h"
#include "platform/widgets/list_grid.h"
#include "tests/e2e/driver.h"
#include "tests/layout/layout_check.h"

namespace {

using e2e::runUntil;

// Views still being mended: their findings are printed, and do not fail the check yet.
const std::set<std::string> kPendientes = {};
// While the Tab order of the pages is being mended, "Tab" above lists its findings as known.
constexpr bool kTabPendiente = false;

// The size in pixels that SetUp gives the QMdiArea and that check() uses as the allowed rectangle
// of a page, from (0, 0). Both read these constants, so a page is measured against the same area
// it was laid out in.
constexpr int kPageWidth = 788;
constexpr int kPageHeight = 502;

// Long, realistic values: the longest a user types into each kind of box.
const char* const kEntidad =
    "SOCIEDAD COOPERATIVA OINARRI DE INSERCIÓN SOCIOLABORAL Y FORMACIÓN PARA EL EMPLEO";
// makeData() puts this text and kEntidad between single quotes in an SQL statement, so neither may
// hold an apostrophe. kEntidad must also keep the word OINARRI, by which selectEntity() finds its
// row.
const char* const kDepartamento = "DEPARTAMENTO DE PROMOCIÓN ECONÓMICA Y EMPLEO";
// The walk and two of the tests look in GridPro for a row with SOLDADURA to open this project
// again, so the word has to stay in the name.
const char* const kProyecto =
    "TALLER DE SOLDADURA Y CALDERERÍA PARA PERSONAS DESEMPLEADAS DE LARGA DURACIÓN DE LA COMARCA";

// Gives null while no visible widget has exactly this object name, which lets SetUp and waitFor()
// use it as the condition of a wait.
QWidget* named(const char* name) {
  return e2e::findVisible(
      [name](QWidget* w) { return w->objectName() == QLatin1String(name) && w->isVisible(); });
}

// Looks through all levels below the page, hidden controls included. The result is null for a null
// page, an unknown name or a control of another type than T, so a caller can test one pointer for
// all three.
template <class T = QWidget>
T* child(QWidget* page, const char* name) {
  return page ? page->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Runs the real program on a fresh demo folder and drives it through its own buttons. makeData()
// fills in the long values, then walk() goes through the steps of pasos(), and check() hands each
// shown view to layout_check. What it finds passes through note() into findings_, which run()
// reports at the end, so one bad view does not hide those after it. Answers to modal windows go
// into modals_ before the action that opens them, and settle() waits until they have been used.
class Layout : public ::testing::Test {
 protected:
  // The environment and the arguments have to be ready before ke::Programa is built. A fatal
  // failure here makes GoogleTest skip the test body but still run TearDown().
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // The final slash matters: db() appends the file name directly. The data sit one level below
    // tmp_, apart from the PDF files, which go into tmp_ itself.
    folder_ = tmp_.path().toStdString() + "/datos/";
    std::string why;
    ini_ = e2e::makeDemoFolder(KE_ADMIN_TOOL, folder_, &why);
    ASSERT_FALSE(ini_.empty()) << why;
    qputenv("KEIL05LIB_PATH", KE_LIBRARY_FILE);
    qputenv("KEENVIO_PATH", KE_ENVIO_FILE);
    // The test of Imprimir counts the .pdf files in this folder, so a change here has to be made
    // in its count too.
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(tmp_.path().toStdString()));
    // Clears a value inherited from the shell, so that the ini file named in args_ is the one
    // given to the program.
    qunsetenv("KEIL05_INI");
    args_ = {"KEIL05", "--ini", ini_};
    // Four places for three arguments: the last stays null, as argv ends in C. The pointers lead
    // into the strings of args_, so args_ must not be changed while the program may still read
    // them.
    argv_.assign(4, nullptr);
    for (std::size_t i = 0; i < 3; ++i) argv_[i] = args_[i].data();
    programa_ = std::make_unique<ke::Programa>(3, argv_.data());
    ASSERT_TRUE(programa_->arranca());
    ASSERT_TRUE(runUntil([] { return named("FrmEntid") != nullptr; }));
    // The page area a window manager leaves inside the 800 x 600 window, whatever this
    // platform leaves: the pages laid out by Qt are checked at that size.
    programa_->ventana().findChild<QMdiArea*>()->setFixedSize(kPageWidth, kPageHeight);
    // A condition that is never true makes runUntil() use up its whole limit, handling events
    // meanwhile. The same idiom serves below as a short pause for layout, focus and repainting.
    runUntil([] { return false; }, 3);
  }

  // programa_ is still null when SetUp() failed before creating it. The events run once more after
  // the program is gone, so what its closing queued is handled before tmp_ removes the folder.
  void TearDown() override {
    if (programa_) programa_->termina();
    programa_.reset();
    runUntil([] { return false; }, 5);
  }

  std::string db() const { return folder_ + "IL05.MDB"; }
  // Opens a second connection to the program's own data file, an SQLite database despite its
  // ending, and closes it again at once. A failed statement is reported with EXPECT, not ASSERT,
  // so that the message is still freed and the connection closed.
  void sql(const std::string& statement) {
    sqlite3* d = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &d), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(d, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(d);
  }

  // --- Moving through the program as a user ---------------------------------------------

  QWidget* waitFor(const char* page) {
    // The condition keeps the widget it finds, so w is still null if the wait runs out. After a
    // hit the events run a little longer, because a page can be visible before its layout and
    // focus have settled.
    QWidget* w = nullptr;
    runUntil([&] { return (w = named(page)) != nullptr; });
    if (w) runUntil([] { return false; }, 3);
    return w;
  }

  // A click on a page's control by name, once the page is shown.
  void click(const char* page, const char* control) {
    // The assertions end this helper and not its caller: a sequence of clicks goes on after a
    // failure until someone asks HasFatalFailure(), as walk() and run() do.
    QWidget* p = waitFor(page);
    ASSERT_NE(p, nullptr) << page;
    auto* b = child<QAbstractButton>(p, control);
    ASSERT_NE(b, nullptr) << page << "/" << control;
    // QAbstractButton::click() does nothing on a disabled button. Without this check the failure
    // would show up later, as a wait for a page that never comes.
    ASSERT_TRUE(b->isEnabled()) << page << "/" << control;
    // The slots run inside this call, and so may a modal window they open. Its answer must
    // therefore be registered with whenModal(), yes() or acknowledge() before click() is called.
    b->click();
  }

  void toolbar(const char* key) {
    // The button is found by its key and not by its caption, so the walk can use the same words
    // after the change to Basque.
    QAction* a = programa_->ventana().barraButton(QString::fromLatin1(key));
    ASSERT_NE(a, nullptr) << key;
    a->trigger();
  }

  // Sends the text key by key, so whatever the box does on a key press takes part as it would for
  // a user. The old content of a QLineEdit or QPlainTextEdit is selected first, so the first key
  // replaces it instead of adding to it.
  static void type(QWidget* page, const char* box, const QString& text) {
    QWidget* w = child(page, box);
    ASSERT_NE(w, nullptr) << box;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, text);
  }

  // Clicks the first cell, row by row and left to right, whose text contains the given one, upper
  // and lower case told apart. With "12345678" in GridCO it is the row of the person makeData()
  // entered. It returns false when the page or grid is missing or no cell matches.
  static bool clickRowWith(QWidget* page, const char* gridName, const QString& text) {
    auto* grid = child<ke::ui::ListGrid>(page, gridName);
    if (!grid) return false;
    QTableView* view = grid->view();
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c) {
        if (!m->index(r, c).data().toString().contains(text)) continue;
        // Scrolling comes before visualRect(), which gives a position within the viewport: a row
        // out of sight would have its centre outside the viewport and the click would miss it.
        view->scrollTo(m->index(r, c));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(m->index(r, c)).center());
        return true;
      }
    return false;
  }

  // Needs FrmEntid on screen and the names set by makeData(). That UPDATE has no WHERE, so all
  // rows hold OINARRI and the first one is taken.
  void selectEntity() {
    QWidget* entid = waitFor("FrmEntid");
    ASSERT_NE(entid, nullptr);
    ASSERT_TRUE(clickRowWith(entid, "Entidades", QStringLiteral("OINARRI")));
    runUntil([] { return false; }, 3);
  }

  // A modal window answered by `answer` once it shows; the walk waits for it.
  void whenModal(const char* name, std::function<void(QWidget*)> answer) {
    // The name is kept as a pointer and read when a window appears, so it must outlive this call,
    // as a string literal does. Returning false says that the window is not the one awaited.
    modals_.expect(name, [name, answer](QWidget* w) {
      // className() includes the namespace, as in "ke::shell::FrmIdioma", hence the comparison
      // with its end. It finds dialogs whose object name was not set to their class name.
      const QString cls = QString::fromLatin1(w->metaObject()->className());
      if (w->objectName() != QLatin1String(name) && !cls.endsWith(QLatin1String(name)))
        return false;
      answer(w);
      return true;
    });
  }
  // Presses the first visible button it meets, whatever its caption, so it suits a message with a
  // single button. A question needs yes().
  void acknowledge() {
    modals_.expect("message", [](QWidget* w) {
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible()) {
          b->click();
          return true;
        }
      return false;
    });
  }
  // The next question is answered yes.
  void yes() {
    modals_.expect("question", [](QWidget* w) {
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // The mnemonic mark is taken out before comparing, so "&Sí" matches "Sí". Both languages
        // are accepted because the same helper serves before and after the change to Basque.
        const QString t = b->text().remove(QLatin1Char('&'));
        if (b->isVisible() && (t == QStringLiteral("Sí") || t == QStringLiteral("Bai"))) {
          b->click();
          return true;
        }
      }
      return false;
    });
  }
  void settle() {
    // Fails if an expected window never came, so a question the program stopped asking is noticed
    // here and not taken for an answered one.
    ASSERT_TRUE(runUntil([&] { return modals_.idle(); }));
  }

  // --- The data ---------------------------------------------------------------------------

  void makeData() {
    // The import shows this dialog and then FrmSelCu. Both answers are registered before the
    // toolbar button is triggered, because the dialogs come up as a result of it.
    whenModal("FrmBuFic", [](QWidget* d) {
      auto* list = d->findChild<QListWidget*>(QStringLiteral("FICHEROS"));
      // MatchFixedString compares the whole text without regard to case. Taking element 0 relies
      // on the demo folder offering this file.
      list->setCurrentItem(
          list->findItems(QStringLiteral("RV05DEMO.MDB"), Qt::MatchFixedString)[0]);
      child<QAbstractButton>(d, "Boton_0")->click();
    });
    whenModal("FrmSelCu", [](QWidget* d) {
      child<QAbstractButton>(d, "Boton_0")->click();
      child<QAbstractButton>(d, "Boton_1")->click();
    });
    toolbar("IMPORTA");
    settle();
    // Runs after settle(), when the import has put its rows in the table. Changing the table
    // directly gives the imported entities their long names without going through a form.
    sql(std::string("UPDATE TBQXDAGE SET DAGERAZSOCIAL = '") + kEntidad +
        "', DAGEDEPARTAMENTO = '" + kDepartamento + "'");
    // The page was filled before the UPDATE, so it is shown again to bring the new names into the
    // grid that selectEntity() searches.
    programa_->ventana().showFrmEntid();
    // The promoter centre's staff: one member with long names.
    selectEntity();
    click("FrmEntid", "Boton_3");
    click("FrmCPromo", "Boton_5");
    QWidget* persona = waitFor("frmCPromo1");
    ASSERT_NE(persona, nullptr);
    type(persona, "Dato_0", QStringLiteral("FERNÁNDEZ DE LARREA"));
    type(persona, "Dato_1", QStringLiteral("MARÍA DE LOS ÁNGELES"));
    type(persona, "Dato_2", QStringLiteral("LICENCIADA EN PSICOPEDAGOGÍA"));
    type(persona, "Dato_3", QStringLiteral("ECHEVARRÍA GOIKOETXEA"));
    child<QAbstractButton>(persona, "obTipoCont2")->click();
    click("frmCPromo1", "Boton_0");
    QWidget* centro = waitFor("FrmCPromo");
    ASSERT_NE(centro, nullptr);
    // The premises are on the second tab, which is brought to the front so that the keys go to
    // boxes the user can see.
    child<QTabWidget>(centro, "Accion1")->setCurrentIndex(1);
    const char* premises[] = {"240", "4", "2", "60", "944000101", "3", "12"};
    // Value i goes into Dato_i: "240" into Dato_0 and, last, "12" into Dato_6. The limit 7 has to
    // match the length of premises.
    for (int i = 0; i < 7; ++i)
      type(centro, ("Dato_" + std::to_string(i)).c_str(), QString::fromLatin1(premises[i]));
    // These four yes answers also decide which option Tab stops at in TheKeyboardPath.
    for (const char* yes : {"obSec1", "obAseo1", "obFot1", "obScn1"})
      child<QAbstractButton>(centro, yes)->click();
    click("FrmCPromo", "Boton_2");
    settle();
    insertionProject();
    contractingProject();
  }

  // Starts and ends on FrmEntid. Each form is opened by a button of the one before, so the blocks
  // cannot change places. contractingProject() relies on being back at the entity list.
  void insertionProject() {
    selectEntity();
    click("FrmEntid", "Boton_1");
    click("FrmProy", "Boton_0");
    QWidget* p1 = waitFor("frmPN1");
    ASSERT_NE(p1, nullptr);
    type(p1, "Dato_0", QString::fromUtf8(kProyecto));
    type(p1, "Dato_1", QStringLiteral("INSERCIÓN LABORAL DE PERSONAS DESEMPLEADAS"));
    type(p1, "Dato_2", QStringLiteral("METAL Y CONSTRUCCIÓN"));
    type(p1, "Dato_3", QStringLiteral("ANE ETXEBERRIA GOIKOETXEA"));
    type(p1, "Dato_4", QStringLiteral("944000000"));
    click("frmPN1", "Boton_0");
    QWidget* p2 = waitFor("FrmPNILI2");
    ASSERT_NE(p2, nullptr);
    type(p2, "QXKE_PROSPECCION", QStringLiteral("VISITAS A EMPRESAS DEL SECTOR"));
    type(p2, "QXKE_FINI", QStringLiteral("01/03/2005"));
    type(p2, "QXKE_FFIN", QStringLiteral("30/06/2005"));
    type(p2, "QXKE_HORAS", QStringLiteral("40"));
    type(p2, "QXKE_NUMPERSPART", QStringLiteral("10"));
    click("FrmPNILI2", "Boton_0");
    QWidget* p3 = waitFor("FrmPNILI3");
    ASSERT_NE(p3, nullptr);
    type(p3, "QXKE_FINI", QStringLiteral("01/09/2005"));
    type(p3, "QXKE_FFIN", QStringLiteral("30/04/2006"));
    type(p3, "QXKE_HORAS", QStringLiteral("300"));
    type(p3, "QXKE_DESCFORM", QStringLiteral("SOLDADURA"));
    click("FrmPNILI3", "Boton_0");
    QWidget* p4 = waitFor("FrmPNILI4");
    ASSERT_NE(p4, nullptr);
    type(p4, "QXKE_COLEC", QStringLiteral("1"));
    type(p4, "QXKE_NUMINS", QStringLiteral("2"));
    click("FrmPNILI4", "Boton_4");
    QWidget* cell = waitFor("FrmPNILI41");
    ASSERT_NE(cell, nullptr);
    for (const char* box : {"QXKE_DESE_6", "QXKE_DISCA", "QXKE_EST_I"})
      type(cell, box, QStringLiteral("123456"));
    click("FrmPNILI41", "Boton_0");
    click("FrmPNILI4", "Boton_0");
    // Both expense lists use the same pages, FrmPNILI51 and FrmPNILI53, and get one row each. The
    // walk opens the row of the first list, and ADoubleClickIsOneClick expects to find exactly
    // that one, so a second row here would break its count.
    for (const char* list : {"Boton_3", "Boton_4"}) {
      click("FrmPNILI5", list);
      click("FrmPNILI51", "Boton_5");
      QWidget* gasto = waitFor("FrmPNILI53");
      ASSERT_NE(gasto, nullptr);
      type(gasto, "QXKE_CONCEPTO",
           QStringLiteral("MONITORA DE SOLDADURA Y CALDERERÍA, CONTRATO DE SEIS MESES"));
      // The amounts are written with a decimal comma and nine whole digits, to fill the box and
      // the grid column that shows them.
      type(gasto, "QXKE_IMPORTE", QStringLiteral("123456789,50"));
      type(gasto, "QXKE_IMPIMP", QStringLiteral("123456789,50"));
      click("FrmPNILI53", "Boton_0");
      click("FrmPNILI51", "Boton_2");
    }
    click("FrmPNILI5", "Boton_0");
    click("FrmPNILI6", "Boton_5");
    QWidget* ingreso = waitFor("FrmPNILI61");
    ASSERT_NE(ingreso, nullptr);
    type(ingreso, "QXKE_ENTIDAD",
         QStringLiteral("AYUNTAMIENTO DE VITORIA-GASTEIZ, DEPARTAMENTO DE EMPLEO"));
    type(ingreso, "QXKE_IMPORTE", QStringLiteral("123456789,50"));
    click("FrmPNILI61", "Boton_0");
    // The question comes up within the next click, so its answer has to be waiting by then.
    yes();  // leaving without the check
    click("FrmPNILI6", "Boton_1");
    settle();
    click("FrmProy", "Boton_4");
  }

  void contractingProject() {
    selectEntity();
    click("FrmEntid", "Boton_2");
    click("FrmProy", "Boton_0");
    QWidget* cab = waitFor("FrmPN23");
    ASSERT_NE(cab, nullptr);
    // The walk finds this project in GridPro by the "2004" at the end of its name, as it finds the
    // other one by SOLDADURA.
    type(cab, "QXKE_NOMPRO",
         QStringLiteral("CONTRATACIÓN DE PERSONAS DESEMPLEADAS DE LARGA DURACIÓN 2004"));
    acknowledge();  // no contracts yet: stored unchecked
    click("FrmPN23", "Boton_2");
    settle();
    click("FrmPN23", "Boton_0");
    click("FrmPN2", "Boton_5");
    QWidget* p = waitFor("FrmPN21");
    ASSERT_NE(p, nullptr);
    // Typed in this order, from top to bottom of the table. The walk looks for 12345678 in GridCO,
    // so the number must match there. Z is its control letter by the usual DNI rule: 12345678
    // leaves 14 when divided by 23, and 14 gives Z, so the two change together.
    const std::pair<const char*, const char*> persona[] = {
        {"QXKE_DNI", "12345678"},
        {"QXKE_DNILTR", "Z"},
        {"QXKE_NOMBRE", "MARÍA DE LOS ÁNGELES"},
        {"QXKE_APELLIDO1", "FERNÁNDEZ DE LARREA"},
        {"QXKE_APELLIDO2", "ECHEVARRÍA GOIKOETXEA"},
        {"QXKE_FECNAC", "03/04/1980"},
        {"QXKE_TIEMDES", "14"},
        {"QXKE_DOMICILIO", "KALE NAGUSIA 1"},
        {"QXKE_CP", "48901"},
        {"QXKE_MUNICIPIO", "48901"},
        {"QXKE_PARENTESCO", "NINGUNO"}};
    for (const auto& [box, value] : persona) type(p, box, QString::fromUtf8(value));
    child<QAbstractButton>(p, "OpM")->click();
    click("FrmPN21", "Boton_0");
    QWidget* c = waitFor("FrmPN22");
    ASSERT_NE(c, nullptr);
    // The dates span exactly one year, from 01/10/2004 to 30/09/2005, and the salary has nine
    // whole digits to make its text long.
    const std::pair<const char*, const char*> contrato[] = {
        {"QXKE_TIPCON", "100"},        {"QXKE_FECINI", "01/10/2004"},
        {"QXKE_FECFIN", "30/09/2005"}, {"QXKE_CENTRO_DOMICILIO", "POLIGONO ERROTA 14"},
        {"QXKE_CENTRO_CP", "48901"},   {"QXKE_CENTRO_MUNICIPIO", "48901"},
        {"QXKE_PUESTO", "SOLDADORA"},  {"QXKE_TITACA", "04"},
        {"QXKE_TITESP", "METAL"},      {"QXKE_OCUPACION", "711"},
        {"QXKE_GRUCOT", "05"},         {"QXKE_SALARIO", "123000000,00"},
        {"QXKE_COSTSS", "456789,50"}};
    for (const auto& [box, value] : contrato) type(c, box, QString::fromUtf8(value));
    click("FrmPN22", "Boton_0");
    click("FrmPN2", "Boton_6");
    // This form is reached from the same list as the contracts but through another button, and its
    // data are stored apart with Boton_0 before the way back through FrmPN2 and FrmProy.
    QWidget* later = waitFor("FrmPN31");
    ASSERT_NE(later, nullptr);
    type(later, "QXKE_TIPCON", QStringLiteral("100"));
    child<QAbstractButton>(later, "OpM")->click();
    const std::pair<const char*, const char*> posterior[] = {{"QXKE_COLEC", "2"},
                                                             {"QXKE_CNO", "711"},
                                                             {"QXKE_DURA", "12"},
                                                             {"QXKE_IMPCON", "123456789,50"},
                                                             {"QXKE_MUNI", "48901"}};
    for (const auto& [box, value] : posterior) type(later, box, QString::fromUtf8(value));
    click("FrmPN31", "Boton_0");
    click("FrmPN2", "Boton_1");
    click("FrmProy", "Boton_4");
    settle();
  }

  // --- The views ---------------------------------------------------------------------------

  // Checks the view shown now: geometry on every tab, the Tab order, and its picture.
  void check(QWidget* view, const char* name) {
    ASSERT_NE(view, nullptr) << name;
    // A dialog is a window of its own and is measured against its own rectangle. A page lives
    // inside the main window and is measured against the fixed page area, whatever size it has
    // taken.
    const bool dialog = view->isWindow();
    const QRect area = dialog ? view->rect() : QRect(0, 0, kPageWidth, kPageHeight);
    std::vector<QTabWidget*> tabs;
    // isVisibleTo() leaves out a tab widget hidden within the view. Of those left, the loop below
    // turns the pages of the first.
    for (QTabWidget* t : view->findChildren<QTabWidget*>())
      if (t->isVisibleTo(view)) tabs.push_back(t);
    // A view without tabs is checked once, one with tabs once for each: three tabs give three
    // rounds, and add three to views_.
    const int rounds = tabs.empty() ? 1 : tabs.front()->count();
    for (int i = 0; i < rounds; ++i) {
      if (!tabs.empty()) {
        tabs.front()->setCurrentIndex(i);
        // The controls of a tab just brought forward get their final places while events run, so
        // measuring at once could read old positions.
        runUntil([] { return false; }, 2);
      }
      // Builds the start of each finding, such as "FrmCPromo [eu] tab " and the tab's title
      // without its mnemonic mark. picture() makes its file name from the same text.
      std::string where = std::string(name) + (basque_ ? " [eu]" : " [es]");
      if (!tabs.empty())
        where += " tab " + tabs.front()->tabText(i).remove(QLatin1Char('&')).toStdString();
      ++views_;
      for (const std::string& f : layout_check::geometryFindings(view, area))
        note(name, where + ": " + f);
      if (!dialog) {  // the status bar's panels show the entity's name
        QStatusBar* bar = programa_->ventana().statusBar();
        for (const std::string& f : layout_check::geometryFindings(bar, bar->rect()))
          note(name, where + ": status bar: " + f);
      }
      for (const std::string& f : layout_check::focusFindings(view))
        note(kTabPendiente ? "Tab" : name, where + ": " + f);
      picture(view, where);
    }
    // Puts the first tab back, so the next step of the walk does not start from the last tab
    // checked.
    if (!tabs.empty()) tabs.front()->setCurrentIndex(0);
    checked_.insert(name);
  }

  void picture(QWidget* view, const std::string& where) {
    // Does nothing when the variable is missing or empty, so an ordinary run writes no pictures.
    const QByteArray dir = qgetenv("KEIL05_LAYOUT_PNG_DIR");
    if (dir.isEmpty()) return;
    QString file = QString::fromStdString(where);
    // Each run of other characters becomes one hyphen: "FrmEntid [es]" gives "FrmEntid-es-.png".
    // Accented letters are replaced too. A view met twice in the walk keeps its last picture,
    // since the name is the same.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // A dialog is pictured alone, a page together with the main window around it, so its toolbar
    // and status bar can be seen as well.
    QWidget* shot = view->isWindow() ? view : static_cast<QWidget*>(&programa_->ventana());
    shot->grab().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), file));
  }

  // One step of the walk: what the user does from the view before, and the view it shows
  // (a page, or a dialog that is checked and closed by Escape).
  struct Paso {
    // Serves both as the object name to wait for after va() and as the name under which findings
    // are noted.
    const char* vista;
    std::function<void()> va;
    bool dialogo = false;
  };

  // The order is part of the data: each step starts from the view the one before left on screen.
  // This is why pages return through their own buttons and FrmEntid appears several times, as
  // entity() and project() need it shown. A step added in between has to end where the next one
  // begins.
  std::vector<Paso> pasos() {
    // These helpers click nothing yet. They return the action, which walk() runs when its turn
    // comes.
    auto on = [this](const char* page, const char* control) {
      return [this, page, control] { click(page, control); };
    };
    auto entity = [this](const char* control) {
      return [this, control] {
        selectEntity();
        click("FrmEntid", control);
      };
    };
    auto project = [this](const char* line) {
      return [this, line] {
        selectEntity();
        click("FrmEntid", line);
        QWidget* list = waitFor("FrmProy");
        // A failed assertion leaves just this lambda. walk() asks HasFatalFailure() after calling
        // it and stops there.
        ASSERT_TRUE(clickRowWith(list, "GridPro", QStringLiteral("SOLDADURA")));
        click("FrmProy", "Boton_1");
      };
    };
    return {
        {"FrmEntid", [] {}},
        {"FrmIdioma", [this] { toolbar("IDIOMA"); }, true},
        {"FrmBuFic", [this] { toolbar("IMPORTA"); }, true},
        {"FrmSelCu", [this] { selectEntity(), toolbar("CUENTA"); }, true},
        {"FrmDat01", entity("Boton_0")},
        {"FrmDat02", on("FrmDat01", "Boton_1")},
        {"FrmDat03", on("FrmDat02", "Boton_1")},
        {"FrmDat04", on("FrmDat03", "Boton_1")},
        {"FrmDat05", on("FrmDat04", "Boton_1")},
        {"FrmDat06", on("FrmDat05", "Boton_1")},
        {"FrmDat07", on("FrmDat06", "Boton_1")},
        {"FrmEntid", on("FrmDat07", "Boton_1")},
        {"FrmCPromo", entity("Boton_3")},
        {"frmCPromo1", on("FrmCPromo", "Boton_4")},
        {"FrmCPromo", on("frmCPromo1", "Boton_1")},
        {"FrmEntid", on("FrmCPromo", "Boton_1")},
        {"FrmProy", entity("Boton_1")},
        {"FrmEntid", on("FrmProy", "Boton_4")},
        {"frmPN1", project("Boton_1")},
        {"FrmPNILI2", on("frmPN1", "Boton_0")},
        {"FrmPNILI3", on("FrmPNILI2", "Boton_0")},
        {"FrmPNILI4", on("FrmPNILI3", "Boton_0")},
        {"FrmBuCO", on("FrmPNILI4", "Boton_3"), true},
        {"FrmPNILI41", on("FrmPNILI4", "Boton_4")},
        {"FrmPNILI4", on("FrmPNILI41", "Boton_1")},
        {"FrmPNILI5", on("FrmPNILI4", "Boton_0")},
        {"FrmPNILI51", on("FrmPNILI5", "Boton_3")},
        {"FrmPNILI53", on("FrmPNILI51", "Boton_4")},
        {"FrmPNILI51", on("FrmPNILI53", "Boton_1")},
        {"FrmPNILI5", on("FrmPNILI51", "Boton_2")},
        {"FrmPNILI6", on("FrmPNILI5", "Boton_0")},
        {"FrmPNILI61", on("FrmPNILI6", "Boton_4")},
        {"FrmPNILI6", on("FrmPNILI61", "Boton_1")},
        {"FrmProy", on("FrmPNILI6", "Boton_1")},
        {"FrmEntid", on("FrmProy", "Boton_4")},
        {"FrmPN23",
         [this] {
           selectEntity();
           click("FrmEntid", "Boton_2");
           ASSERT_TRUE(clickRowWith(waitFor("FrmProy"), "GridPro", QStringLiteral("2004")));
           click("FrmProy", "Boton_1");
         }},
        {"FrmPN2", on("FrmPN23", "Boton_0")},
        {"FrmPN21",
         [this] {
           ASSERT_TRUE(clickRowWith(waitFor("FrmPN2"), "GridCO", QStringLiteral("12345678")));
           click("FrmPN2", "Boton_4");
         }},
        {"FrmBuMun", on("FrmPN21", "Boton_2"), true},
        {"FrmPN22", on("FrmPN21", "Boton_0")},
        {"FrmBuTC", on("FrmPN22", "Boton_3"), true},
        {"FrmBuTA", on("FrmPN22", "Boton_5"), true},
        {"FrmBuCNO", on("FrmPN22", "Boton_6"), true},
        {"FrmBuSS", on("FrmPN22", "Boton_7"), true},
        {"FrmPN21", on("FrmPN22", "Boton_2")},
        {"FrmPN2", on("FrmPN21", "Boton_1")},
        {"FrmPN31", on("FrmPN2", "Boton_6")},
        {"FrmPN2", on("FrmPN31", "Boton_1")},
        {"FrmProy", on("FrmPN2", "Boton_1")},
        {"FrmEntid", on("FrmProy", "Boton_4")},
        {"FrmExpor", [this] { selectEntity(), toolbar("EXPORTA"); }, true},
        // The delivery dialog, from the export dialog's Exportar, left by Escape.
        {"FrmTiEnv",
         [this] {
           selectEntity();
           // One answer is nested in the other. When FrmExpor shows, the answer for FrmTiEnv is
           // registered first and then the button that opens it is pressed. FrmTiEnv is checked
           // and closed, and after that FrmExpor is closed from here.
           modals_.expect("FrmExpor", [this](QWidget* d) {
             if (d->objectName() != QLatin1String("FrmExpor")) return false;
             whenModal("FrmTiEnv", [this](QWidget* t) {
               check(t, "FrmTiEnv");
               qobject_cast<QDialog*>(t)->reject();
             });
             child<QAbstractButton>(d, "Boton_1")->click();
             qobject_cast<QDialog*>(d)->reject();
             return true;
           });
           toolbar("EXPORTA");
         },
         true},
        // The data-location dialog of the first start, left by Escape with the choice kept.
        {"FrmUbiFich",
         [] {
           // The choice is a variable shared by the whole program, so it is saved and put back,
           // leaving the running program with the folder it was started on.
           const std::string elegida = ModVar::gsRutaElegida;
           ke::shell::showDataLocationDialog();
           ModVar::gsRutaElegida = elegida;
         },
         true},
    };
  }

  void walk() {
    for (const Paso& p : pasos()) {
      // Comes before the general dialog case, which would wait for FrmTiEnv alone and leave nobody
      // to answer FrmExpor.
      if (p.dialogo && std::string(p.vista) == "FrmTiEnv") {
        p.va();  // opened from within another dialog: the step sets its own answers
        settle();
      } else if (p.dialogo) {
        // The check runs while the dialog is open, and reject() then closes it as Escape does.
        // Registered before va(), because the dialog can appear before va() returns.
        whenModal(p.vista, [this, name = p.vista](QWidget* d) {
          check(d, name);
          qobject_cast<QDialog*>(d)->reject();
        });
        p.va();
        settle();
      } else {
        p.va();
        // After a failed step the program is not where the later steps expect it, so going on
        // would add waits that run out and say nothing new. Layout findings do not stop the walk,
        // as note() just stores them.
        if (HasFatalFailure()) return;
        QWidget* view = waitFor(p.vista);
        ASSERT_NE(view, nullptr) << p.vista;
        check(view, p.vista);
      }
      if (HasFatalFailure()) return;
    }
  }

  void run(bool basque);

  void note(const std::string& page, const std::string& finding) {
    // The page decides where a finding goes: a name listed in kPendientes is printed as known, the
    // rest make the test fail. A page met again with the same fault gives the same line, which is
    // kept once. findings_ stays in the order of the walk.
    if (kPendientes.count(page)) {
      known_.insert(finding);
    } else if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) {
      findings_.push_back(finding);
    }
  }

  std::set<std::string> known_;
  std::vector<std::string> findings_;
  std::set<std::string> checked_;
  int views_ = 0;
  bool basque_ = false;
  QTemporaryDir tmp_;
  std::string folder_, ini_;
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  e2e::Modals modals_;
  // Declared last, so it is destroyed before the arguments, the modal answers and the folder it
  // uses, even if TearDown() had not already done it.
  std::unique_ptr<ke::Programa> programa_;
};

void Layout::run(bool basque) {
  // The data are entered in Spanish in both runs, and the language changes afterwards. The two
  // walks therefore see the same values, and differences come from the captions.
  makeData();
  if (HasFatalFailure()) return;
  if (basque) {
    whenModal("FrmIdioma", [](QWidget* d) {
      auto* idioma = qobject_cast<ke::shell::FrmIdioma*>(d);
      // Chooses the second language, Basque, and accepts the dialog.
      idioma->Idioma[1]->click();
      idioma->Boton[0]->click();
    });
    toolbar("IDIOMA");
    settle();
    // Changes just the label of the findings, from [es] to [eu]. The program itself was switched
    // by the dialog above.
    basque_ = true;
  }
  walk();
  for (const std::string& f : modals_.failures()) ADD_FAILURE() << f;
  std::string all;
  for (const std::string& f : findings_) all += f + "\n";
  for (const std::string& f : known_) std::printf("[layout] known: %s\n", f.c_str());
  std::printf("[layout] %d views checked, %zu findings, %zu known\n", views_, findings_.size(),
              known_.size());
  // All findings go into one message, so a single run shows the whole list to be mended.
  EXPECT_TRUE(findings_.empty()) << all;
}

TEST_F(Layout, EveryViewInSpanish) { run(false); }

QWidget* focused() { return QApplication::focusWidget(); }
// Gives a text even when nothing has the focus, so a lost focus shows as "(none)" in a failed
// comparison.
std::string focusName() { return focused() ? focused()->objectName().toStdString() : "(none)"; }

// Tab in reading order, every input reachable, an option pair one stop with the arrows inside
// it, the focus in the first input at opening, Enter pressing the focused button.
TEST_F(Layout, TheKeyboardPath) {
  makeData();
  ASSERT_FALSE(HasFatalFailure());
  selectEntity();
  click("FrmEntid", "Boton_3");
  QWidget* centro = waitFor("FrmCPromo");
  ASSERT_NE(centro, nullptr);
  // The premises: each yes/no pair is one stop between the boxes of the lines around it.
  child<QTabWidget>(centro, "Accion1")->setCurrentIndex(1);
  runUntil([] { return false; }, 3);
  // The starting box is not recorded: the nine Tabs below begin with the stop after Dato_1 and end
  // on Dato_6.
  child(centro, "Dato_1")->setFocus();
  std::vector<std::string> stops;
  for (int i = 0; i < 9; ++i) {
    // The key goes to whatever holds the focus at that moment, so each Tab continues from the stop
    // before.
    QTest::keyClick(focused(), Qt::Key_Tab);
    stops.push_back(focusName());
  }
  // Each pair shows its first option because makeData() answered yes to all four. The second
  // options are missing from the list, which proves that a pair is one stop.
  EXPECT_EQ(stops, (std::vector<std::string>{"obSec1", "Dato_2", "Dato_3", "obAseo1", "Dato_4",
                                             "obFot1", "obScn1", "Dato_5", "Dato_6"}));
  // The arrows move within the pair and choose.
  child(centro, "obSec1")->setFocus();
  QTest::keyClick(focused(), Qt::Key_Right);
  EXPECT_EQ(focusName(), "obSec2");
  EXPECT_TRUE(child<QRadioButton>(centro, "obSec2")->isChecked());
  // The staff form opens on the first surname, and Tab goes down the boxes as they read.
  child<QTabWidget>(centro, "Accion1")->setCurrentIndex(0);
  yes();  // the answer changed by the arrow is left unstored
  click("FrmCPromo", "Boton_4");
  QWidget* persona = waitFor("frmCPromo1");
  ASSERT_NE(persona, nullptr);
  programa_->ventana().activateWindow();  // back from the question
  // Activating the window takes effect through events, so the focus is waited for before it is
  // read.
  runUntil([] { return QApplication::focusWidget() != nullptr; });
  EXPECT_EQ(focusName(), "Dato_0");
  stops.clear();
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    stops.push_back(focusName());
  }
  // The pair's stop is its chosen option.
  const std::string chosen =
      child<QRadioButton>(persona, "obTipoCont2")->isChecked() ? "obTipoCont2" : "obTipoCont1";
  // The names follow the places on the form and not their numbers: the second surname, Dato_3,
  // stands next to the first, Dato_0, ahead of the name in Dato_1.
  EXPECT_EQ(stops, (std::vector<std::string>{"Dato_3", "Dato_1", chosen, "Dato_2"}));
  // Enter on the focused Salir leaves, as Space would.
  child(persona, "Boton_1")->setFocus();
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_NE(waitFor("FrmCPromo"), nullptr);
  // The centre still has the answer changed by the arrow, so leaving it brings up a question
  // again.
  yes();
  click("FrmCPromo", "Boton_1");
  settle();
  // Page 1/6 opens in its first box, not on Siguiente.
  selectEntity();
  click("FrmEntid", "Boton_1");
  ASSERT_TRUE(clickRowWith(waitFor("FrmProy"), "GridPro", QStringLiteral("SOLDADURA")));
  click("FrmProy", "Boton_1");
  ASSERT_NE(waitFor("frmPN1"), nullptr);
  EXPECT_EQ(focusName(), "Dato_0");
  settle();
  for (const std::string& f : modals_.failures()) ADD_FAILURE() << f;
}

// A double click on an expense's Grabar stores it once and the list comes up untouched: the
// second click, queued while the store ran, does not reach the list's Borrar in its place.
TEST_F(Layout, ADoubleClickIsOneClick) {
  makeData();
  ASSERT_FALSE(HasFatalFailure());
  selectEntity();
  click("FrmEntid", "Boton_1");
  ASSERT_TRUE(clickRowWith(waitFor("FrmProy"), "GridPro", QStringLiteral("SOLDADURA")));
  click("FrmProy", "Boton_1");
  // Goes forward through the first four pages with the values already stored, up to FrmPNILI5.
  for (const char* step : {"frmPN1", "FrmPNILI2", "FrmPNILI3", "FrmPNILI4"}) click(step, "Boton_0");
  click("FrmPNILI5", "Boton_3");
  click("FrmPNILI51", "Boton_4");
  QWidget* gasto = waitFor("FrmPNILI53");
  ASSERT_NE(gasto, nullptr);
  auto* grabar = child<QWidget>(gasto, "Boton_0");
  // The events are posted to the window and not to the button. Qt then looks for the widget under
  // the point when each event is delivered, which is how a late click could land on the page that
  // replaced this one.
  QWindow* window = programa_->ventana().windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = grabar->mapTo(&programa_->ventana(), grabar->rect().center());
  // As the window system queues them: press, release, press, double click, release.
  const QEvent::Type kinds[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease};
  for (QEvent::Type kind : kinds) {
    const bool down = kind != QEvent::MouseButtonRelease;
    // All five are in the queue before the first is handled, so the second click is already
    // waiting while the first one stores. Sending them one at a time would lose that overlap.
    // postEvent() takes ownership of each event.
    QCoreApplication::postEvent(
        window, new QMouseEvent(kind, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                                down ? Qt::LeftButton : Qt::NoButton, {}));
  }
  QWidget* list = waitFor("FrmPNILI51");
  ASSERT_NE(list, nullptr);
  // Gives the second click time to do its harm before the list is looked at; without this pause
  // the test could pass too early.
  runUntil([] { return false; }, 20);
  EXPECT_EQ(named("FrmPNILI51"), list) << "the list stays";
  // The one row is the expense made by makeData(), opened and stored again: 0 would mean it was
  // deleted, 2 that it was stored as another.
  EXPECT_EQ(child<ke::ui::ListGrid>(list, "GridGA")->rowCount(), 1) << "nothing was deleted";
  EXPECT_TRUE(modals_.failures().empty()) << modals_.failures().front();
}
// A double click on the export dialog's Imprimir prints the application once, as a click does.
TEST_F(Layout, ADoubleClickOnImprimirPrintsOnce) {
  makeData();
  ASSERT_FALSE(HasFatalFailure());
  selectEntity();
  // Counts the .pdf files directly inside tmp_, without entering the data folder. Each comparison
  // adds 1 or 0.
  const auto pdfs = [this] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.path().toStdString()))
      n += e.path().extension() == ".pdf";
    return n;
  };
  // Both start at -1, so if the dialog never shows, click is not above 0 and the test fails,
  // instead of passing on two equal zeros.
  int click = -1, doubleClick = -1;
  whenModal("FrmExpor", [&](QWidget* d) {
    auto* imprimir = child<QAbstractButton>(d, "Boton_2");
    imprimir->setEnabled(true);  // as after an export
    // The single click is measured first and serves as the yardstick: if it writes one file, the
    // double click must add one as well, whatever was in the folder before.
    int before = pdfs();
    imprimir->click();
    click = pdfs() - before;
    QWindow* window = d->windowHandle();
    const QPoint at = imprimir->mapTo(d, imprimir->rect().center());
    // As the window system queues them: press, release, press, double click, release.
    const QEvent::Type kinds[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease};
    before = pdfs();
    for (QEvent::Type kind : kinds) {
      const bool down = kind != QEvent::MouseButtonRelease;
      QCoreApplication::postEvent(
          window, new QMouseEvent(kind, QPointF(at), QPointF(window->mapToGlobal(at)),
                                  Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {}));
    }
    // The posted events are still in the queue, so they must run here, while the dialog is open.
    // Closing it first would leave them without their target.
    runUntil([] { return false; }, 40);
    doubleClick = pdfs() - before;
    qobject_cast<QDialog*>(d)->reject();
  });
  toolbar("EXPORTA");
  settle();
  EXPECT_GT(click, 0);
  EXPECT_EQ(doubleClick, click) << "a double click printed the application more than once";
  EXPECT_TRUE(modals_.failures().empty()) << modals_.failures().front();
}

// The fixture makes a new folder and program for each test, so the language chosen here starts
// from the same data as the Spanish run.
TEST_F(Layout, EveryViewInBasque) { run(true); }

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable when the application object is built, so it is set before that. A value
  // given from outside is kept, which lets the walk be watched on a real screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // One application serves all the tests, while each fixture creates and ends its own
  // ke::Programa. It has to live until RUN_ALL_TESTS() returns, as widgets need it.
  ke::shell::KeApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
