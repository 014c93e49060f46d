#pragma once
// Storing the current project (ModVar::gtProyecto) from any page or sub-form, so that a
// project's first store never lands on a number another user has taken meanwhile.

namespace ke::projects {

// Stores gtProyecto through goClsIL: in mode "NUEVO" as a new row (ClsIL::Graba_Proyecto_Nuevo,
// which renumbers inside its write transaction when the number was taken), otherwise over the
// stored row (Graba_Proyecto in mode Modificar). After a first store the number the row was
// stored under is the project's number everywhere: gtProyecto, gtProyectoInicial,
// glIdProyecto and glProyectoAbierto. gsModoProyecto is left to the caller, which switches it
// to "MODIFICAR" once the rest of its click has succeeded. False when nothing was stored (the
// module state is then as it was); a database error reaches the caller as ke::ado::Error.
bool storeCurrentProject();

}  // namespace ke::projects
