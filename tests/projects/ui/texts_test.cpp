// Every number a project page shows has its text in Spanish and in Basque.
#include <gtest/gtest.h>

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
#include "app/projects/insertion_texts.h"
#include "tests/support/text_check.h"

namespace {

using namespace ke::projects;

// Each call hands one list of text numbers to the shared check. The form lists come from the
// forms' own textos(), so a number added there is covered without a change here, while a new form
// needs its header and its own call.
TEST(ProjectTexts, EveryFormsNumbersExistInBothLanguages) {
  // This list comes from the shared texts and not from a form, so numbers found only here would
  // otherwise go unchecked.
  ke::test::expectTextsInBothLanguages(texts::kUsados);
  ke::test::expectTextsInBothLanguages(frmPN1::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI2::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI3::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI4::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI41::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI5::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI51::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI53::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI6::textos());
  ke::test::expectTextsInBothLanguages(FrmPNILI61::textos());
  ke::test::expectTextsInBothLanguages(FrmProy::textos());
}

}  // namespace
