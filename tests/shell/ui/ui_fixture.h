#pragma once
// Fixture of the dialog tests: the module state at its start with the scripted message box,
// Spanish, and a data folder in a scratch directory whose application and auxiliary
// databases are made from the schema files, carry a password and name a workgroup file, so
// that every list read also proves the connection text.

#include <QString>

#include <string>
#include <vector>

#include "app/shell/scripted_mensaje.h"
#include "tests/shell/fixtures.h"

namespace ke::ui {
class ListGrid;
}

namespace shell_ui_test {

inline constexpr const char* kPassword = "pa;ss'word";

class UiTest : public shell_test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates both databases in the data folder, with these rows added.
  void makeDatabases(const std::string& applicationRows, const std::string& auxiliaryRows);

  const std::vector<ScriptedMensaje::Call>& messages() const { return mensaje_->calls(); }
  void useBasque();

  ScriptedMensaje* mensaje_ = nullptr;
};

// The rows of a grid as "value|value|…" (columns 1..n), a group header row as "== caption".
std::vector<std::string> gridRows(const ke::ui::ListGrid& grid, int columns);

// A real double-click on a row of the grid (1-based); the grid must be shown.
void doubleClickRow(ke::ui::ListGrid& grid, int row);

}  // namespace shell_ui_test
