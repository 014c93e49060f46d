// Contracts of a contracting project: those signed up to the application date (TBQXILDC)
// and those after it (TBQXILCP). Each table numbers its contracts within the project.

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

// Each table name belongs to one working record: this one goes with w_.contratoFecha, the next
// with w_.contratoPosterior. Keep the pairs together, or a number drawn from one table would end
// up on a contract stored in the other.
constexpr const char* kToDate = "TBQXILDC";
constexpr const char* kLater = "TBQXILCP";

// One template serves both contract types because they name their key fields alike. The contract
// number narrows the project's key to one row, so contract 3 of project 7 and contract 3 of
// project 8 have different keys. The delete and read operations build the same key from their
// arguments, so the shape must change in all of them together.
template <class C>
store::Key keyOf(const C& c) {
  return store::projectKey(c.QXKE_NIF, c.QXKE_DISCRIMI, c.QXKE_SUBTIPO, c.QXKE_IDPRO)
      .with("QXKE_IDCON", c.QXKE_IDCON);
}

// A fresh contract of the project with the given number: every other field empty.
template <class C>
void startContract(C& c, const std::string& nif, const std::string& discrimi,
                   const std::string& subtipo, std::int32_t proyecto, NumberResult number) {
  // Clearing the whole record drops what the previous contract left in it, and also the number
  // that the numbering call has just written there. That number survives because it comes in
  // separately and is set again below.
  c = C{};
  c.QXKE_NIF = nif;
  c.QXKE_DISCRIMI = discrimi;
  c.QXKE_SUBTIPO = subtipo;
  c.QXKE_IDPRO = proyecto;
  // Without a number the record carries 0, which no store accepts.
  c.QXKE_IDCON = number.value_or(0);
}

// Stores a contract: the number on insert only, every other column each time. An empty date
// is stored as Null, on a change as on an insert, so that a cleared date stays cleared.
template <class C>
bool storeContract(std::unique_ptr<_KEADO05>& ado, const store::Target& db, const char* table,
                   Modo_Grabar modo, const C& c) {
  // Checked before the store is called, in either mode. A contract of project 12 that got no
  // number carries 0, so it is refused here with false.
  if (c.QXKE_IDPRO <= 0 || c.QXKE_IDCON <= 0) return false;
  // The mode only settles whether a missing row may be added. What is written depends on the
  // inserting flag given to the callback, not on the mode.
  return store::storeRow(ado, db, table, keyOf(c), store::addRowFor(modo),
                         [&](ke::ado::Recordset& rs, bool inserting) {
                           if (inserting) {
                             assignRow(rs, c);
                           } else {
                             // The row was found by this very number, so there is nothing to
                             // change in it.
                             assignRow(rs, c, {"QXKE_IDCON"});
                           }
                         });
}

}  // namespace

// The key passed on stops at the project, so the count runs over all its contracts in this table.
// The result is returned and, when there is one, also left in the working record.
NumberResult ClsIL::Obten_Numero_Contrato_Fecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                std::int32_t psIDPRO, S psBasSys, S psContrasena) {
  const NumberResult n =
      store::nextNumber(ado_, {psBase, psBasSys, psContrasena}, kToDate, "QXKE_IDCON",
                        store::projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  // Without a number the working record keeps its earlier one, so callers must go by the returned
  // value and not by the record.
  if (n) w_.contratoFecha.QXKE_IDCON = *n;
  return n;
}

// Works as for the contracts up to the date but counts in its own table. A project can therefore
// have a contract 1 in both, and a number alone doesn't tell which contract is meant.
NumberResult ClsIL::Obten_Numero_Contrato_Posterior(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                    std::int32_t psIDPRO, S psBasSys,
                                                    S psContrasena) {
  const NumberResult n =
      store::nextNumber(ado_, {psBase, psBasSys, psContrasena}, kLater, "QXKE_IDCON",
                        store::projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  if (n) w_.contratoPosterior.QXKE_IDCON = *n;
  return n;
}

// Here the base comes third, after the entity's values, while the numbering call takes it first.
// The caller receives a copy, so changes to it reach the database only through
// Graba_ContratoFecha.
T_clsContratoFecha ClsIL::Inicializa_ContratoFecha(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                                   std::int32_t PROYECTO, S psBasSys,
                                                   S psContrasena) {
  // Numbering has to come before the reset: it writes into the same working record that
  // startContract then clears and fills.
  const NumberResult n = Obten_Numero_Contrato_Fecha(psBaseIL, psNif, psDISCRIMI, SUBTIPO, PROYECTO,
                                                     psBasSys, psContrasena);
  startContract(w_.contratoFecha, psNif, psDISCRIMI, SUBTIPO, PROYECTO, n);
  return w_.contratoFecha;
}

T_clsContratoPosterior ClsIL::Inicializa_ContratoPosterior(S psNif, S psDISCRIMI, S psBaseIL,
                                                           S SUBTIPO, std::int32_t PROYECTO,
                                                           S psBasSys, S psContrasena) {
  const NumberResult n = Obten_Numero_Contrato_Posterior(psBaseIL, psNif, psDISCRIMI, SUBTIPO,
                                                         PROYECTO, psBasSys, psContrasena);
  startContract(w_.contratoPosterior, psNif, psDISCRIMI, SUBTIPO, PROYECTO, n);
  return w_.contratoPosterior;
}

// The argument replaces the working record before any check, so a contract that is refused still
// becomes the current one.
bool ClsIL::Graba_ContratoFecha(S psBase, Modo_Grabar Modo, const T_clsContratoFecha& Contrato,
                                S psBasSys, S psContrasena) {
  w_.contratoFecha = Contrato;
  return storeContract(ado_, {psBase, psBasSys, psContrasena}, kToDate, Modo, w_.contratoFecha);
}

bool ClsIL::Graba_ContratoPosterior(S psBase, Modo_Grabar Modo,
                                    const T_clsContratoPosterior& Contrato, S psBasSys,
                                    S psContrasena) {
  w_.contratoPosterior = Contrato;
  return storeContract(ado_, {psBase, psBasSys, psContrasena}, kLater, Modo, w_.contratoPosterior);
}

// The key comes from the arguments alone. The working record isn't touched and may still hold the
// contract just deleted.
bool ClsIL::Borrar_ContratoPosterior(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                                     std::int32_t Contrato, S psBasSys, S psContrasena) {
  return store::deleteRow(
      ado_, {psBase, psBasSys, psContrasena}, kLater,
      store::projectKey(NIF, DISCRIMI, SUBTIPO, PROYECTO).with("QXKE_IDCON", Contrato));
}

T_clsContratoFecha ClsIL::Recupera_ContratoFecha(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                 std::int32_t psPROY, std::int32_t psNRO,
                                                 S psBasSys, S psContrasena) {
  if (store::readFirst(
          ado_, {psBase, psBasSys, psContrasena}, kToDate,
          store::projectKey(psNif, psDISCRIMI, SUBTIPO, psPROY).with("QXKE_IDCON", psNRO),
          w_.contratoFecha)) {
    return w_.contratoFecha;
  }
  // A new blank is returned instead of the working record, so data of an earlier contract can't
  // pass for the one asked for.
  return T_clsContratoFecha{};
}

T_clsContratoPosterior ClsIL::Recupera_ContratoPosterior(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                                         std::int32_t psPROY, std::int32_t psNRO,
                                                         S psBasSys, S psContrasena) {
  if (store::readFirst(
          ado_, {psBase, psBasSys, psContrasena}, kLater,
          store::projectKey(psNif, psDISCRIMI, SUBTIPO, psPROY).with("QXKE_IDCON", psNRO),
          w_.contratoPosterior)) {
    return w_.contratoPosterior;
  }
  return T_clsContratoPosterior{};
}

}  // namespace KEIL05LIB
