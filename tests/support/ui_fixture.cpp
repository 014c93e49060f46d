/*
 * Sets up and clears away what a page or dialog test needs: a recording host, a scripted message
 * box, a data folder and a check for windows left behind. SetUp notes the top-level windows
 * already there, then fills the ModVar globals that the database helpers and the language text
 * read later. TearDown undoes this in a fixed order: host, pages, leftover windows, registry,
 * message box. The free functions at the end read a grid as text and click on it for the tests.
 */
#include "tests/support/ui_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_registry.h"
#include "library/cls_il.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/widgets/list_grid.h"
#include "tests/support/temp_dir.h"

namespace shell_ui_test {

RecordingHost::~RecordingHost() {
  for (ke::shell::PaginaMDI* page : shown) delete page;
}

void RecordingHost::showMdiPage(ke::shell::PaginaMDI* page) {
  shown.push_back(page);
  page->show();
}

void RecordingHost::unloadPage(QWidget* page) {
  unloaded.push_back(page);
  if (page) page->hide();
}

void UiTest::SetUp() {
  ShellTest::SetUp();
  // These windows are exempt from the check in closeLeftWindows. QPointer goes null when a window
  // dies, so a later window created at the same address is not mistaken for an old one.
  windowsBefore_.clear();
  for (QWidget* w : QApplication::topLevelWidgets()) windowsBefore_.emplace_back(w);
  ke::shell::objectFactory().makeClsIL = [] { return std::make_unique<KEIL05LIB::ClsIL>(); };
  ke::shell::clearPageRegistry();
  host_ = std::make_unique<RecordingHost>();
  previousHost_ = ke::shell::setHost(host_.get());
  auto mensaje = std::make_unique<ScriptedMensaje>(1);
  // The raw pointer is taken before ownership moves to ModVar::goMensaje; messages() reads through
  // it, so it is valid only while that object stays in place.
  mensaje_ = mensaje.get();
  ModVar::goMensaje = std::move(mensaje);
  ModVar::giIdioma = 1;
  ModVar::gsLetraIdioma = "C";
  ModVar::gsUbica = dir_.path();
  ModVar::gsBaseIL = "IL05.MDB";
  ModVar::gsBaseAX = "AUX05.MDB";
  ModVar::gsBasSys = "KEIL05.MDW";
  ModVar::gsContrasena = kPassword;
  shell_test::writeBytes(dir_.file("KEIL05.MDW"), "workgroup");
}

// The previous host goes back before this one is destroyed, so the shell never points at a dead
// host. Its pages must be deleted before the window check, or each page shown would count as left
// behind.
void UiTest::TearDown() {
  ke::shell::setHost(previousHost_);
  host_.reset();  // the main window's part: the pages it was given go with it
  closeLeftWindows();
  ke::shell::clearPageRegistry();
  mensaje_ = nullptr;
  ShellTest::TearDown();
}

void UiTest::closeLeftWindows() {
  // Pages and dialogs that were unloaded with deleteLater are gone, not left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Windows are gathered first and closed afterwards, because closing or deleting one can destroy
  // another. The QPointers then read null, and deleting null does nothing.
  std::vector<QPointer<QWidget>> left;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const bool before = std::any_of(windowsBefore_.begin(), windowsBefore_.end(),
                                    [w](const QPointer<QWidget>& b) { return b == w; });
    // Qt's own pop-ups and tips are not the test's windows.
    if (before || w->inherits("QTipLabel") || w->windowType() == Qt::Popup) continue;
    ADD_FAILURE() << "window left " << (w->isVisible() ? "open" : "alive but hidden") << ": "
                  << w->metaObject()->className() << " \"" << w->objectName().toStdString() << "\"";
    left.emplace_back(w);
  }
  for (const QPointer<QWidget>& w : left) {
    if (w) w->close();
  }
  for (const QPointer<QWidget>& w : left) delete w.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UiTest::makeDatabases(const std::string& applicationRows, const std::string& auxiliaryRows) {
  const std::string schema = KE_SCHEMA_DIR;
  const std::pair<std::string, std::string> databases[] = {
      {dir_.file(ModVar::gsBaseIL),
       shell_test::readBytes(schema + "/application.sql") + applicationRows},
      {dir_.file(ModVar::gsBaseAX),
       shell_test::readBytes(schema + "/auxiliary.sql") + auxiliaryRows},
  };
  // Each file is made without a password, so the first connection opens it without one and then
  // sets kPassword. Rows are added by the same script, after the schema's tables exist.
  for (const auto& [path, sql] : databases) {
    ke::test::makeDatabase(path, sql);
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(path));
    c.open();
    ke::ado::setDatabasePassword(c, kPassword);
    c.close();
  }
}

std::string UiTest::db() const { return dir_.file(ModVar::gsBaseIL); }

void UiTest::sql(const std::string& statements) const { shell_test::runSql(db(), statements); }

std::string UiTest::query(const std::string& select) const {
  return shell_test::queryText(db(), select);
}

std::string UiTest::text(int n) { return ModIdioma::Texto(n); }

std::vector<std::string> UiTest::shownTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages()) texts.push_back(m.text);
  return texts;
}

void UiTest::useClsIL() { ASSERT_TRUE(ke::shell::createClsIL()); }

void UiTest::recordPages(std::initializer_list<ke::shell::PageName> names) {
  for (ke::shell::PageName name : names) {
    // The stored function holds `this`, so it must not outlive the fixture; TearDown clears the
    // registry for that reason.
    ke::shell::registerPage(name, [this, n = name.str()] { pagesAsked_.push_back(n); });
  }
}

std::vector<QWidget*> UiTest::openWindows() {
  std::vector<QWidget*> open;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) open.push_back(w);
  }
  return open;
}

// Number and letter change together: SetUp leaves 1 and "C", this sets 2 and "E".
void UiTest::useBasque() {
  ModVar::giIdioma = 2;
  ModVar::gsLetraIdioma = "E";
}

// Grid rows count from 1 and model rows from 0, so a group header at grid row 3 is read from model
// row 2. An empty value keeps its place: "a", "" and "c" give "a||c".
std::vector<std::string> gridRows(const ke::ui::ListGrid& grid, int columns) {
  std::vector<std::string> rows;
  for (int r = 1; r <= grid.rowCount(); ++r) {
    if (grid.isGroupRow(r)) {
      const QModelIndex index = grid.view()->model()->index(r - 1, 0);
      rows.push_back("== " + index.data().toString().trimmed().toStdString());
      continue;
    }
    std::string row;
    for (int c = 1; c <= columns; ++c) {
      if (c > 1) row += "|";
      row += grid.valueAt(r, c).toString().toStdString();
    }
    rows.push_back(row);
  }
  return rows;
}

void doubleClickRow(ke::ui::ListGrid& grid, int row) {
  QTableView* view = grid.view();
  // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to the
  // view itself.
  const QRect rect = view->visualRect(view->model()->index(row - 1, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace shell_ui_test
