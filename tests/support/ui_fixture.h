#pragma once
// Fixture of the page and dialog tests (UiTest):
// - the module state at its start, Spanish, the scripted message box (messages());
// - a data folder in a scratch directory: makeDatabases() makes the application and auxiliary
//   databases from the schema files, with a password and a workgroup file, so that every read
//   also proves the connection text;
// - the library in-process: the connection helper and, through the factory's maker, ClsIL
//   (useClsIL() puts one in ModVar::goClsIL);
// - a recording page host (host_) in place of the main window, and doubles in the registry
//   (recordPages({paginas::kFrmPN2, …}) makes showPage of those names record their text into
//   pagesAsked_);
// - at the end, no window may be left open: a top-level widget the test made that is still
//   there once the host has closed its pages fails the test with its name, and is closed and
//   deleted so that the next test starts clean (openWindows() lists the visible ones).

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/page_kit.h"
#include "app/shell/scripted_mensaje.h"
#include "tests/shell/fixtures.h"
#include "tests/support/text_check.h"

namespace ke::ui {
class ListGrid;
}

namespace shell_ui_test {

inline constexpr const char* kPassword = "pa;ss'word";

// The main window as a page sees it, recording what the page asks of it. Pages handed to
// showMdiPage are shown and kept (deleted with the host); unloaded pages are hidden.
class RecordingHost : public ke::shell::PageHost {
 public:
  ~RecordingHost() override;
  void Estado_Barra(bool enabled) override { barra.push_back(enabled); }
  void setStatusPanel2(const QString& text) override { panel2.push_back(text); }
  QAction* barraButton(const QString&) const override { return nullptr; }
  void returnToMainScreen() override { ++returns; }
  void showMdiPage(ke::shell::PaginaMDI* page) override;
  void unloadPage(QWidget* page) override;
  QWidget* dialogOwner() const override { return nullptr; }

  std::vector<bool> barra;
  std::vector<QString> panel2;
  int returns = 0;
  std::vector<ke::shell::PaginaMDI*> shown;
  std::vector<QWidget*> unloaded;
};

class UiTest : public shell_test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates both databases in the data folder, with these rows added.
  void makeDatabases(const std::string& applicationRows, const std::string& auxiliaryRows);
  // ModVar::goClsIL becomes an in-process ClsIL through the factory.
  void useClsIL();
  // Registers doubles under these names: showPage(name) records name in pagesAsked_.
  void recordPages(std::initializer_list<ke::shell::PageName> names);

  // The application database of the data folder.
  std::string db() const;
  // Runs statements on the application database.
  void sql(const std::string& statements) const;
  // The first column of the first row of a query on the application database, as text
  // ("NULL" for Null, "" for no row).
  std::string query(const std::string& select) const;
  // Text n of the string table in the language in force.
  static std::string text(int n);

  const std::vector<ScriptedMensaje::Call>& messages() const { return mensaje_->calls(); }
  // The texts of the messages shown so far, in order.
  std::vector<std::string> shownTexts() const;
  void useBasque();
  // The top-level windows still visible.
  static std::vector<QWidget*> openWindows();

  ScriptedMensaje* mensaje_ = nullptr;
  std::unique_ptr<RecordingHost> host_;
  std::vector<std::string> pagesAsked_;

 private:
  // Fails the test for each window it left behind, then closes and deletes it.
  void closeLeftWindows();

  ke::shell::PageHost* previousHost_ = nullptr;
  std::vector<QPointer<QWidget>> windowsBefore_;
};

// The rows of a grid as "value|value|…" (columns 1..n), a group header row as "== caption".
std::vector<std::string> gridRows(const ke::ui::ListGrid& grid, int columns);

// A real double-click on a row of the grid (1-based); the grid must be shown.
void doubleClickRow(ke::ui::ListGrid& grid, int row);

}  // namespace shell_ui_test
