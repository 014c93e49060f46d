#pragma once
// The open project: the one project the project pages edit, from the project list's Nuevo or
// Modificar until its pages are left. Its number lives in several copies of the module state
// (glIdProyecto, the lock key of every page and the key of every record-store call;
// glProyectoAbierto; gtProyecto.QXKE_IDPRO and gtProyectoInicial.QXKE_IDPRO; the child
// records being edited), and this is the one place that writes them: they are set together
// when the list opens a project and when a new project's first store ends under another
// number than the one it was handed.
//
// The edit lock is taken by the first page that loads, in mode "MODIFICAR", and given back
// when the project is left, only when this opening took it: a project opened new, or one
// whose lock was refused or failed, may carry another user's lock by then.

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/project_locks.h"
#include "library/interfaces.h"
#include "library/records/records.h"

namespace ke::shell {

// The project list's current row: glIdProyecto follows it, so that the lock test, the
// project opened and the project deleted are always the same one.
void pointAtProject(std::int32_t number);

// Opens `record` for the pages: goClsIL := `store`, gtProyecto := `record`,
// gtProyectoInicial := `initial` (read on its own, not a copy), and every copy of the
// number takes record.QXKE_IDPRO, glIdProyecto too but for a new contracting project
// (gsAccion "C"), whose page sets it when it loads. A project never stored opens in mode
// "NUEVO" with glProyectoAbierto 0, a stored one in "MODIFICAR" with its number. No lock is
// taken yet.
void openNewProject(std::unique_ptr<KEIL05LIB::_ClsIL> store, const KEIL05LIB::T_clsIL& record,
                    const KEIL05LIB::T_clsIL& initial);
void openStoredProject(std::unique_ptr<KEIL05LIB::_ClsIL> store, const KEIL05LIB::T_clsIL& record,
                       const KEIL05LIB::T_clsIL& initial);

// Takes the open project's edit lock (ModUtil::Bloquea_Proyecto, which acts only in mode
// "MODIFICAR"; its failure is silent, as every lock's). A lock taken is remembered until
// the project is closed; asking again while it is held keeps it.
LockOutcome lockOpenProject();
// The contracting page's load: glIdProyecto := gtProyecto.QXKE_IDPRO, then the lock as above.
LockOutcome loadOpenProject();
// True while this opening holds the open project's lock.
bool openProjectLocked();

// A new project's first store ended under `stored`, the number it was handed (`asked`) or
// the entity's next free one when another user stored a project under that number
// meanwhile: gtProyecto, gtProyectoInicial, glIdProyecto and glProyectoAbierto take it, and
// so does every child record that carried `asked`; the mode becomes "MODIFICAR". A store
// calls it inside its batch and puts the copies back with OpenProjectCopies when the batch
// fails.
void projectFirstStored(std::int32_t asked, std::int32_t stored);

// The open project as it stands (gtProyecto, the copies of its number, its mode), taken
// before a store and put back after one that failed.
class OpenProjectCopies {
 public:
  OpenProjectCopies();
  void restore() const;

 private:
  KEIL05LIB::T_clsIL record_;
  std::int32_t initialNumber_;
  std::int32_t current_;
  std::int32_t opened_;
  std::string mode_;
  std::int32_t children_[10];
};

// Leaves the open project: its lock is given back when this opening took it. The rest of
// the module state stays: the list shown next reads its own.
void closeProject();

}  // namespace ke::shell
