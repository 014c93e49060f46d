#pragma once
// The interfaces of the record-store library, shared by the library and its clients.
// Operations are declared in their fixed order; records cross by reference and come back by
// value. Optional texts left out arrive as "". Errors after a recordset is open reach the
// caller as ke::ado::Error.

#include <cstdint>
#include <optional>
#include <string>

#include "library/records/records.h"
#include "platform/ado/recordset.h"

namespace KEIL05LIB {

using ke::ado::ConnectionPtr;
using ke::ado::Params;
using ke::ado::RecordsetPtr;

// A number from a numbering operation, or nothing when the numbering could not run.
using NumberResult = std::optional<std::int32_t>;

class _KEADO05 {
 public:
  virtual ~_KEADO05() = default;
  virtual std::int32_t ConectaADO(ConnectionPtr& pcConADO, const std::string& psBase,
                                  const std::string& psBasSys = "",
                                  const std::string& psContrasena = "") = 0;
  virtual std::int32_t DesConectaADO(ConnectionPtr& pcConADO) = 0;
  virtual std::int32_t RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                             T_Bloqueo pbBloqueo) = 0;
  // The same with the statement's values bound as parameters.
  virtual std::int32_t RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                             T_Bloqueo pbBloqueo, const Params& params) = 0;
};

class _KERV05 {
 public:
  virtual ~_KERV05() = default;
  virtual bool Recuperar_Datos_Entidad(const std::string& psNif, const std::string& psDiscriminante,
                                       const std::string& psBase, T_clsRV& psEntidad,
                                       const std::string& psBasSys = "",
                                       const std::string& psContrasena = "",
                                       const std::string& psDepartamento = "") = 0;
  virtual bool Recuperar_Datos_Persona_Contacto(const std::string& psNif,
                                                const std::string& psDiscriminante,
                                                const std::string& psBase, T_clsPC& psPECO,
                                                const std::string& psBasSys = "",
                                                const std::string& psContrasena = "") = 0;
};

// Stores, updates, validations and deletions return true when the change was stored.
class _ClsIL {
 public:
  virtual ~_ClsIL() = default;
  using S = const std::string&;

  virtual NumberResult Obten_Numero_Contrato_Fecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                   std::int32_t psIDPRO, S psBasSys = "",
                                                   S psContrasena = "") = 0;
  virtual NumberResult Obten_Numero_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                            std::int32_t psIDPRO, S psBasSys = "",
                                            S psContrasena = "") = 0;
  virtual NumberResult Obten_Numero_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) = 0;
  virtual NumberResult Obten_Numero_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) = 0;
  virtual NumberResult Obten_Numero_Contrato_Posterior(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                       std::int32_t psIDPRO, S psBasSys = "",
                                                       S psContrasena = "") = 0;
  virtual NumberResult Obten_Numero_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                           std::int32_t psIDPRO) = 0;
  virtual NumberResult Obten_Numero_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                             std::int32_t psIDPRO, S psBasSys = "",
                                             S psContrasena = "") = 0;
  virtual T_clsIL Inicializa_Proyecto(S psNif, S psDISCRIMI, S psBaseIL, S Servicio, S Tipo,
                                      S SUBTIPO, S Accion, S Anio, S psBasSys = "",
                                      S psContrasena = "") = 0;
  virtual T_clsContratoFecha Inicializa_ContratoFecha(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                                      std::int32_t PROYECTO, S psBasSys = "",
                                                      S psContrasena = "") = 0;
  virtual T_clsSocioES Inicializa_SocioES(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) = 0;
  virtual T_clsContrato80 Inicializa_Contrato80(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) = 0;
  virtual T_clsContratoPosterior Inicializa_ContratoPosterior(S psNif, S psDISCRIMI, S psBaseIL,
                                                              S SUBTIPO, std::int32_t PROYECTO,
                                                              S psBasSys = "",
                                                              S psContrasena = "") = 0;
  virtual T_clsGasto1 Inicializa_Gasto1(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                        std::int32_t PROYECTO) = 0;
  virtual T_clsIngreso Inicializa_Ingreso(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                          std::int32_t PROYECTO, S psBasSys = "",
                                          S psContrasena = "") = 0;
  virtual T_clsGasto234 Inicializa_Gasto234(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                            std::int32_t PROYECTO, std::int16_t TipoGasto,
                                            S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Graba_Proyecto(S psBase, Modo_Grabar Modo, const T_clsIL& PROYECTO, S psBasSys = "",
                              S psContrasena = "") = 0;
  virtual bool Graba_ProyectoES(S psBase, Modo_Grabar Modo, const T_clsES& PROYECTO) = 0;
  virtual bool Graba_Proyecto80(S psBase, const T_cls80& PROYECTO) = 0;
  virtual bool Actualiza_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                        S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Actualiza_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) = 0;
  virtual bool Actualiza_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                          S psContrasena = "") = 0;
  virtual bool Actualiza_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) = 0;
  virtual Totales Calcular_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                          S psBasSys = "", S psContrasena = "") = 0;
  virtual double Calcular_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) = 0;
  virtual double Calcular_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                           S psContrasena = "") = 0;
  virtual double Calcular_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) = 0;
  virtual double Calcular_Participantes_Proyecto(S psBase, const T_clsIL& PROYECTO, S Sexo,
                                                 S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Validar_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                S psContrasena = "") = 0;
  virtual bool Validar_ProyectoES(S psBase, const T_clsES& PROYECTO) = 0;
  virtual bool Validar_Proyecto80(S psBase, const T_cls80& PROYECTO) = 0;
  virtual bool Graba_ContratoFecha(S psBase, Modo_Grabar Modo, const T_clsContratoFecha& Contrato,
                                   S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Graba_SocioES(S psBase, Modo_Grabar Modo, const T_clsSocioES& SOCIO) = 0;
  virtual bool Graba_Contrato80(S psBase, Modo_Grabar Modo, const T_clsContrato80& Contrato) = 0;
  virtual bool Graba_ContratoPosterior(S psBase, Modo_Grabar Modo,
                                       const T_clsContratoPosterior& Contrato, S psBasSys = "",
                                       S psContrasena = "") = 0;
  virtual bool Borrar_ContratoPosterior(S psBase, S NIF, S DISCRIMI, S SUBTIPO,
                                        std::int32_t PROYECTO, std::int32_t Contrato,
                                        S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Graba_Gasto1(S psBase, Modo_Grabar Modo, const T_clsGasto1& GASTO) = 0;
  virtual bool Graba_Estadistica(S psBase, Modo_Grabar Modo, const T_clsEstadistica& ESTADISTICA,
                                 S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Graba_Estadistica_Inicio(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                        S psContrasena = "") = 0;
  virtual bool Graba_Ingreso(S psBase, const T_clsIngreso& Ingreso, S psBasSys = "",
                             S psContrasena = "") = 0;
  virtual bool Borrar_Gasto1(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                             std::int32_t GASTO) = 0;
  virtual bool Borrar_Ingreso(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                              std::int32_t Ingreso, S psBasSys = "", S psContrasena = "") = 0;
  virtual bool Borrar_Socio(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t SOCIO) = 0;
  virtual bool Borrar_Contrato80(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t Contrato) = 0;
  virtual bool Graba_Gasto234(S psBase, Modo_Grabar Modo, const T_clsGasto234& GASTO,
                              S psBasSys = "", S psContrasena = "") = 0;
  virtual T_clsIL Recupera_Proyecto(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psNRO,
                                    S psBasSys = "", S psContrasena = "") = 0;
  virtual T_clsES Recupera_ProyectoES(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo,
                                      S SUBTIPO, S Anio) = 0;
  virtual T_cls80 Recupera_Proyecto80(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo,
                                      S SUBTIPO, S Anio) = 0;
  virtual T_clsContratoFecha Recupera_ContratoFecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                    std::int32_t psPROY, std::int32_t psNRO,
                                                    S psBasSys = "", S psContrasena = "") = 0;
  virtual T_clsSocioES Recupera_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                        std::int32_t psNRO) = 0;
  virtual T_clsContrato80 Recupera_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                              std::int32_t psNRO) = 0;
  virtual T_clsContratoPosterior Recupera_ContratoPosterior(S psBase, S psNif, S psDISCRIMI,
                                                            S SUBTIPO, std::int32_t psPROY,
                                                            std::int32_t psNRO, S psBasSys = "",
                                                            S psContrasena = "") = 0;
  virtual T_clsGasto1 Recupera_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                      std::int32_t psPROY, std::int32_t psNRO) = 0;
  virtual T_clsEstadistica Recupera_Estadistica(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                std::int32_t psPROY, S Sexo, S EDAD,
                                                S psBasSys = "", S psContrasena = "") = 0;
  virtual T_clsIngreso Recupera_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                        std::int32_t psPROY, std::int32_t psNRO, S psBasSys = "",
                                        S psContrasena = "") = 0;
  // Expense numbers and kinds travel as 32-bit values so that every stored number reads back.
  virtual T_clsGasto234 Recupera_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                          std::int32_t psPROY, std::int32_t psTipoGasto,
                                          std::int32_t psNRO, S psBasSys = "",
                                          S psContrasena = "") = 0;

  // A batch of operations with one outcome. Until Termina_Lote, every operation that this
  // thread runs on the same database joins the batch's one connection and its one immediate
  // transaction, so a click that stores several records stores all of them or none, and no
  // other user writes in between. False when the database cannot be opened or a batch is
  // open already.
  virtual bool Comienza_Lote(S psBase, S psBasSys = "", S psContrasena = "") = 0;
  // Ends the open batch: commits when pbConfirmar is true and no operation of the batch
  // failed to open its data or met a database error; otherwise rolls everything back. True
  // only when the batch was committed.
  virtual bool Termina_Lote(bool pbConfirmar) = 0;
  // Deletes one expense of a project by its key (TBQXILGC); true when a row was deleted.
  virtual bool Borrar_Gasto234(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                               std::int32_t GASTO, S psBasSys = "", S psContrasena = "") = 0;

  // Deletes a project together with every row that carries its key (statistics TBQXILCO,
  // expenses TBQXILGC, incomes TBQXILIN, contracts TBQXILDC and TBQXILCP) in one
  // transaction, so that a later project given the same number starts empty. True when the
  // project row was there and everything is deleted; false, with nothing deleted, when the
  // database cannot be opened or the project row is gone.
  virtual bool Borrar_Proyecto(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                               S psBasSys = "", S psContrasena = "") = 0;
  // Stores a project that was never stored. When another user has meanwhile stored a project
  // of the same entity under its number, the project is stored under the entity's next free
  // number instead, inside the same write transaction, and PROYECTO.QXKE_IDPRO takes that
  // number (only once the store succeeded). Never changes a stored row.
  virtual bool Graba_Proyecto_Nuevo(S psBase, T_clsIL& PROYECTO, S psBasSys = "",
                                    S psContrasena = "") = 0;
};

}  // namespace KEIL05LIB
