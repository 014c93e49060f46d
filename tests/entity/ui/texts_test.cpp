// Every number an entity page shows has its text in Spanish and in Basque.
#include <gtest/gtest.h>

#include "app/entity/data_pages.h"
#include "app/entity/entity_texts.h"
#include "app/entity/frm_cpromo.h"
#include "app/entity/frm_cpromo1.h"
#include "app/entity/frm_dat01.h"
#include "app/entity/frm_dat02.h"
#include "app/entity/frm_dat03.h"
#include "app/entity/frm_dat04.h"
#include "app/entity/frm_dat05.h"
#include "app/entity/frm_dat06.h"
#include "app/entity/frm_dat07.h"
#include "app/entity/frm_sel_cu.h"
#include "tests/support/text_check.h"

namespace {

using namespace ke::entity;

// Each form publishes the text numbers it uses, and the check looks them up in both languages,
// without opening a window or a database. A new entity form is covered only once its textos() is
// added here, and a number is checked only if its form lists it.
TEST(EntityTexts, EveryFormsNumbersExistInBothLanguages) {
  // The first two lists come from no single page: one is the namespace's own kUsados, the other
  // belongs to PaginaDatos.
  ke::test::expectTextsInBothLanguages(texts::kUsados);
  ke::test::expectTextsInBothLanguages(PaginaDatos::textos());
  ke::test::expectTextsInBothLanguages(FrmDat01::textos());
  ke::test::expectTextsInBothLanguages(FrmDat02::textos());
  ke::test::expectTextsInBothLanguages(FrmDat03::textos());
  ke::test::expectTextsInBothLanguages(FrmDat04::textos());
  ke::test::expectTextsInBothLanguages(FrmDat05::textos());
  ke::test::expectTextsInBothLanguages(FrmDat06::textos());
  ke::test::expectTextsInBothLanguages(FrmDat07::textos());
  ke::test::expectTextsInBothLanguages(FrmCPromo::textos());
  ke::test::expectTextsInBothLanguages(frmCPromo1::textos());
  ke::test::expectTextsInBothLanguages(FrmSelCu::textos());
}

}  // namespace
