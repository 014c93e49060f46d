// Every number a contracting page shows has its text in Spanish and in Basque.
#include <gtest/gtest.h>

#include "app/contracting/contract_texts.h"
#include "app/contracting/frm_pn2.h"
#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "tests/support/text_check.h"

namespace {

using namespace ke::contracting;

// Each form lists its own text numbers in a static textos(), so no page or database is needed
// here. The numbers in texts::kUsados are checked as a list of their own. A new contracting form
// needs its own line.
TEST(ContractingTexts, EveryFormsNumbersExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(texts::kUsados);
  ke::test::expectTextsInBothLanguages(FrmPN2::textos());
  ke::test::expectTextsInBothLanguages(FrmPN21::textos());
  ke::test::expectTextsInBothLanguages(FrmPN22::textos());
  ke::test::expectTextsInBothLanguages(FrmPN23::textos());
  ke::test::expectTextsInBothLanguages(FrmPN31::textos());
}

}  // namespace
