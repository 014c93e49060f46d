/*
 * Declares the concrete class behind the _ClsIL interface; callers name a database on each record
 * call, and the class keeps only its working records and a connection pointer. In the line-80
 * operations a new contract goes through Inicializa, which asks Obten_Numero for a number, is
 * filled in by the caller and is then handed to Graba. Recupera, Validar and Borrar find the row
 * again by its key columns. Those operations lend ado_ to the store helpers, which report a failed
 * connection as false or no number, and the reads turn that into a blank record.
 */
#pragma once
// The project record store: numbers, initialises, stores, reads, totals and deletes the
// records of an application's projects and their child records, one connection per call.
// Each instance keeps one working record per record kind: the last record of that kind that
// passed through it.

#include <memory>

#include "library/interfaces.h"

namespace KEIL05LIB {

// Holding a unique_ptr makes the class non-copyable. Operations write w_ as they go, with no lock
// around those writes in the line-80 operations, so two threads must not call one instance at the
// same time.
class ClsIL final : public _ClsIL {
 public:
  // One slot per record kind, overwritten in place. A slot is not proof of what is stored:
  // Graba_Contrato80 fills its slot before it connects, so the record stays there even when the
  // store gives false.
  struct WorkingRecords {
    T_clsIL proyecto;
    T_clsContratoFecha contratoFecha;
    T_clsContratoPosterior contratoPosterior;
    T_clsGasto1 gasto1;
    T_clsGasto234 gasto234;
    T_clsIngreso ingreso;
    T_clsEstadistica estadistica;
    T_cls80 proyecto80;
    T_clsContrato80 contrato80;
    T_clsES proyectoES;
    T_clsSocioES socioES;
  };
  // Gives a reference into the instance, not a snapshot: a later call can change what it shows,
  // and it dies with the object. Copy a record that has to outlast the next call.
  const WorkingRecords& working() const { return w_; }

  // Default arguments are chosen by the static type of the call, not by the override that runs. A
  // call through _ClsIL uses the interface's defaults, so the ones here must stay equal to those.
  NumberResult Obten_Numero_Contrato_Fecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                           std::int32_t psIDPRO, S psBasSys = "",
                                           S psContrasena = "") override;
  NumberResult Obten_Numero_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                    std::int32_t psIDPRO, S psBasSys = "",
                                    S psContrasena = "") override;
  NumberResult Obten_Numero_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) override;
  // Highest stored QXKE_IDCON under entity and subtype, plus 1: stored 3 and 7 give 8, no rows
  // give 1. Nothing is reserved, so a second call before a store gives 8 again. There is no number
  // when the connection or query fails or the highest is already 2147483647. On success the number
  // also goes into the working contract.
  NumberResult Obten_Numero_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) override;
  NumberResult Obten_Numero_Contrato_Posterior(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                               std::int32_t psIDPRO, S psBasSys = "",
                                               S psContrasena = "") override;
  NumberResult Obten_Numero_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                   std::int32_t psIDPRO) override;
  NumberResult Obten_Numero_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                     std::int32_t psIDPRO, S psBasSys = "",
                                     S psContrasena = "") override;
  // The Inicializa methods take the entity first and the database third, while the Obten_Numero
  // methods take the database first. These are all of type S, so a swapped call still compiles.
  T_clsIL Inicializa_Proyecto(S psNif, S psDISCRIMI, S psBaseIL, S Servicio, S Tipo, S SUBTIPO,
                              S Accion, S Anio, S psBasSys = "", S psContrasena = "") override;
  T_clsContratoFecha Inicializa_ContratoFecha(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                              std::int32_t PROYECTO, S psBasSys = "",
                                              S psContrasena = "") override;
  T_clsSocioES Inicializa_SocioES(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) override;
  // Takes the number first and clears the working contract afterwards, so that nothing of the
  // previous contract survives. If numbering fails the contract comes back with QXKE_IDCON 0,
  // which Graba_Contrato80 refuses to add.
  T_clsContrato80 Inicializa_Contrato80(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) override;
  T_clsContratoPosterior Inicializa_ContratoPosterior(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                                      std::int32_t PROYECTO, S psBasSys = "",
                                                      S psContrasena = "") override;
  T_clsGasto1 Inicializa_Gasto1(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                std::int32_t PROYECTO) override;
  T_clsIngreso Inicializa_Ingreso(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                  std::int32_t PROYECTO, S psBasSys = "",
                                  S psContrasena = "") override;
  T_clsGasto234 Inicializa_Gasto234(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                    std::int32_t PROYECTO, std::int16_t TipoGasto, S psBasSys = "",
                                    S psContrasena = "") override;
  bool Graba_Proyecto(S psBase, Modo_Grabar Modo, const T_clsIL& PROYECTO, S psBasSys = "",
                      S psContrasena = "") override;
  bool Graba_ProyectoES(S psBase, Modo_Grabar Modo, const T_clsES& PROYECTO) override;
  // Needs no mode: the row of the entity and subtype is changed, or added when there is none. The
  // fixed titles go into a copy that is written, so the working record keeps the titles the caller
  // passed.
  bool Graba_Proyecto80(S psBase, const T_cls80& PROYECTO) override;
  bool Actualiza_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                S psBasSys = "", S psContrasena = "") override;
  bool Actualiza_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) override;
  bool Actualiza_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                  S psContrasena = "") override;
  bool Actualiza_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) override;
  Totales Calcular_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                  S psBasSys = "", S psContrasena = "") override;
  double Calcular_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) override;
  double Calcular_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                   S psContrasena = "") override;
  double Calcular_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) override;
  double Calcular_Participantes_Proyecto(S psBase, const T_clsIL& PROYECTO, S Sexo, S psBasSys = "",
                                         S psContrasena = "") override;
  bool Validar_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                        S psContrasena = "") override;
  bool Validar_ProyectoES(S psBase, const T_clsES& PROYECTO) override;
  // Writes only QXKE_VALIDADO, with the value found in the record, and adds no row: false when the
  // project is not stored yet.
  bool Validar_Proyecto80(S psBase, const T_cls80& PROYECTO) override;
  bool Graba_ContratoFecha(S psBase, Modo_Grabar Modo, const T_clsContratoFecha& Contrato,
                           S psBasSys = "", S psContrasena = "") override;
  bool Graba_SocioES(S psBase, Modo_Grabar Modo, const T_clsSocioES& SOCIO) override;
  // NUEVO inserts without looking, so a key already stored is refused by the database; another
  // mode changes the row found or adds a missing one. Adding needs QXKE_IDCON above 0. Changing
  // rewrites the other columns but leaves QXKE_IDCON alone.
  bool Graba_Contrato80(S psBase, Modo_Grabar Modo, const T_clsContrato80& Contrato) override;
  bool Graba_ContratoPosterior(S psBase, Modo_Grabar Modo, const T_clsContratoPosterior& Contrato,
                               S psBasSys = "", S psContrasena = "") override;
  bool Borrar_ContratoPosterior(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                                std::int32_t Contrato, S psBasSys = "",
                                S psContrasena = "") override;
  bool Graba_Gasto1(S psBase, Modo_Grabar Modo, const T_clsGasto1& GASTO) override;
  bool Graba_Estadistica(S psBase, Modo_Grabar Modo, const T_clsEstadistica& ESTADISTICA,
                         S psBasSys = "", S psContrasena = "") override;
  bool Graba_Estadistica_Inicio(S psBase, const T_clsIL& PROYECTO, S psBasSys = "",
                                S psContrasena = "") override;
  bool Graba_Ingreso(S psBase, const T_clsIngreso& Ingreso, S psBasSys = "",
                     S psContrasena = "") override;
  bool Borrar_Gasto1(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                     std::int32_t GASTO) override;
  bool Borrar_Ingreso(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                      std::int32_t Ingreso, S psBasSys = "", S psContrasena = "") override;
  bool Borrar_Socio(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t SOCIO) override;
  // False also when no row has the key. The working contract is not cleared, so it can still show
  // the deleted one.
  bool Borrar_Contrato80(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t Contrato) override;
  bool Graba_Gasto234(S psBase, Modo_Grabar Modo, const T_clsGasto234& GASTO, S psBasSys = "",
                      S psContrasena = "") override;
  T_clsIL Recupera_Proyecto(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psNRO,
                            S psBasSys = "", S psContrasena = "") override;
  T_clsES Recupera_ProyectoES(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                              S Anio) override;
  // Servicio, Tipo and Anio do not select: they only fill the new record, with NUEVO true, given
  // when nothing is stored. If the database cannot be opened the result is a blank record and the
  // working one stays as it was.
  T_cls80 Recupera_Proyecto80(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                              S Anio) override;
  T_clsContratoFecha Recupera_ContratoFecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                            std::int32_t psPROY, std::int32_t psNRO,
                                            S psBasSys = "", S psContrasena = "") override;
  T_clsSocioES Recupera_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                std::int32_t psNRO) override;
  // A blank contract means either no such row or a failed connection; the two cannot be told apart
  // here. In both cases the working contract keeps its earlier content and so differs from the
  // result.
  T_clsContrato80 Recupera_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                      std::int32_t psNRO) override;
  T_clsContratoPosterior Recupera_ContratoPosterior(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                    std::int32_t psPROY, std::int32_t psNRO,
                                                    S psBasSys = "", S psContrasena = "") override;
  T_clsGasto1 Recupera_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psPROY,
                              std::int32_t psNRO) override;
  T_clsEstadistica Recupera_Estadistica(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                        std::int32_t psPROY, S Sexo, S EDAD, S psBasSys = "",
                                        S psContrasena = "") override;
  T_clsIngreso Recupera_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psPROY,
                                std::int32_t psNRO, S psBasSys = "", S psContrasena = "") override;
  // Project, expense type and number are three neighbouring integers of the same type, so a wrong
  // order compiles without a warning.
  T_clsGasto234 Recupera_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psPROY,
                                  std::int32_t psTipoGasto, std::int32_t psNRO, S psBasSys = "",
                                  S psContrasena = "") override;
  bool Comienza_Lote(S psBase, S psBasSys = "", S psContrasena = "") override;
  bool Termina_Lote(bool pbConfirmar) override;
  bool Borrar_Gasto234(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                       std::int32_t GASTO, S psBasSys = "", S psContrasena = "") override;
  bool Borrar_Proyecto(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                       S psBasSys = "", S psContrasena = "") override;
  // The only store here that takes its record by non-const reference, so the caller's own record
  // may come back changed; pass one that can be modified.
  bool Graba_Proyecto_Nuevo(S psBase, T_clsIL& PROYECTO, S psBasSys = "",
                            S psContrasena = "") override;

 private:
  // Projects are numbered per entity, over both lines and every subtype.
  NumberResult Obten_Numero_Proyecto(S psBase, S psNif, S psDISCRIMI, S psBasSys, S psContrasena);

  // Starts with each record default-constructed and lives as long as the instance, across calls to
  // different databases.
  WorkingRecords w_;
  // The store helpers receive this pointer by reference, not a connection of their own, so calls
  // on one instance share this single slot.
  std::unique_ptr<_KEADO05> ado_;  // set only while an operation runs
};

}  // namespace KEIL05LIB
