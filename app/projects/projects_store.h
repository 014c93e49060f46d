#pragma once
// The project list's store: the delete of a project of either line with every row under its
// key. It shows no message: it returns its outcome, and `error` receives what failed, for the
// list's one message per outcome.

#include <cstdint>
#include <string>

#include "library/interfaces.h"

namespace ke::projects {

enum class ResultadoBorrado {
  Borrado,     // the project and every row under its key went
  YaNoExiste,  // the project row was gone (another user deleted it): nothing went
  Fallo,       // the database refused or could not be reached: nothing went
};

// Deletes project `numero` of the current entity (gsNif, gsDiscrimi, subtype "IL") through
// `cls` (ClsIL::Borrar_Proyecto), in one transaction.
ResultadoBorrado Borra_Proyecto(KEIL05LIB::_ClsIL& cls, std::int32_t numero, std::string& error);

}  // namespace ke::projects
