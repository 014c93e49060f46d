#pragma once
// The fixture of the contracting rules: an application and an auxiliary database in a scratch
// folder, made from the schema, with code rows; the scripted message box; one contracting
// project of a fictional entity as the open project.

#include <memory>
#include <string>

#include "app/shell/scripted_mensaje.h"
#include "library/records/records.h"
#include "tests/shell/fixtures.h"

namespace contracting_test {

class ContractingTest : public shell_test::ShellTest {
 public:
  // SQL on the application database of the scratch folder.
  void sql(const std::string& text);
  std::string query(const std::string& text);
  // Adds a contract to date (TBQXILDC) or a later one (TBQXILCP) of the open project, with
  // its validated flag as SQL text ("1", "0", "NULL").
  void addContract(int idcon, const char* validado, const char* dni = "12345678");
  void addLater(int idcon, const char* validado);

  // A contract to date that passes every soft test.
  static KEIL05LIB::T_clsContratoFecha completeContract();

  ScriptedMensaje& mensaje() { return *mensaje_; }

 protected:
  void SetUp() override;
  void TearDown() override;

  std::string base_;
  std::string auxiliar_;
  ScriptedMensaje* mensaje_ = nullptr;
};

}  // namespace contracting_test
