// Line-80 record kinds: one project per entity and subtype (DBQX80PR), which always carries
// the line's fixed titles, and its contracts (DBQX80DC), numbered within entity and subtype.
// These operations connect without a workgroup file and without a password.

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kTituloCastellano =
    "Fomento de la estabilidad y mejora de la calidad en el empleo";
constexpr const char* kTituloEuskera = "Enpleguan egonkortasuna sustatzea eta kalitatea hobetzea";

constexpr const char* kProjects = "DBQX80PR";
constexpr const char* kContracts = "DBQX80DC";

store::Key keyOf(const T_cls80& p) {
  return store::entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO);
}

store::Key contractKey(const std::string& nif, const std::string& discrimi,
                       const std::string& subtipo, std::int32_t contrato) {
  return store::entityKey(nif, discrimi, subtipo).with("QXKE_IDCON", contrato);
}

}  // namespace

NumberResult ClsIL::Obten_Numero_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) {
  const NumberResult n =
      store::nextNumber(ado_, store::withoutLogin(psBase), kContracts, "QXKE_IDCON",
                        store::entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (n) w_.contrato80.QXKE_IDCON = *n;
  return n;
}

T_clsContrato80 ClsIL::Inicializa_Contrato80(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) {
  const NumberResult n = Obten_Numero_Contrato80(psBaseIL, psNif, psDISCRIMI, SUBTIPO);
  // A new contract carries a number of its own or none (0), never one left by another record.
  T_clsContrato80& c = w_.contrato80;
  c = T_clsContrato80{};
  c.QXKE_NIF = psNif;
  c.QXKE_DISCRIMI = psDISCRIMI;
  c.QXKE_SUBTIPO = SUBTIPO;
  c.QXKE_IDCON = n.value_or(0);
  return c;
}

bool ClsIL::Graba_Proyecto80(S psBase, const T_cls80& PROYECTO) {
  w_.proyecto80 = PROYECTO;
  // The stored row carries the line's titles whatever the record holds.
  T_cls80 p = PROYECTO;
  p.QXKE_DESC_CAS = kTituloCastellano;
  p.QXKE_DESC_EUS = kTituloEuskera;
  return store::storeRow(ado_, store::withoutLogin(psBase), kProjects, keyOf(p),
                         store::AddRow::WhenMissing,
                         [&](ke::ado::Recordset& rs, bool) { assignRow(rs, p); });
}

bool ClsIL::Validar_Proyecto80(S psBase, const T_cls80& PROYECTO) {
  w_.proyecto80 = PROYECTO;
  const T_cls80& p = w_.proyecto80;
  return store::storeRow(
      ado_, store::withoutLogin(psBase), kProjects, keyOf(p), store::AddRow::Never,
      [&](ke::ado::Recordset& rs, bool) { rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO); });
}

bool ClsIL::Graba_Contrato80(S psBase, Modo_Grabar Modo, const T_clsContrato80& Contrato) {
  w_.contrato80 = Contrato;
  const T_clsContrato80& c = w_.contrato80;
  // A contract is added only under a number that numbering handed out.
  return store::storeNumberedRow(
      ado_, store::withoutLogin(psBase), kContracts,
      contractKey(c.QXKE_NIF, c.QXKE_DISCRIMI, c.QXKE_SUBTIPO, c.QXKE_IDCON),
      store::addRowFor(Modo), c, "QXKE_IDCON", c.QXKE_IDCON > 0);
}

bool ClsIL::Borrar_Contrato80(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t Contrato) {
  return store::deleteRow(ado_, store::withoutLogin(psBase), kContracts,
                          contractKey(NIF, DISCRIMI, SUBTIPO, Contrato));
}

T_cls80 ClsIL::Recupera_Proyecto80(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                                   S Anio) {
  if (store::readEntityProject(ado_, store::withoutLogin(psBase), kProjects, psNif, psDISCRIMI,
                               Servicio, Tipo, SUBTIPO, Anio, w_.proyecto80)) {
    return w_.proyecto80;
  }
  return T_cls80{};
}

T_clsContrato80 ClsIL::Recupera_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                           std::int32_t psNRO) {
  if (store::readFirst(ado_, store::withoutLogin(psBase), kContracts,
                       contractKey(psNif, psDISCRIMI, SUBTIPO, psNRO), w_.contrato80)) {
    return w_.contrato80;
  }
  return T_clsContrato80{};
}

}  // namespace KEIL05LIB
