// The application as a user goes through it, in Spanish and in Basque: a data folder made by
// the admin tool, the program started on it, and every step taken through the program's own
// windows and buttons.

#include <gtest/gtest.h>
#include <zip.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/contracting/frm_pn2.h"
#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "app/entity/frm_cpromo.h"
#include "app/entity/frm_cpromo1.h"
#include "app/entity/frm_sel_cu.h"
#include "app/export/frm_expor.h"
#include "app/export/frm_ti_env.h"
#include "app/program.h"
#include "app/projects/frm_pn1.h"
#include "app/projects/frm_pnili2.h"
#include "app/projects/frm_pnili3.h"
#include "app/projects/frm_pnili4.h"
#include "app/projects/frm_pnili41.h"
#include "app/projects/frm_pnili5.h"
#include "app/projects/frm_pnili51.h"
#include "app/projects/frm_pnili53.h"
#include "app/projects/frm_pnili6.h"
#include "app/projects/frm_pnili61.h"
#include "app/projects/frm_proy.h"
#include "app/projects/insertion_page.h"
#include "app/shell/frm_bu_fic.h"
#include "app/shell/frm_entid.h"
#include "app/shell/frm_idioma.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/qt_application.h"
#include "platform/widgets/list_grid.h"
#include "resources/strings/string_table.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::runUntil;
using e2e::visible;
const auto findVisible_ = e2e::findVisible;

// The leading space is part of the stored value, and the queries below compare it exactly.
const std::string kNif = " 20345674";  // the entity of the demo's general-data file

// Runs the whole program in this process against a fresh data folder. run() calls the steps in a
// fixed order, and each step relies on what the earlier ones stored: the import brings the entity
// that selectEntity() clicks, and the export packs both projects. A step starts on the main screen
// and leads back to it. Windows that open modally are answered by modals_, ordinary pages are
// awaited with waitFor(), and language findings gather in mixed_ until the end.
class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is made by the member's constructor, so its validity can only be checked here.
    ASSERT_TRUE(tmp_.isValid());
    // KEIL05_E2E_KEEP keeps the data folder, the package and the PDFs of a run to look at.
    tmp_.setAutoRemove(qEnvironmentVariableIsEmpty("KEIL05_E2E_KEEP"));
    folder_ = tmp_.path().toStdString() + "/datos/";
    pdfDir_ = tmp_.path().toStdString() + "/pdf/";
    std::filesystem::create_directories(pdfDir_);
    // A new data folder, as an installer makes it.
    std::string why;
    ini_ = e2e::makeDemoFolder(KE_ADMIN_TOOL, folder_, &why);
    ASSERT_FALSE(ini_.empty()) << why;
    ASSERT_TRUE(std::filesystem::exists(ini_)) << ini_;
    // The environment is set before startProgram() creates the program. The PDF folder lets
    // checkPackageAndPrint() read the printed forms as files.
    qputenv("KEIL05LIB_PATH", KE_LIBRARY_FILE);
    qputenv("KEENVIO_PATH", KE_ENVIO_FILE);
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(pdfDir_));
    // A value left in the shell is removed, so the run depends on the file passed with --ini.
    qunsetenv("KEIL05_INI");
  }

  std::string db() const { return folder_ + "IL05.MDB"; }
  std::string q(const std::string& sql) const { return e2e::query(db(), sql); }

  // The screen a user sees now: the language check (in Basque) of every visible window.
  void look(const char* where) {
    // KEIL05_SCREENSHOTS names a folder for a picture of the main window at every step.
    if (const QByteArray dir = qgetenv("KEIL05_SCREENSHOTS"); !dir.isEmpty() && programa_) {
      QString name = QString::fromLatin1(where);
      // "insertion project, page 1" becomes insertion-project-page-1, and the Spanish picture is
      // es-insertion-project-page-1.png.
      name.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
      programa_->ventana().grab().save(
          QStringLiteral("%1/%2-%3.png")
              .arg(QString::fromLocal8Bit(dir),
                   basque_ ? QStringLiteral("eu") : QStringLiteral("es"), name));
    }
    // Only the Basque run can tell a wrong language, since the check looks for Spanish texts.
    if (!basque_) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (const std::string& t : e2e::spanishTexts(top))
        mixed_.insert(std::string(where) + ": " + t);
    }
  }

  // Waits until a page of type T is visible, checks its language and returns it. After a failure
  // it returns null, so callers need their own ASSERT. The condition is tested before the first
  // turn, so a page of that type that is already up is returned at once. The pointer is not owned
  // and should be fetched again after moving to another page.
  template <class T>
  T* waitFor(const char* where) {
    T* page = nullptr;
    const bool shown = runUntil([&] { return (page = visible<T>()) != nullptr; });
    EXPECT_TRUE(shown) << where;
    if (page) {
      // The condition never holds, so this simply runs three turns.
      runUntil([] { return false; }, 3);  // painted
      look(where);
    }
    return page;
  }

  void clickToolbar(const char* key) {
    QAction* a = programa_->ventana().barraButton(QString::fromLatin1(key));
    ASSERT_NE(a, nullptr) << key;
    // The button that shows the action is clicked, not the action triggered, so the step needs
    // what a user needs: a button that is on the toolbar and enabled.
    auto* b = qobject_cast<QAbstractButton*>(programa_->ventana().barra()->widgetForAction(a));
    ASSERT_NE(b, nullptr) << key;
    ASSERT_TRUE(b->isEnabled()) << key;
    b->click();
  }

  // A single click on the row of a list whose shown texts contain `text`; false if none.
  static bool clickRowWith(ke::ui::ListGrid& grid, const QString& text) {
    QTableView* view = grid.view();
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        if (!m->index(r, c).data().toString().contains(text)) continue;
        // Scrolled into view first, because the click goes to a position in the viewport and a row
        // outside it could not be hit.
        view->scrollTo(m->index(r, c));
        const QRect rect = view->visualRect(m->index(r, c));
        // Mouse positions of a table view count from its viewport, so the event is sent there and
        // not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        return true;
      }
    }
    return false;
  }

  static void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    // With the old content selected, the first key replaces it. Typing key by key also passes
    // through the box's validator and signals, which setText() would partly bypass.
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  void startProgram() {
    args_ = {"KEIL05", "--ini", ini_};
    // Three arguments and a closing null, as main() receives them. Both vectors are members
    // declared before programa_, so the pointers stay valid while the program lives; args_ must
    // not change after this.
    argv_.assign(4, nullptr);
    for (std::size_t i = 0; i < 3; ++i) argv_[i] = args_[i].data();
    programa_ = std::make_unique<ke::Programa>(3, argv_.data());
    ASSERT_TRUE(programa_->arranca());
    // Modal windows are checked here as they are answered, since they may be gone before the next
    // look().
    modals_.onEachWindow = [this](QWidget* w) {
      if (!basque_) return;
      for (const std::string& t : e2e::spanishTexts(w)) mixed_.insert("modal: " + t);
    };
  }

  // The language dialog itself is still in the language the user is leaving.
  void chooseBasque() {
    // Queued before the click, because a modal dialog may run its own event loop inside the click.
    modals_.expect("FrmIdioma", [](QWidget* w) {
      auto* d = qobject_cast<ke::shell::FrmIdioma*>(w);
      if (!d) return false;
      d->Idioma[1]->click();
      d->Boton[0]->click();
      return true;
    });
    clickToolbar("IDIOMA");
    ASSERT_TRUE(runUntil([&] { return modals_.idle(); }));
    // Set only once the dialog is answered, so the dialog itself is not checked for Basque. From
    // here on text() and the button captions are Basque too.
    basque_ = true;
  }

  // The import from the toolbar: the file chooser opens in the import folder, the user picks
  // the general-data file; then the account dialog, where the first account is chosen.
  void importEntity() {
    modals_.expect("FrmBuFic", [](QWidget* w) {
      auto* d = qobject_cast<ke::shell::FrmBuFic*>(w);
      if (!d) return false;
      const QList<QListWidgetItem*> items =
          d->FICHEROS->findItems(QStringLiteral("RV05DEMO.MDB"), Qt::MatchFixedString);
      // Returning false asks again on a later turn, which gives the list time to fill before it
      // counts as a mismatch.
      if (items.isEmpty()) return false;
      d->FICHEROS->setCurrentItem(items.front());
      d->Boton[0]->click();
      return true;
    });
    modals_.expect("FrmSelCu", [](QWidget* w) {
      auto* d = qobject_cast<ke::entity::FrmSelCu*>(w);
      // The demo file has two accounts for this entity; until both rows are listed, the dialog
      // counts as not ready.
      if (!d || d->GridCuba->rowCount() != 2) return false;
      d->GridCuba->setRow(1);
      d->Boton[0]->click();
      d->Boton[1]->click();
      return true;
    });
    clickToolbar("IMPORTA");
    // Both are needed: the queue can be empty while the main screen is not back yet.
    ASSERT_TRUE(runUntil([&] { return modals_.idle() && visible<ke::shell::FrmEntid>(); }));
    look("main screen after the import");
  }

  void selectEntity() {
    auto* entid = waitFor<ke::shell::FrmEntid>("main screen");
    ASSERT_NE(entid, nullptr);
    // Found by part of the name, so the entity's position in the list does not matter.
    ASSERT_TRUE(clickRowWith(*entid->Entidades, QStringLiteral("OINARRI")));
    ASSERT_TRUE(runUntil([] { return true; }, 3));
  }

  // The promoter centre: two staff members, then the premises, stored complete.
  void promoterCentre() {
    selectEntity();
    visible<ke::shell::FrmEntid>()->Boton[3]->click();
    for (const char* surname : {"ARTEAGA", "GOIKOETXEA"}) {
      // Saving a staff member leads back to the centre's page, so each pass starts by waiting for
      // it again.
      auto* centro = waitFor<ke::entity::FrmCPromo>("promoter centre");
      ASSERT_NE(centro, nullptr);
      centro->Boton[5]->click();  // Nuevo
      auto* persona = waitFor<ke::entity::frmCPromo1>("staff member");
      ASSERT_NE(persona, nullptr);
      type(persona->Dato[0], QString::fromLatin1(surname));
      type(persona->Dato[1], QStringLiteral("MIREN"));
      persona->obTipoCont2->click();
      persona->Boton[0]->click();  // Grabar
    }
    auto* centro = waitFor<ke::entity::FrmCPromo>("promoter centre with its staff");
    ASSERT_NE(centro, nullptr);
    EXPECT_EQ(centro->GridCO->rowCount(), 2);
    QTabBar* tabs = centro->Accion1->tabBar();
    // The tab is clicked at its centre as a user would, and the index checked afterwards, so the
    // fields typed into next are the visible ones.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(centro->Accion1->currentIndex(), 1);
    look("promoter centre, premises");
    const char* premises[] = {"240", "4", "2", "60", "944000101", "3", "12"};
    // The seven values go into Dato[0] to Dato[6] in this order.
    for (int i = 0; i < 7; ++i) type(centro->Dato[i], QString::fromLatin1(premises[i]));
    for (QRadioButton* yes : {centro->obSec1, centro->obAseo1, centro->obFot1, centro->obScn1})
      yes->click();
    centro->Boton[2]->click();  // Grabar
    ASSERT_NE(waitFor<ke::shell::FrmEntid>("main screen after the centre"), nullptr);
  }

  // Texts in the language of the scenario.
  std::string text(int n) const {
    // Expected messages come from the program's own string table, so this text follows the
    // language without a second copy here.
    return ke::res::textFor(basque_ ? ke::res::kBasque : ke::res::kSpanish, n);
  }
  QString acknowledge() const {
    return basque_ ? QStringLiteral("Ados") : QStringLiteral("Aceptar");
  }
  QString yes() const { return basque_ ? QStringLiteral("Bai") : QStringLiteral("Sí"); }
  void expectMessage(int n) {
    // The text and caption are fixed when the message is queued, not when it appears, so this must
    // be called after the language is chosen.
    modals_.expectMessage(QString::fromStdString(text(n)), acknowledge());
  }

  // One contract to date through the editor's two pages.
  void contractToDate(const char* dni, const char* letter, const char* surname) {
    // Starts on the list of contracts, and storing the contract leads back to it, so the method
    // can be called several times in a row.
    auto* list = waitFor<ke::contracting::FrmPN2>("contracts to date");
    ASSERT_NE(list, nullptr);
    list->Boton[5]->click();  // Nuevo
    auto* p = waitFor<ke::contracting::FrmPN21>("contract, person");
    ASSERT_NE(p, nullptr);
    type(p->QXKE_DNI, QString::fromLatin1(dni));
    type(p->QXKE_DNILTR, QString::fromLatin1(letter));
    type(p->QXKE_NOMBRE, QStringLiteral("ANE"));
    type(p->QXKE_APELLIDO1, QString::fromLatin1(surname));
    type(p->QXKE_APELLIDO2, QStringLiteral("BEHEKOA"));
    type(p->QXKE_FECNAC, QStringLiteral("03/04/1980"));
    type(p->QXKE_TIEMDES, QStringLiteral("14"));
    p->OpM->click();
    type(p->QXKE_DOMICILIO, QStringLiteral("KALE NAGUSIA 1"));
    type(p->QXKE_CP, QStringLiteral("48901"));
    type(p->QXKE_MUNICIPIO, QStringLiteral("48901"));
    type(p->QXKE_PARENTESCO, QStringLiteral("NINGUNO"));
    p->Boton[0]->click();  // Siguiente
    auto* c = waitFor<ke::contracting::FrmPN22>("contract, contract");
    ASSERT_NE(c, nullptr);
    type(c->QXKE_TIPCON, QStringLiteral("100"));
    type(c->QXKE_FECINI, QStringLiteral("01/10/2004"));
    type(c->QXKE_FECFIN, QStringLiteral("30/09/2005"));
    type(c->QXKE_CENTRO_DOMICILIO, QStringLiteral("POLIGONO ERROTA 14"));
    type(c->QXKE_CENTRO_CP, QStringLiteral("48901"));
    type(c->QXKE_CENTRO_MUNICIPIO, QStringLiteral("48901"));
    type(c->QXKE_PUESTO, QStringLiteral("SOLDADORA"));
    type(c->QXKE_TITACA, QStringLiteral("04"));
    type(c->QXKE_TITESP, QStringLiteral("METAL"));
    type(c->QXKE_OCUPACION, QStringLiteral("711"));
    type(c->QXKE_GRUCOT, QStringLiteral("05"));
    // Typed with a decimal comma. 15000,00 and 4500,50 make 19500.5, the pay that run() later
    // expects in QXKE_RETRIBUCION.
    type(c->QXKE_SALARIO, QStringLiteral("15000,00"));
    type(c->QXKE_COSTSS, QStringLiteral("4500,50"));
    look("contract, contract, filled");
    // Does not wait for the list to return; the next call or the caller does that.
    c->Boton[0]->click();  // Aceptar
  }

  static void typeLines(QPlainTextEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  // A cell of the statistics through its row button and the cell editor: `n` persons in the
  // first band of the employment time, of the collective and of the level.
  void statisticsCell(int button, const char* n) {
    auto* p4 = waitFor<ke::projects::FrmPNILI4>("insertion project, page 4");
    ASSERT_NE(p4, nullptr);
    p4->BotonFila[button]->click();
    auto* cell = waitFor<ke::projects::FrmPNILI41>("statistics cell");
    ASSERT_NE(cell, nullptr);
    // The same number goes into the first box of each of the three groups, so each group counts
    // the same persons. With "6" the stored row later reads 666.
    for (int box : {0, 5, 8}) type(cell->Cuenta[box], QString::fromLatin1(n));
    cell->Boton[0]->click();  // Aceptar
  }

  // One expense of a kind through the kind's list and the expense detail.
  void expense(int kind, const char* what, const char* amount) {
    auto* p5 = waitFor<ke::projects::FrmPNILI5>("insertion project, page 5");
    ASSERT_NE(p5, nullptr);
    p5->BotonLista[kind]->click();
    auto* list = waitFor<ke::projects::FrmPNILI51>("expense list");
    ASSERT_NE(list, nullptr);
    list->Boton[5]->click();  // Nuevo
    auto* detail = waitFor<ke::projects::FrmPNILI53>("expense");
    ASSERT_NE(detail, nullptr);
    type(detail->QXKE_CONCEPTO, QString::fromLatin1(what));
    type(detail->QXKE_IMPORTE, QString::fromLatin1(amount));
    // The same amount goes into both fields, so run() expects them equal, as in
    // MONITOR|8000.0|8000.0.
    type(detail->QXKE_IMPIMP, QString::fromLatin1(amount));
    look("expense, filled");
    detail->Boton[0]->click();  // Aceptar
    list = waitFor<ke::projects::FrmPNILI51>("expense list with the expense");
    ASSERT_NE(list, nullptr);
    // Exactly one row, so this helper works once for each kind of expense in a project.
    EXPECT_EQ(list->GridGA->rowCount(), 1) << kind;
    list->Boton[2]->click();  // Anterior
  }

  // A complete insertion project entered page by page, then checked and stored.
  void insertionProject() {
    selectEntity();
    visible<ke::shell::FrmEntid>()->Boton[1]->click();
    auto* proy = waitFor<ke::projects::FrmProy>("insertion projects");
    ASSERT_NE(proy, nullptr);
    proy->Boton[0]->click();  // Nuevo
    auto* p1 = waitFor<ke::projects::frmPN1>("insertion project, page 1");
    ASSERT_NE(p1, nullptr);
    // Dato holds different kinds of box under one base type. The casts must follow the page: index
    // 1 is a multi-line box, the others used here are single lines.
    type(static_cast<QLineEdit*>(p1->Dato[0]), QStringLiteral("TALLER DE SOLDADURA"));
    typeLines(static_cast<QPlainTextEdit*>(p1->Dato[1]), QStringLiteral("OBJETIVOS"));
    type(static_cast<QLineEdit*>(p1->Dato[2]), QStringLiteral("METAL"));
    type(static_cast<QLineEdit*>(p1->Dato[3]), QStringLiteral("ANE ETXEBERRIA"));
    type(static_cast<QLineEdit*>(p1->Dato[4]), QStringLiteral("944000000"));
    look("insertion project, page 1, filled");
    p1->Boton[0]->click();  // Siguiente

    auto* p2 = waitFor<ke::projects::FrmPNILI2>("insertion project, page 2");
    ASSERT_NE(p2, nullptr);
    typeLines(p2->QXKE_PROSPECCION, QStringLiteral("VISITAS A EMPRESAS"));
    type(p2->QXKE_FINI, QStringLiteral("01/03/2005"));
    type(p2->QXKE_FFIN, QStringLiteral("30/06/2005"));
    type(p2->QXKE_HORAS, QStringLiteral("40"));
    type(p2->QXKE_NUMPERSPART, QStringLiteral("10"));
    look("insertion project, page 2, filled");
    p2->Boton[0]->click();

    auto* p3 = waitFor<ke::projects::FrmPNILI3>("insertion project, page 3");
    ASSERT_NE(p3, nullptr);
    type(p3->QXKE_FINI, QStringLiteral("01/09/2005"));
    type(p3->QXKE_FFIN, QStringLiteral("30/04/2006"));
    // The later check of TBQXILPR expects these 300 hours in QXKE_HORAS, not the 40 typed on page
    // 2.
    type(p3->QXKE_HORAS, QStringLiteral("300"));
    typeLines(p3->QXKE_DESCFORM, QStringLiteral("SOLDADURA"));
    look("insertion project, page 3, filled");
    p3->Boton[0]->click();

    auto* p4 = waitFor<ke::projects::FrmPNILI4>("insertion project, page 4");
    ASSERT_NE(p4, nullptr);
    type(p4->QXKE_COLEC, QStringLiteral("1"));
    type(p4->QXKE_NUMINS, QStringLiteral("2"));
    statisticsCell(4, "6");  // women under 25
    // An ASSERT inside a helper only leaves that helper, so the caller has to stop by itself
    // before it uses a page that never came.
    if (HasFatalFailure()) return;
    // Fetched again after the cell editor; the earlier pointer is not relied on once another page
    // has been shown.
    p4 = waitFor<ke::projects::FrmPNILI4>("insertion project, page 4, women");
    ASSERT_NE(p4, nullptr);
    QTabBar* tabs = p4->TabEstadisticas->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(p4->TabEstadisticas->currentIndex(), 1);
    statisticsCell(8 + 8, "4");  // men under 25
    if (HasFatalFailure()) return;
    p4 = waitFor<ke::projects::FrmPNILI4>("insertion project, page 4, men");
    ASSERT_NE(p4, nullptr);
    // 6 women and 4 men make 10 participants, and the 2 typed into QXKE_NUMINS are 20 per cent of
    // them.
    EXPECT_EQ(p4->Total[0].TOTALP[5]->text(), QStringLiteral("10"));
    EXPECT_EQ(p4->QXKE_PORINS->text(), QStringLiteral("20"));
    p4->Boton[0]->click();

    expense(0, "MONITOR", "8000,00");
    if (HasFatalFailure()) return;
    expense(1, "SEGURO", "1000,00");
    if (HasFatalFailure()) return;
    auto* p5 = waitFor<ke::projects::FrmPNILI5>("insertion project, page 5, both expenses");
    ASSERT_NE(p5, nullptr);
    // 8000,00 and 1000,00 add up to 9.000,00, shown with a point for thousands.
    EXPECT_EQ(p5->QXKE_GASTO12->text(), QStringLiteral("9.000,00"));
    p5->Boton[0]->click();

    auto* p6 = waitFor<ke::projects::FrmPNILI6>("insertion project, page 6");
    ASSERT_NE(p6, nullptr);
    p6->Boton[5]->click();  // a new income
    auto* income = waitFor<ke::projects::FrmPNILI61>("income");
    ASSERT_NE(income, nullptr);
    type(income->QXKE_ENTIDAD, QStringLiteral("AYUNTAMIENTO"));
    type(income->QXKE_IMPORTE, QStringLiteral("500,00"));
    income->Boton[0]->click();  // Aceptar
    p6 = waitFor<ke::projects::FrmPNILI6>("insertion project, page 6, with the income");
    ASSERT_NE(p6, nullptr);
    // 500 of the project's own income joins the 500 from the entity on the income page. The field
    // checked next still shows the full expenses of 9.000,00, while the total stored later is 9000
    // - 500 - 500 = 8000.
    type(p6->QXKE_INGPRO, QStringLiteral("500,00"));
    EXPECT_EQ(p6->QXKE_IMPPRE->text(), QStringLiteral("9.000,00"));
    look("insertion project, page 6, filled");
    p6->Boton[0]->click();  // Validar, Grabar y Salir: complete, it is stored checked
    proy = waitFor<ke::projects::FrmProy>("insertion projects with the new one");
    ASSERT_NE(proy, nullptr);
    // The return to the list and its single row show that the project was stored.
    EXPECT_EQ(proy->GridPro->rowCount(), 1);
    proy->Boton[4]->click();  // Pantalla principal
    ASSERT_NE(waitFor<ke::shell::FrmEntid>("main screen after the insertion project"), nullptr);
  }

  // A contracting project: its header, two contracts to date and one later contract.
  void contractingProject() {
    selectEntity();
    visible<ke::shell::FrmEntid>()->Boton[2]->click();
    auto* proy = waitFor<ke::projects::FrmProy>("contracting projects");
    ASSERT_NE(proy, nullptr);
    proy->Boton[0]->click();  // Nuevo
    auto* cab = waitFor<ke::contracting::FrmPN23>("contracting project, header");
    ASSERT_NE(cab, nullptr);
    type(cab->QXKE_NOMPRO, QStringLiteral("CONTRATACION 2004"));
    // Queued before Grabar is clicked, since the message opens as a result of that click.
    expectMessage(5040);     // no contracts yet: stored unchecked
    cab->Boton[2]->click();  // Grabar
    // The header page stays in use after saving, so the message must be gone before its next
    // button is clicked.
    ASSERT_TRUE(runUntil([&] { return modals_.idle(); }));
    cab->Boton[0]->click();  // Siguiente
    // The letters are the control letters of these identity numbers: 12345678 leaves 14 when
    // divided by 23, which gives Z, and 87654321 leaves 10, which gives X.
    contractToDate("12345678", "Z", "GOIKOA");
    contractToDate("87654321", "X", "ARANA");
    auto* list = waitFor<ke::contracting::FrmPN2>("contracts to date, two");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GridCO->rowCount(), 2);
    list->Boton[6]->click();  // the later contract
    auto* later = waitFor<ke::contracting::FrmPN31>("later contract");
    ASSERT_NE(later, nullptr);
    type(later->QXKE_TIPCON, QStringLiteral("100"));
    later->OpM->click();
    type(later->QXKE_COLEC, QStringLiteral("2"));
    type(later->QXKE_CNO, QStringLiteral("711"));
    type(later->QXKE_DURA, QStringLiteral("12"));
    type(later->QXKE_IMPCON, QStringLiteral("9000,50"));
    type(later->QXKE_MUNI, QStringLiteral("48901"));
    later->Boton[0]->click();  // Grabar
    list = waitFor<ke::contracting::FrmPN2>("contracts to date after the later contract");
    ASSERT_NE(list, nullptr);
    list->Boton[1]->click();  // Salir
    proy = waitFor<ke::projects::FrmProy>("contracting projects with the new one");
    ASSERT_NE(proy, nullptr);
    // One row although the database now has two projects: the list shows only those of the
    // contracting line.
    EXPECT_EQ(proy->GridPro->rowCount(), 1);
    proy->Boton[4]->click();  // Pantalla principal
    ASSERT_NE(waitFor<ke::shell::FrmEntid>("main screen after the contracting project"), nullptr);
  }

  // The export from the toolbar to the sending folder; its end prints the application.
  void exportAndPrint() {
    selectEntity();
    // Four windows are queued in the order they are met: the export dialog, the delivery dialog,
    // the completion message, and the export dialog again.
    modals_.expect("FrmExpor", [this](QWidget* w) {
      auto* d = qobject_cast<ke::exporting::FrmExpor*>(w);
      if (!d) return false;
      // Remembered so that the last expectation can recognise this same window and not just one of
      // its type.
      exportDialog_ = d;
      d->Boton[1]->click();  // Exportar
      return true;
    });
    modals_.expect("FrmTiEnv", [this](QWidget* w) {
      auto* d = qobject_cast<ke::exporting::FrmTiEnv*>(w);
      // The sending folder must already be selected when the dialog opens; the test does not
      // select it, so another default shows up as a mismatch.
      if (!d || !d->TipoGen[1]->isChecked()) return false;
      // Read before the click closes the dialog; checkPackageAndPrint() compares it with the place
      // recorded in the database.
      delivery_ = d->Etiqueta[0]->text().toStdString();
      d->Boton[0]->click();  // Aceptar: the sending folder
      return true;
    });
    expectMessage(5026);  // Exportación completada.
    // The printing runs at the end of the export; then the user goes back to the main screen.
    modals_.expect("FrmExpor again", [this](QWidget* w) {
      // The dialog can be offered again because Modals has answered other windows since. Until it
      // is the active modal window, false keeps this expectation waiting.
      if (w != exportDialog_) return false;
      exportDialog_->Boton[0]->click();  // Pantalla principal
      return true;
    });
    clickToolbar("EXPORTA");
    ASSERT_TRUE(runUntil([&] { return modals_.idle() && !visible<ke::exporting::FrmExpor>(); }));
    ASSERT_NE(waitFor<ke::shell::FrmEntid>("main screen after the export"), nullptr);
  }

  // The entries of a zip package by name, with their bytes.
  static std::map<std::string, std::string> unzip(const std::string& path) {
    std::map<std::string, std::string> out;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives an empty map, which the caller's check for two
    // entries reports.
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
      zip_stat_t st;
      zip_stat_index(z, i, 0, &st);
      std::string bytes(st.size, '\0');
      zip_file_t* f = zip_fopen_index(z, i, 0);
      if (f) {
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
      }
      out[st.name] = bytes;
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return out;
  }

  void checkPackageAndPrint() {
    const std::string folder = q("SELECT UBICACION FROM EXPORTA WHERE NIF = '" + kNif + "'");
    const std::string file = q("SELECT FICHERO FROM EXPORTA WHERE NIF = '" + kNif + "'");
    // The dialog, the EXPORTA table and the disk must all name the same package: folder and file
    // joined, with the folder ending in a slash.
    EXPECT_EQ(delivery_, folder + file) << "the delivery dialog showed where it went";
    EXPECT_EQ(folder, folder_ + "ENVIOS/SOCIEDAD COOPERATIVA OINARRI/");
    ASSERT_TRUE(std::filesystem::exists(folder + file)) << folder + file;
    const std::map<std::string, std::string> entries = unzip(folder + file);
    ASSERT_EQ(entries.size(), 2u);
    std::string database, descriptor;
    for (const auto& [name, bytes] : entries) {
      // The package has just a descriptor and a database, so whichever entry does not end in .xml
      // is taken as the database.
      if (name.ends_with(".xml"))
        descriptor = bytes;
      else
        database = bytes;
    }
    const std::smatch none;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(descriptor, m, std::regex("<HASH>([0-9A-Fa-f]{64})</HASH>")))
        << descriptor.substr(0, 400);
    // The 64 hexadecimal digits of the descriptor's hash are looked for again on the printed
    // forms, which ties the paper to this package.
    const std::string seal = m[1];
    EXPECT_NE(descriptor.find("<RAZON_SOCIAL>SOCIEDAD COOPERATIVA OINARRI</RAZON_SOCIAL>"),
              std::string::npos);
    // The packed database holds the entity's projects and contracts.
    const std::string packed = tmp_.path().toStdString() + "/packed.db";
    {
      // SQLite needs a file to open, so the bytes are written out unchanged in binary mode.
      std::FILE* out = std::fopen(packed.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::fwrite(database.data(), 1, database.size(), out);
      std::fclose(out);
    }
    // The inner query sorts before the letters are joined, so the result is "CI" whatever order
    // the projects were stored in.
    EXPECT_EQ(e2e::query(packed,
                         "SELECT group_concat(QXKE_ACCI, '') FROM (SELECT QXKE_ACCI FROM "
                         "TBQXILPR ORDER BY QXKE_ACCI)"),
              expectedLines_);
    EXPECT_EQ(e2e::query(packed,
                         "SELECT QXKE_DENCOR || '|' || QXKE_VALIDADO || '|' || QXKE_TOTAL FROM "
                         "TBQXILPR WHERE QXKE_ACCI = 'I'"),
              "TALLER DE SOLDADURA|1|8000.0");
    // Eight rows although only two cells were filled; run() finds the same eight in the working
    // database.
    EXPECT_EQ(e2e::query(packed, "SELECT COUNT(*) FROM TBQXILCO"), "8");
    EXPECT_EQ(e2e::query(packed, "SELECT COUNT(*) FROM TBQXILGC"), "2");
    EXPECT_EQ(e2e::query(packed, "SELECT COUNT(*) FROM TBQXILIN"), "1");
    EXPECT_EQ(e2e::query(packed, "SELECT COUNT(*) FROM TBQXILDC"), "2");
    EXPECT_EQ(e2e::query(packed, "SELECT COUNT(*) FROM TBQXILCP"), "1");

    // The printed forms: every page numbered out of the total, and the seal on every page.
    std::vector<std::string> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(pdfDir_)) pdfs.push_back(e.path());
    // A directory is listed in no fixed order, while the numbering runs on from one file to the
    // next, so the files must be read by name.
    std::sort(pdfs.begin(), pdfs.end());
    ASSERT_FALSE(pdfs.empty());
    int pages = 0;
    const std::regex form("Impreso (\\d+)");
    const std::regex numbering("Página / Orria\\s+(\\d+)\\s+/\\s+(\\d+)");
    // Each set of forms numbers its pages 1 to N out of N: a form printed alone is a set, and
    // a project's forms (the insertion forms 4 to 7) continue one numbering across the files.
    int page = 0, total = 0;
    std::vector<std::set<int>> sets;  // the forms of each numbering set
    for (const std::string& pdf : pdfs) {
      const std::string text = e2e::pdfText(pdf);
      ASSERT_FALSE(text.empty()) << pdf;
      // Both start at 0, so the first file opens a set. If a set of 5 pages is split into files of
      // 2 and 3, page is 2 after the first file and the set stays open; after the second it is 5
      // and the next file starts a new one.
      if (page == total) {  // the previous set is complete: a new one starts here
        page = 0;
        // Marks the total as not read yet; the first page number found in the set supplies it.
        total = -1;
        sets.emplace_back();
      }
      for (auto it = std::sregex_iterator(text.begin(), text.end(), form);
           it != std::sregex_iterator(); ++it)
        sets.back().insert(std::stoi((*it)[1]));
      for (auto it = std::sregex_iterator(text.begin(), text.end(), numbering);
           it != std::sregex_iterator(); ++it) {
        ++pages;
        // Each number must be one more than the last, so a missing, repeated or misplaced page
        // fails here.
        EXPECT_EQ(std::stoi((*it)[1]), ++page) << pdf;
        if (total < 0) total = std::stoi((*it)[2]);
        EXPECT_EQ(std::stoi((*it)[2]), total) << pdf;
      }
      // A file without any page number would otherwise pass unnoticed, as the loop above would not
      // run.
      EXPECT_GT(page, 0) << pdf;
      // The seal wraps in the footer, and the text extraction then drops its dash.
      EXPECT_TRUE(std::regex_search(text, std::regex("G11\\s*-?\\s*" + seal))) << pdf;
    }
    // The loop tests completeness only when a further file follows, so the last set is checked
    // here.
    EXPECT_EQ(page, total) << "the last set of forms is complete";
    EXPECT_GT(pages, 0);
    // The checked insertion project prints its statistics, expenses and incomes forms, numbered
    // as one set.
    EXPECT_EQ(std::count(sets.begin(), sets.end(), std::set<int>{4, 5, 6, 7}), 1)
        << "the insertion forms 4 to 7, one numbering";
    (void)none;
  }

  // The whole scenario for one language. Screens are driven first and the database is read after
  // each group of steps, so a wrong value is reported close to the step that stored it. Expected
  // numbers belong to the values typed in the step methods and must change with them.
  void run(bool basque) {
    startProgram();
    ASSERT_NE(waitFor<ke::shell::FrmEntid>("main screen at start"), nullptr);
    if (basque) chooseBasque();
    look("main screen");
    importEntity();
    EXPECT_EQ(q("SELECT DAGERAZSOCIAL FROM TBQXDAGE WHERE DAGENIF = '" + kNif + "'"),
              "SOCIEDAD COOPERATIVA OINARRI");
    EXPECT_EQ(q("SELECT QXKECEF || QXKECS || QXKEDIGC || QXKENCB || '|' || QXKENCU FROM TBQXILCB "
                "WHERE QXKENIF = '" +
                kNif + "'"),
              "20950606110000777888|1");
    promoterCentre();
    // Sorted in an inner query, so the joined text follows the staff numbers and shows they were
    // given as 1 and 2.
    EXPECT_EQ(q("SELECT group_concat(QXTRPROIDPERS || QXTRPROAPELLIDO1, ',') FROM "
                "(SELECT * FROM TBQXCPROMPERS WHERE QXTRPRONIF = '" +
                kNif + "' ORDER BY QXTRPROIDPERS)"),
              "1ARTEAGA,2GOIKOETXEA");
    EXPECT_EQ(q("SELECT QXTRPROVAL FROM TBQXCPROM WHERE QXTRPRONIF = '" + kNif + "'"), "1");

    insertionProject();
    // The later steps need this project, so a fatal failure inside it ends the run here.
    if (HasFatalFailure()) return;
    contractingProject();
    if (HasFatalFailure()) return;
    EXPECT_EQ(q("SELECT group_concat(QXKE_ACCI || '|' || QXKE_DENCOR || '|' || QXKE_VALIDADO, ',') "
                "FROM (SELECT * FROM TBQXILPR WHERE QXKE_NIF = '" +
                kNif + "' ORDER BY QXKE_IDPRO)"),
              "I|TALLER DE SOLDADURA|1,C|CONTRATACION 2004|1");
    // The figures typed on the pages: 6 women, 4 men, expenses of 8000 and 1000, two incomes of
    // 500, the remaining total of 8000 and the 300 hours.
    EXPECT_EQ(q("SELECT QXKE_NPAR_M || '/' || QXKE_NPAR_H || '/' || QXKE_GASTO1 || '/' || "
                "QXKE_GASTO2 || '/' || QXKE_INGENT || '/' || QXKE_INGPRO || '/' || QXKE_TOTAL || "
                "'/' || QXKE_HORAS FROM TBQXILPR WHERE QXKE_NIF = '" +
                kNif + "' AND QXKE_ACCI = 'I'"),
              "6/4/8000.0/1000.0/500.0/500.0/8000.0/300");
    // Only rows with a count are joined: 4 in each group for the men and 6 for the women, both in
    // the first age band.
    EXPECT_EQ(q("SELECT COUNT(*) || '|' || group_concat(QXKE_SEXO || QXKE_EDAD || ':' || "
                "QXKE_DESE_6 || QXKE_DISCA || QXKE_EST_I, ',') FROM (SELECT * FROM TBQXILCO "
                "WHERE QXKE_NIF = '" +
                kNif +
                "' AND (QXKE_DESE_6 > 0 OR QXKE_DISCA > 0 OR QXKE_EST_I > 0) "
                "ORDER BY QXKE_SEXO, QXKE_EDAD)"),
              "2|H1:444,M1:666");
    EXPECT_EQ(q("SELECT COUNT(*) FROM TBQXILCO WHERE QXKE_NIF = '" + kNif + "'"), "8");
    EXPECT_EQ(q("SELECT group_concat(QXKE_CONCEPTO || '|' || QXKE_IMPORTE || '|' || QXKE_IMPIMP, "
                "',') FROM (SELECT * FROM TBQXILGC WHERE QXKE_NIF = '" +
                kNif + "' ORDER BY QXKE_TIPO, QXKE_IDGASTO)"),
              "MONITOR|8000.0|8000.0,SEGURO|1000.0|1000.0");
    EXPECT_EQ(q("SELECT COUNT(*) || '|' || MAX(QXKE_ENTIDAD) || '|' || MAX(QXKE_IMPORTE) FROM "
                "TBQXILIN WHERE QXKE_NIF = '" +
                kNif + "'"),
              "1|AYUNTAMIENTO|500.0");
    // Both contracts have the same pay because contractToDate() types the same salary and cost for
    // each person.
    EXPECT_EQ(q("SELECT group_concat(QXKE_IDCON || QXKE_APELLIDO1 || QXKE_VALIDADO || '|' || "
                "QXKE_RETRIBUCION, ',') FROM (SELECT * FROM TBQXILDC WHERE QXKE_NIF = '" +
                kNif + "' ORDER BY QXKE_IDCON)"),
              "1GOIKOA1|19500.5,2ARANA1|19500.5");
    EXPECT_EQ(
        q("SELECT COUNT(*) || '|' || MAX(QXKE_CNO) FROM TBQXILCP WHERE QXKE_NIF = '" + kNif + "'"),
        "1|711");

    exportAndPrint();
    checkPackageAndPrint();

    EXPECT_TRUE(runUntil([&] { return modals_.idle(); }));
    // Modals only records mismatches, because its answers run inside the event loop; they become
    // test failures here.
    for (const std::string& f : modals_.failures()) ADD_FAILURE() << f;
    for (const std::string& m : mixed_) ADD_FAILURE() << "Spanish text on a Basque screen: " << m;
  }

  // Also runs when a step failed, and programa_ is null when the program was never started. The
  // closing turns carry out pending deletions, so no window of this run is found by the next test.
  void TearDown() override {
    if (programa_) programa_->termina();
    programa_.reset();
    runUntil([] { return false; }, 5);
  }

  QTemporaryDir tmp_;
  std::string folder_, pdfDir_, ini_;
  std::vector<std::string> args_;
  // Points into the strings of args_.
  std::vector<char*> argv_;
  bool basque_ = false;
  // Not owned; it is used only when the active window is this very dialog.
  ke::exporting::FrmExpor* exportDialog_ = nullptr;
  std::string delivery_;
  std::string expectedLines_ = "CI";
  // A set, so a text seen on several looks at the same screen is reported once.
  std::set<std::string> mixed_;
  e2e::Modals modals_;
  std::unique_ptr<ke::Programa> programa_;
};

// Each test has its own fixture and therefore its own data folder, so neither language sees the
// other's projects.
TEST_F(Scenario, InSpanish) { run(false); }
TEST_F(Scenario, InBasque) { run(true); }

}  // namespace

int main(int argc, char** argv) {
  // Without a chosen platform the windows are drawn off screen, so no display is needed. It must
  // be set before the application object is created, which reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need an application object, so it is created once here and outlives both tests.
  ke::shell::KeApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
