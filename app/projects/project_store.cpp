/*
 * Writes the project held in ModVar to the application database, choosing between insert and
 * update by gsModoProyecto.
 */
#include "app/projects/project_store.h"

#include "app/shell/module_state.h"

namespace ke::projects {

bool storeCurrentProject() {
  if (!ModVar::goClsIL) return false;
  if (ModVar::gsModoProyecto != "NUEVO") {
    return ModVar::goClsIL->Graba_Proyecto(ke::shell::applicationDatabasePath(),
                                           KEIL05LIB::Modo_Grabar::Modificar, ModVar::gtProyecto,
                                           ke::shell::workgroupPath(), ModVar::gsContrasena);
  }
  // A copy is stored, so that a failed insert leaves gtProyecto as it was.
  KEIL05LIB::T_clsIL nuevo = ModVar::gtProyecto;
  if (!ModVar::goClsIL->Graba_Proyecto_Nuevo(ke::shell::applicationDatabasePath(), nuevo,
                                             ke::shell::workgroupPath(), ModVar::gsContrasena)) {
    return false;
  }
  // Read back from the copy, because the insert may have changed the number.
  const std::int32_t numero = nuevo.QXKE_IDPRO;
  ModVar::gtProyecto.QXKE_IDPRO = numero;
  ModVar::gtProyectoInicial.QXKE_IDPRO = numero;
  ModVar::glIdProyecto = numero;
  ModVar::glProyectoAbierto = numero;
  return true;
}

}  // namespace ke::projects
