#pragma once
// The fixture of the contracting page tests: both databases with code rows, legal forms, the
// entity and one contracting project (number 3) of it; the pages around the contracting pages
// (the project list, and those a test does not drive) are doubles in the registry.

#include <string>

#include "library/records/records.h"
#include "tests/support/ui_fixture.h"

namespace contracting_ui_test {

class ContractingUi : public shell_ui_test::UiTest {
 protected:
  void SetUp() override;

  // What the project list leaves before it opens the project page: a new project, or the
  // stored project 3.
  void openNew();
  void openStored();
  // A contract to date of project 3 with its validated flag as SQL ("1", "0", "NULL").
  void addContract(int idcon, const char* dni, const char* validado, double retribucion = 0);
  // A later contract of project 3 (TBQXILCP): its flag as SQL and the rest of its columns as
  // SQL values after QXKE_VALIDADO ("'100', 2, …" for QXKE_TIPCON, QXKE_SEXO, QXKE_COLEC,
  // QXKE_DESC_RIESG, QXKE_CNO, QXKE_DURA, QXKE_MUNI, QXKE_IMPCON), or none.
  void addLater(int idcon, const char* validado, const char* values = nullptr);
  // Gives occupation 731 the group the occupation lookup dialog lists it under.
  void listOccupationInItsGroup();
};

// Answers the lookup dialog that opens next (to be called before the click that opens it): the
// first row that can be chosen, or Cancel.
void answerLookup(bool choose);

}  // namespace contracting_ui_test
