#pragma once
// The stores of the contracting pages: the project header (FrmPN23's Grabar), one contract to
// date (FrmPN22's Aceptar), one later contract (FrmPN31's Grabar), the delete of one contract to
// date or one later contract by its full key, and the project's checked flag computed again and
// stored after every change of its contracts. They show no message: each returns its outcome, and
// `error` receives what failed, for the page's one message per outcome.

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

enum class ResultadoGrabado {
  Grabado,  // stored, the module state follows
  Fallo,    // the database refused or could not be reached: nothing stored, the state as it was
};

// FrmPN23's store once its checks passed: gtProyecto through goClsIL as one batch, a new
// project inserted (under the entity's next free number when another user stored a project
// under its number meanwhile; every copy of the open project's number follows), a stored one
// updated; the mode becomes "MODIFICAR". The page then takes the lock.
ResultadoGrabado Graba_Proyecto_Contratacion(std::string& error);

enum class ResultadoContrato {
  Grabado,              // the contract and the project's checked flag stored
  NoGrabado,            // nothing stored, the module state as it was
  ContratosIlegibles,   // the contract stored; the project's contracts could not be read, so
                        // the project is stored as not validated
  ValidacionNoGrabada,  // the contract stored; the project's checked flag could not be
};

// FrmPN22's store once its checks passed: gtContratoFecha through goClsIL as one batch,
// inserted for gsModoContrato "NUEVO", else updated (inserted when it is missing). Once it is
// stored, gsModoContrato becomes "MODIFICAR", so that a second Aceptar changes it rather than
// adding it again, and the project's checked flag follows (Actualiza_Validado_Proyecto).
ResultadoContrato Graba_Contrato_Fecha(std::string& error);

// FrmPN31's store once its checks passed: gtContratoPosterior through goClsIL as one batch,
// changed when `existe` says the contract has a stored row (inserted when it went meanwhile),
// else added, so that a new contract on a key stored meanwhile is refused rather than written
// over. Then the project's checked flag follows, as after a contract to date. The record is
// only read.
ResultadoContrato Graba_Contrato_Posterior(bool existe, std::string& error);

enum class ResultadoValidado {
  Grabado,           // computed and stored
  LecturaFallida,    // the contracts could not be read: stored as not validated
  GrabacionFallida,  // the flag could not be stored
};

// gtProyecto.QXKE_VALIDADO := the silent project check, then stored with
// ClsIL::Validar_Proyecto through goClsIL. `error` receives what failed.
ResultadoValidado Actualiza_Validado_Proyecto(std::string& error);

}  // namespace ke::contracting
