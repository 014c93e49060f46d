// Every number an export dialog shows, and every text of the export and the printing, has its
// text in Spanish and in Basque.
#include <gtest/gtest.h>

#include "app/export/export_texts.h"
#include "app/export/frm_expor.h"
#include "app/export/frm_ti_env.h"
#include "tests/support/text_check.h"

namespace {

TEST(ExportTexts, EveryFormsNumbersExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(ke::exporting::texts::kUsados);
  ke::test::expectTextsInBothLanguages(ke::exporting::FrmExpor::textos());
  ke::test::expectTextsInBothLanguages(ke::exporting::FrmTiEnv::textos());
}

}  // namespace
