// Social-economy record kinds: the project of an entity and subtype (DBQXESPR) and its
// partners with their paid-up capital (DBQXESSO). These operations connect without a
// workgroup file and without a password.

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kProjects = "DBQXESPR";
constexpr const char* kPartners = "DBQXESSO";

// There is no project number in this key: entity and subtype identify the project. The same key,
// used on the partners' table, selects all partners of that project.
store::Key keyOf(const T_clsES& p) {
  return store::entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO);
}

// Storing, deleting and reading a partner all build their key here, so they address the same row.
// Partner 4 is the project's key plus QXKE_IDSO = 4.
store::Key partnerKey(const std::string& nif, const std::string& discrimi,
                      const std::string& subtipo, std::int32_t socio) {
  return store::entityKey(nif, discrimi, subtipo).with("QXKE_IDSO", socio);
}

}  // namespace

// Partners are counted per entity and subtype, the same scope as the project's key. The working
// record takes the number only if one was obtained.
NumberResult ClsIL::Obten_Numero_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) {
  const NumberResult n =
      store::nextNumber(ado_, store::withoutLogin(psBase), kPartners, "QXKE_IDSO",
                        store::entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (n) w_.socioES.QXKE_IDSO = *n;
  return n;
}

T_clsSocioES ClsIL::Inicializa_SocioES(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) {
  // Must run before the reset below, since it writes its number into the record that is then
  // cleared.
  const NumberResult n = Obten_Numero_SocioES(psBaseIL, psNif, psDISCRIMI, SUBTIPO);
  // A new partner carries a number of its own or none (0), never one left by another record.
  T_clsSocioES& s = w_.socioES;
  s = T_clsSocioES{};
  s.QXKE_NIF = psNif;
  s.QXKE_DISCRIMI = psDISCRIMI;
  s.QXKE_SUBTIPO = SUBTIPO;
  s.QXKE_IDSO = n.value_or(0);
  return s;
}

bool ClsIL::Graba_ProyectoES(S psBase, Modo_Grabar Modo, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES& p = w_.proyectoES;
  // The callback ignores the insert flag: this key has no handed-out number to protect, so an
  // insert and a change write the same columns.
  return store::storeRow(ado_, store::withoutLogin(psBase), kProjects, keyOf(p),
                         store::addRowFor(Modo),
                         [&](ke::ado::Recordset& rs, bool) { assignRow(rs, p); });
}

// Adds up the paid-up capital of the partners under the project's key; partners with 1000 and
// 2500.50 give 3500.50. Only the key fields of the argument matter. The sum is returned and not
// written to the project.
double ClsIL::Calcular_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  double total = 0.0;
  // The alias TOTAL in the expression and the name read in the callback must stay the same.
  store::aggregate(ado_, store::withoutLogin(psBase), "SUM(QXKE_DESEMBOL) AS TOTAL", kPartners,
                   keyOf(w_.proyectoES),
                   [&](const ke::ado::Recordset& rs) { total = rs.number("TOTAL"); });
  return total;
}

// Writes the two amounts and marks as the record holds them and sums nothing, so a new total must
// be put into the record first. With AddRow::Never a missing project isn't created from these two
// columns alone.
bool ClsIL::Actualiza_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES& p = w_.proyectoES;
  return store::storeRow(ado_, store::withoutLogin(psBase), kProjects, keyOf(p),
                         store::AddRow::Never, [&](ke::ado::Recordset& rs, bool) {
                           rs.setField("QXKE_FCAPITALPR", p.QXKE_FCAPITALPR);
                           rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO);
                         });
}

// Only the validation mark reaches the row. Other changes in the argument are copied to the
// working record but not stored.
bool ClsIL::Validar_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES& p = w_.proyectoES;
  return store::storeRow(
      ado_, store::withoutLogin(psBase), kProjects, keyOf(p), store::AddRow::Never,
      [&](ke::ado::Recordset& rs, bool) { rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO); });
}

// The last argument passed to the store tells whether the partner has a number above 0; a partner
// initialized without one carries 0 and fails that test.
bool ClsIL::Graba_SocioES(S psBase, Modo_Grabar Modo, const T_clsSocioES& SOCIO) {
  w_.socioES = SOCIO;
  const T_clsSocioES& s = w_.socioES;
  // A partner is added only under a number that numbering handed out.
  return store::storeNumberedRow(
      ado_, store::withoutLogin(psBase), kPartners,
      partnerKey(s.QXKE_NIF, s.QXKE_DISCRIMI, s.QXKE_SUBTIPO, s.QXKE_IDSO), store::addRowFor(Modo),
      s, "QXKE_IDSO", s.QXKE_IDSO > 0);
}

bool ClsIL::Borrar_Socio(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t SOCIO) {
  return store::deleteRow(ado_, store::withoutLogin(psBase), kPartners,
                          partnerKey(NIF, DISCRIMI, SUBTIPO, SOCIO));
}

// Servicio, Tipo and Anio go into the search here, although storing finds the row by entity and
// subtype alone.
T_clsES ClsIL::Recupera_ProyectoES(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                                   S Anio) {
  if (store::readEntityProject(ado_, store::withoutLogin(psBase), kProjects, psNif, psDISCRIMI,
                               Servicio, Tipo, SUBTIPO, Anio, w_.proyectoES)) {
    return w_.proyectoES;
  }
  return T_clsES{};
}

T_clsSocioES ClsIL::Recupera_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                     std::int32_t psNRO) {
  if (store::readFirst(ado_, store::withoutLogin(psBase), kPartners,
                       partnerKey(psNif, psDISCRIMI, SUBTIPO, psNRO), w_.socioES)) {
    return w_.socioES;
  }
  // A blank partner stands for "not found"; the caller gets no other sign.
  return T_clsSocioES{};
}

}  // namespace KEIL05LIB
