// Every number a shell form shows has its text in Spanish and in Basque.
#include <gtest/gtest.h>

#include "app/shell/frm_bu_cno.h"
#include "app/shell/frm_bu_codigo.h"
#include "app/shell/frm_bu_fic.h"
#include "app/shell/frm_entid.h"
#include "app/shell/frm_bu_mun.h"
#include "app/shell/frm_idioma.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/text_ids.h"
#include "tests/support/text_check.h"

namespace {

// Each form hands over its own list of numbers through textos(), while kComunes belongs to no form
// and has its own line. The lists are named here by hand: a form added to the shell stays
// unchecked until its header and its textos() are added, and a number left out of its form's list
// goes unnoticed.
TEST(ShellTexts, EveryFormsNumbersExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(ke::shell::texts::kComunes);
  ke::test::expectTextsInBothLanguages(ke::shell::MDIIL05Window::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmEntid::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmIdioma::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmUbiFich::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmBuFic::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmBuCodigo::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmBuCNO::textos());
  ke::test::expectTextsInBothLanguages(ke::shell::FrmBuMun::textos());
}

}  // namespace
