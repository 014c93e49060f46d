#pragma once
// Writes of the contracting pages that the record store does not offer as one call: the
// delete of one contract to date or one later contract by its full key, and the project's checked
// flag computed again and stored after every change of its contracts.

#include <cstdint>
#include <string>

namespace ke::contracting {

enum class ResultadoBorrado {
  Borrado,     // exactly the one row went
  YaNoExiste,  // no row had that key: another user deleted it
  Fallo,       // the database refused or could not be reached; nothing went
};

// Deletes the TBQXILDC row of the project key and contract number. `error` receives what
// failed.
ResultadoBorrado Borra_ContratoFecha(const std::string& psNif, const std::string& psDiscrimi,
                                     const std::string& psSubtipo, std::int32_t plIdProyecto,
                                     std::int32_t plIdContrato, std::string& error);
// Deletes the TBQXILCP row (a later contract) of the project key and contract number, in the
// same way.
ResultadoBorrado Borra_ContratoPosterior(const std::string& psNif, const std::string& psDiscrimi,
                                         const std::string& psSubtipo, std::int32_t plIdProyecto,
                                         std::int32_t plIdContrato, std::string& error);

enum class ResultadoValidado {
  Grabado,           // computed and stored
  LecturaFallida,    // the contracts could not be read: stored as not validated
  GrabacionFallida,  // the flag could not be stored
};

// gtProyecto.QXKE_VALIDADO := the silent project check, then stored with
// ClsIL::Validar_Proyecto through goClsIL. `error` receives what failed.
ResultadoValidado Actualiza_Validado_Proyecto(std::string& error);

}  // namespace ke::contracting
