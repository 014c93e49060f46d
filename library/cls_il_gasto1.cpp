// Personnel expenses of a project (DBQXILGP), numbered within the project, and the project's
// remuneration: the sum of its contracts' gross annual pay (DBQXILDC) and the storing of two
// amounts of the project row. These operations connect without a workgroup file and without
// a password.

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kExpenses = "DBQXILGP";
constexpr const char* kContracts = "DBQXILDC";
constexpr const char* kProjects = "TBQXILPR";

store::Key keyOf(const T_clsIL& p) {
  return store::projectKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO, p.QXKE_IDPRO);
}

store::Key expenseKey(const std::string& nif, const std::string& discrimi,
                      const std::string& subtipo, std::int32_t proyecto, std::int32_t gasto) {
  return store::projectKey(nif, discrimi, subtipo, proyecto).with("QXKE_IDGASTO", gasto);
}

}  // namespace

NumberResult ClsIL::Obten_Numero_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                        std::int32_t psIDPRO) {
  const NumberResult n =
      store::nextNumber(ado_, store::withoutLogin(psBase), kExpenses, "QXKE_IDGASTO",
                        store::projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  if (n) w_.gasto1.QXKE_IDGASTO = *n;
  return n;
}

T_clsGasto1 ClsIL::Inicializa_Gasto1(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                     std::int32_t PROYECTO) {
  const NumberResult n = Obten_Numero_Gasto1(psBaseIL, psNif, psDISCRIMI, SUBTIPO, PROYECTO);
  // A new expense carries a number of its own or none (0), never one left by another record.
  T_clsGasto1& g = w_.gasto1;
  g = T_clsGasto1{};
  g.QXKE_NIF = psNif;
  g.QXKE_DISCRIMI = psDISCRIMI;
  g.QXKE_SUBTIPO = SUBTIPO;
  g.QXKE_IDPRO = PROYECTO;
  g.QXKE_IDGASTO = n.value_or(0);
  return g;
}

bool ClsIL::Graba_Gasto1(S psBase, Modo_Grabar Modo, const T_clsGasto1& GASTO) {
  w_.gasto1 = GASTO;
  const T_clsGasto1& g = w_.gasto1;
  // An expense is added only under numbers that numbering handed out.
  return store::storeNumberedRow(
      ado_, store::withoutLogin(psBase), kExpenses,
      expenseKey(g.QXKE_NIF, g.QXKE_DISCRIMI, g.QXKE_SUBTIPO, g.QXKE_IDPRO, g.QXKE_IDGASTO),
      store::addRowFor(Modo), g, "QXKE_IDGASTO", g.QXKE_IDPRO > 0 && g.QXKE_IDGASTO > 0);
}

bool ClsIL::Borrar_Gasto1(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                          std::int32_t GASTO) {
  return store::deleteRow(ado_, store::withoutLogin(psBase), kExpenses,
                          expenseKey(NIF, DISCRIMI, SUBTIPO, PROYECTO, GASTO));
}

T_clsGasto1 ClsIL::Recupera_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psPROY,
                                   std::int32_t psNRO) {
  if (store::readFirst(ado_, store::withoutLogin(psBase), kExpenses,
                       expenseKey(psNif, psDISCRIMI, SUBTIPO, psPROY, psNRO), w_.gasto1)) {
    return w_.gasto1;
  }
  return T_clsGasto1{};
}

double ClsIL::Calcular_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) {
  w_.proyecto = PROYECTO;
  double total = 0.0;
  store::aggregate(ado_, store::withoutLogin(psBase), "SUM(QXKE_RETRIBUCION) AS TOTAL", kContracts,
                   keyOf(w_.proyecto),
                   [&](const ke::ado::Recordset& rs) { total = rs.number("TOTAL"); });
  return total;
}

bool ClsIL::Actualiza_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) {
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  return store::storeRow(ado_, store::withoutLogin(psBase), kProjects, keyOf(p),
                         store::AddRow::Never, [&](ke::ado::Recordset& rs, bool) {
                           rs.setField("QXKE_IMPPRE", p.QXKE_IMPPRE);
                           rs.setField("QXKE_TOTAL", p.QXKE_TOTAL);
                         });
}

}  // namespace KEIL05LIB
