// Expenses (TBQXILGC) and incomes (TBQXILIN) of an insertion project. Expense numbers run
// per project over both expense kinds; income numbers per project.

#include <string>

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kExpenses = "TBQXILGC";
constexpr const char* kIncomes = "TBQXILIN";

// The expense kind, QXKE_TIPO, is left out on purpose of the key: project and expense number are
// enough to find the row, and the kind stays an ordinary column that a change can overwrite.
store::Key keyOf(const T_clsGasto234& g) {
  return store::projectKey(g.QXKE_NIF, g.QXKE_DISCRIMI, g.QXKE_SUBTIPO, g.QXKE_IDPRO)
      .with("QXKE_IDGASTO", g.QXKE_IDGASTO);
}

// Incomes have their own number column and table, so income 5 and expense 5 of one project don't
// clash.
store::Key keyOf(const T_clsIngreso& i) {
  return store::projectKey(i.QXKE_NIF, i.QXKE_DISCRIMI, i.QXKE_SUBTIPO, i.QXKE_IDPRO)
      .with("QXKE_IDING", i.QXKE_IDING);
}

}  // namespace

// The count must cover both kinds because the key doesn't hold the kind. If each kind had its own
// count, two expenses of a project could share number 1 and with it the same key.
NumberResult ClsIL::Obten_Numero_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                          std::int32_t psIDPRO, S psBasSys, S psContrasena) {
  const NumberResult n =
      store::nextNumber(ado_, {psBase, psBasSys, psContrasena}, kExpenses, "QXKE_IDGASTO",
                        store::projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  // Only the number changes here; the other fields still belong to the previous expense until the
  // record is reset.
  if (n) w_.gasto234.QXKE_IDGASTO = *n;
  return n;
}

// Counts the project's incomes only. When no number is obtained, the working record is left as it
// was and the empty result goes back to the caller.
NumberResult ClsIL::Obten_Numero_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                         std::int32_t psIDPRO, S psBasSys, S psContrasena) {
  const NumberResult n =
      store::nextNumber(ado_, {psBase, psBasSys, psContrasena}, kIncomes, "QXKE_IDING",
                        store::projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  if (n) w_.ingreso.QXKE_IDING = *n;
  return n;
}

// The kind plays no part in the numbering; it is only noted on the new record. The result is a
// copy, and nothing is stored until Graba_Gasto234 is called.
T_clsGasto234 ClsIL::Inicializa_Gasto234(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                         std::int32_t PROYECTO, std::int16_t TipoGasto, S psBasSys,
                                         S psContrasena) {
  const NumberResult n =
      Obten_Numero_Gasto234(psBaseIL, psNif, psDISCRIMI, SUBTIPO, PROYECTO, psBasSys, psContrasena);
  T_clsGasto234& g = w_.gasto234;
  // This also wipes the number that the numbering call left in the record, which is why it is set
  // again from n.
  g = T_clsGasto234{};
  g.QXKE_NIF = psNif;
  g.QXKE_DISCRIMI = psDISCRIMI;
  g.QXKE_SUBTIPO = SUBTIPO;
  g.QXKE_IDPRO = PROYECTO;
  // Without a number the record carries 0, which no store accepts.
  g.QXKE_IDGASTO = n.value_or(0);
  // The kind is kept as plain decimal text, so 3 becomes "3" without padding. Recupera_Gasto234
  // converts its argument in the same way, and the two must agree for the expense to be found.
  g.QXKE_TIPO = std::to_string(TipoGasto);
  return g;
}

T_clsIngreso ClsIL::Inicializa_Ingreso(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                       std::int32_t PROYECTO, S psBasSys, S psContrasena) {
  // Obtained first, because the call writes into the working record that is reset next.
  const NumberResult n =
      Obten_Numero_Ingreso(psBaseIL, psNif, psDISCRIMI, SUBTIPO, PROYECTO, psBasSys, psContrasena);
  T_clsIngreso& i = w_.ingreso;
  i = T_clsIngreso{};
  i.QXKE_NIF = psNif;
  i.QXKE_DISCRIMI = psDISCRIMI;
  i.QXKE_SUBTIPO = SUBTIPO;
  i.QXKE_IDPRO = PROYECTO;
  // Without a number the record carries 0, which no store accepts.
  i.QXKE_IDING = n.value_or(0);
  return i;
}

// The expense becomes the working record even if the check below refuses it.
bool ClsIL::Graba_Gasto234(S psBase, Modo_Grabar Modo, const T_clsGasto234& GASTO, S psBasSys,
                           S psContrasena) {
  w_.gasto234 = GASTO;
  const T_clsGasto234& g = w_.gasto234;
  // Both numbers must be above 0 in either mode. An expense initialized without a number carries 0
  // and ends here with false, before the store is called.
  if (g.QXKE_IDPRO <= 0 || g.QXKE_IDGASTO <= 0) return false;
  // A change may move the expense to the other kind: the kind is no part of its key.
  return store::storeRow(ado_, {psBase, psBasSys, psContrasena}, kExpenses, keyOf(g),
                         store::addRowFor(Modo), [&](ke::ado::Recordset& rs, bool inserting) {
                           if (inserting) {
                             assignRow(rs, g);
                           } else {
                             // The number has just served to find the row, so it is skipped; the
                             // kind is written along with the rest.
                             assignRow(rs, g, {"QXKE_IDGASTO"});
                           }
                         });
}

// Unlike expenses, incomes take no mode. The same call adds the income if its key isn't there yet
// and changes it if it is, so the number in the record alone decides which row is affected.
bool ClsIL::Graba_Ingreso(S psBase, const T_clsIngreso& Ingreso, S psBasSys, S psContrasena) {
  w_.ingreso = Ingreso;
  const T_clsIngreso& i = w_.ingreso;
  // With no mode to tell an addition from a change, this check is what keeps an income numbered 0
  // from being added.
  if (i.QXKE_IDPRO <= 0 || i.QXKE_IDING <= 0) return false;
  return store::storeRow(ado_, {psBase, psBasSys, psContrasena}, kIncomes, keyOf(i),
                         store::AddRow::WhenMissing, [&](ke::ado::Recordset& rs, bool inserting) {
                           if (inserting) {
                             assignRow(rs, i);
                           } else {
                             assignRow(rs, i, {"QXKE_IDING"});
                           }
                         });
}

bool ClsIL::Borrar_Ingreso(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                           std::int32_t Ingreso, S psBasSys, S psContrasena) {
  return store::deleteRow(
      ado_, {psBase, psBasSys, psContrasena}, kIncomes,
      store::projectKey(NIF, DISCRIMI, SUBTIPO, PROYECTO).with("QXKE_IDING", Ingreso));
}

// The kind isn't asked for, since project and number already single out the expense. The working
// record is left alone.
bool ClsIL::Borrar_Gasto234(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                            std::int32_t GASTO, S psBasSys, S psContrasena) {
  return store::deleteRow(
      ado_, {psBase, psBasSys, psContrasena}, kExpenses,
      store::projectKey(NIF, DISCRIMI, SUBTIPO, PROYECTO).with("QXKE_IDGASTO", GASTO));
}

// Here the kind is part of the search. If expense 5 is moved from kind 2 to kind 3, asking for
// kind 2 and number 5 gives a blank record, while kind 3 and number 5 finds it.
T_clsGasto234 ClsIL::Recupera_Gasto234(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                       std::int32_t psPROY, std::int32_t psTipoGasto,
                                       std::int32_t psNRO, S psBasSys, S psContrasena) {
  if (store::readFirst(ado_, {psBase, psBasSys, psContrasena}, kExpenses,
                       store::projectKey(psNif, psDISCRIMI, SUBTIPO, psPROY)
                           .with("QXKE_TIPO", std::to_string(psTipoGasto))
                           .with("QXKE_IDGASTO", psNRO),
                       w_.gasto234)) {
    return w_.gasto234;
  }
  return T_clsGasto234{};
}

// The income found is read into the working record and returned as a copy. If the read fails, the
// caller gets a new blank instead of whatever the working record holds.
T_clsIngreso ClsIL::Recupera_Ingreso(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                     std::int32_t psPROY, std::int32_t psNRO, S psBasSys,
                                     S psContrasena) {
  if (store::readFirst(
          ado_, {psBase, psBasSys, psContrasena}, kIncomes,
          store::projectKey(psNif, psDISCRIMI, SUBTIPO, psPROY).with("QXKE_IDING", psNRO),
          w_.ingreso)) {
    return w_.ingreso;
  }
  return T_clsIngreso{};
}

}  // namespace KEIL05LIB
