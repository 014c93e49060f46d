/*
 * Ties each page name of the entity module to the class or function that opens it, so that the
 * shell can show these pages by name; the registration must run before a page is requested.
 */
#include "app/entity/pages.h"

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
#include "app/shell/page_kit.h"

namespace ke::entity {

void registerEntityPages() {
  using namespace ke::shell::paginas;
  using ke::shell::registerMdiPage;
  registerMdiPage<FrmDat01>(kFrmDat01);
  registerMdiPage<FrmDat02>(kFrmDat02);
  registerMdiPage<FrmDat03>(kFrmDat03);
  registerMdiPage<FrmDat04>(kFrmDat04);
  registerMdiPage<FrmDat05>(kFrmDat05);
  registerMdiPage<FrmDat06>(kFrmDat06);
  registerMdiPage<FrmDat07>(kFrmDat07);
  registerMdiPage<FrmCPromo>(kFrmCPromo);
  registerMdiPage<frmCPromo1>(kfrmCPromo1);
  // Registered as a function because this one is a modal dialog, not an MDI page.
  ke::shell::registerDialog(kFrmSelCu, showFrmSelCu);
}

}  // namespace ke::entity
