#include "app/shell/open_project.h"

#include <array>
#include <utility>

#include "app/shell/module_state.h"

namespace ke::shell {
namespace {

// The child records of the project and their copies as read: each carries the number of the
// project it belongs to.
std::array<std::int32_t*, 10> childNumbers() {
  return {&ModVar::gtEstadistica.QXKE_IDPRO,       &ModVar::gtEstadisticaInicial.QXKE_IDPRO,
          &ModVar::gtGasto234.QXKE_IDPRO,          &ModVar::gtGasto234Inicial.QXKE_IDPRO,
          &ModVar::gtIngreso.QXKE_IDPRO,           &ModVar::gtIngresoInicial.QXKE_IDPRO,
          &ModVar::gtContratoFecha.QXKE_IDPRO,     &ModVar::gtContratoFechaInicial.QXKE_IDPRO,
          &ModVar::gtContratoPosterior.QXKE_IDPRO, &ModVar::gtContratoPosteriorInicial.QXKE_IDPRO};
}

void open(bool stored, std::unique_ptr<KEIL05LIB::_ClsIL> store, const KEIL05LIB::T_clsIL& record,
          const KEIL05LIB::T_clsIL& initial) {
  ModVar::gsModoProyecto = stored ? "MODIFICAR" : "NUEVO";
  ModVar::goClsIL = std::move(store);
  ModVar::gtProyecto = record;
  ModVar::gtProyectoInicial = initial;
  // A new contracting project's number reaches glIdProyecto when its page loads
  // (loadOpenProject); until then it stays on the list's current row.
  if (stored || ModVar::gsAccion == "I") ModVar::glIdProyecto = record.QXKE_IDPRO;
  ModVar::glProyectoAbierto = stored ? record.QXKE_IDPRO : 0;
  ModVar::state.openProjectLocked = false;
}

}  // namespace

void pointAtProject(std::int32_t number) { ModVar::glIdProyecto = number; }

void openNewProject(std::unique_ptr<KEIL05LIB::_ClsIL> store, const KEIL05LIB::T_clsIL& record,
                    const KEIL05LIB::T_clsIL& initial) {
  open(false, std::move(store), record, initial);
}

void openStoredProject(std::unique_ptr<KEIL05LIB::_ClsIL> store, const KEIL05LIB::T_clsIL& record,
                       const KEIL05LIB::T_clsIL& initial) {
  open(true, std::move(store), record, initial);
}

LockOutcome lockOpenProject() {
  const LockOutcome outcome = ModUtil::Bloquea_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi,
                                                        ModVar::glIdProyecto, ModVar::gsSubtipo);
  // Taking a lock already held changes no row and answers NotTaken: it is still ours.
  if (outcome == LockOutcome::Done) ModVar::state.openProjectLocked = true;
  return outcome;
}

LockOutcome loadOpenProject() {
  ModVar::glIdProyecto = ModVar::gtProyecto.QXKE_IDPRO;
  return lockOpenProject();
}

bool openProjectLocked() { return ModVar::state.openProjectLocked; }

void projectFirstStored(std::int32_t asked, std::int32_t stored) {
  ModVar::gtProyecto.QXKE_IDPRO = stored;
  ModVar::gtProyectoInicial.QXKE_IDPRO = stored;
  ModVar::glIdProyecto = stored;
  ModVar::glProyectoAbierto = stored;
  for (std::int32_t* child : childNumbers()) {
    if (*child == asked) *child = stored;
  }
  ModVar::gsModoProyecto = "MODIFICAR";
}

OpenProjectCopies::OpenProjectCopies()
    : record_(ModVar::gtProyecto),
      initialNumber_(ModVar::gtProyectoInicial.QXKE_IDPRO),
      current_(ModVar::glIdProyecto),
      opened_(ModVar::glProyectoAbierto),
      mode_(ModVar::gsModoProyecto) {
  const auto children = childNumbers();
  for (std::size_t i = 0; i < children.size(); ++i) children_[i] = *children[i];
}

void OpenProjectCopies::restore() const {
  ModVar::gtProyecto = record_;
  ModVar::gtProyectoInicial.QXKE_IDPRO = initialNumber_;
  ModVar::glIdProyecto = current_;
  ModVar::glProyectoAbierto = opened_;
  ModVar::gsModoProyecto = mode_;
  const auto children = childNumbers();
  for (std::size_t i = 0; i < children.size(); ++i) *children[i] = children_[i];
}

void closeProject() {
  if (ModVar::state.openProjectLocked) {
    // Silent when it fails, as every lock; the lock stays among those given back at the end.
    ModUtil::Desbloquea_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::glIdProyecto,
                                 ModVar::gsSubtipo);
  }
  ModVar::state.openProjectLocked = false;
}

}  // namespace ke::shell
