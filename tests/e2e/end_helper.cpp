// The program as a user leaves it open: started on a data folder (--ini), the first listed
// entity's first project of a line ("I" insertion or "C" contracting, the last argument) opened
// with Modificar from the project list, so that it holds the project's lock. It writes "LOCKED"
// when the project's page is up (and, asked for, a question of the program open over it) and
// then runs until it is told to end.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <string>

#include "app/contracting/frm_pn23.h"
#include "app/program.h"
#include "app/projects/frm_pn1.h"
#include "app/projects/frm_proy.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/frm_entid.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/page_kit.h"
#include "app/shell/qt_application.h"
#include "platform/widgets/list_grid.h"
#include "tests/e2e/driver.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  // "I" or "C"; "I-modal": with a question of the program open when the end is asked for.
  const std::string how = argv[argc - 1];
  const std::string line = how.substr(0, 1);
  ke::shell::KeApplication app(argc, argv);
  ke::Programa programa(argc - 1, argv);
  if (!programa.arranca()) return 3;
  using e2e::runUntil;
  using e2e::visible;
  ke::shell::FrmEntid* entid = nullptr;
  if (!runUntil([&] { return (entid = visible<ke::shell::FrmEntid>()) != nullptr; })) return 4;
  runUntil([] { return false; }, 3);
  if (entid->Entidades->rowCount() == 0) return 7;
  entid->Entidades->setRow(1);
  entid->Entidades_SelectionChange();
  // What the line's button does once the promoter centre is complete (the insertion line asks
  // for it): the project list of the line instead of the main screen.
  ModVar::gsProceso = "INSERCION";
  ModVar::gsAccion = line;
  ke::shell::host().Estado_Barra(false);
  ke::shell::showPageInstead(entid, ke::shell::paginas::kFrmProy);
  ke::projects::FrmProy* list = nullptr;
  if (!runUntil([&] { return (list = visible<ke::projects::FrmProy>()) != nullptr; })) return 5;
  runUntil([] { return false; }, 3);
  list->Boton[1]->click();  // Modificar
  const bool open = runUntil([&] {
    return line == "I" ? visible<ke::projects::frmPN1>() != nullptr
                       : visible<ke::contracting::FrmPN23>() != nullptr;
  });
  if (!open) return 6;
  auto locked = [] {
    std::fputs("LOCKED\n", stdout);
    std::fflush(stdout);
  };
  if (how.find("modal") != std::string::npos) {
    QTimer::singleShot(0, locked);
    // Left open by the end: the main loop has not run yet when it returns.
    ke::shell::showMessage("KEIL05", "?", kMensajePregunta, kBotonesSiNo);
  } else {
    locked();
  }
  const int rc = app.exec();
  programa.termina();
  return rc;
}
