#include "app/projects/projects_store.h"

#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "platform/ado/error.h"

namespace ke::projects {

ResultadoBorrado Borra_Proyecto(KEIL05LIB::_ClsIL& cls, std::int32_t numero, std::string& error) {
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  // In a batch of its own, so that a database that cannot be opened is told from a project
  // that is gone.
  if (!cls.Comienza_Lote(base, basSys, ModVar::gsContrasena)) {
    error = base;
    return ResultadoBorrado::Fallo;
  }
  ResultadoBorrado resultado = ResultadoBorrado::Fallo;
  try {
    resultado = cls.Borrar_Proyecto(base, ModVar::gsNif, ModVar::gsDiscrimi, "IL", numero, basSys,
                                    ModVar::gsContrasena)
                    ? ResultadoBorrado::Borrado
                    : ResultadoBorrado::YaNoExiste;
  } catch (const ke::ado::Error& e) {
    error = ke::shell::errorDetail(e);
  }
  // Nothing was deleted when the row was gone; that empty batch commits only when its read
  // worked.
  if (!cls.Termina_Lote(resultado != ResultadoBorrado::Fallo)) resultado = ResultadoBorrado::Fallo;
  return resultado;
}

}  // namespace ke::projects
