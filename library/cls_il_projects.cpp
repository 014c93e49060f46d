// Projects of an entity (table TBQXILPR): numbering, a new record, store, read back; and the
// totals and checked flag that the pages compute from a project's child rows.

#include <string>

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kProjects = "TBQXILPR";

// All four columns identify a row. Numbers run across subtypes, yet the right number with the
// wrong subtype does not match the project.
store::Key keyOf(const T_clsIL& p) {
  return store::projectKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO, p.QXKE_IDPRO);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Project record store

NumberResult ClsIL::Obten_Numero_Proyecto(S psBase, S psNif, S psDISCRIMI, S psBasSys,
                                          S psContrasena) {
  // One sequence per entity, over both lines and every subtype.
  const NumberResult n =
      store::nextNumber(ado_, {psBase, psBasSys, psContrasena}, kProjects, "QXKE_IDPRO",
                        store::Key{{"QXKE_NIF", psNif}, {"QXKE_DISCRIMI", psDISCRIMI}});
  // A failed numbering leaves the number already in w_.proyecto as it was; only the empty result
  // tells the caller.
  if (n) w_.proyecto.QXKE_IDPRO = *n;
  return n;
}

// Builds the record in w_.proyecto and returns a copy. Nothing is stored, so the number is only a
// proposal: another user may store a project under it first, which Graba_Proyecto_Nuevo checks
// again inside its write transaction.
T_clsIL ClsIL::Inicializa_Proyecto(S psNif, S psDISCRIMI, S psBaseIL, S Servicio, S Tipo, S SUBTIPO,
                                   S Accion, S Anio, S psBasSys, S psContrasena) {
  const NumberResult n = Obten_Numero_Proyecto(psBaseIL, psNif, psDISCRIMI, psBasSys, psContrasena);
  T_clsIL& p = w_.proyecto;
  // These two outlive the reset: if the working record held 50 and 20, the new project starts with
  // 50 and 20, while fields not set below return to their defaults.
  const double total1 = p.Total1;
  const double total2 = p.Total2;
  p = T_clsIL{};
  p.Total1 = total1;
  p.Total2 = total2;
  // Without a number the record carries 0, which no store accepts.
  p.QXKE_IDPRO = n.value_or(0);
  p.QXKE_NIF = psNif;
  p.QXKE_DISCRIMI = psDISCRIMI;
  p.QXKE_SERV = Servicio;
  p.QXKE_TIPO = Tipo;
  p.QXKE_SUBTIPO = SUBTIPO;
  p.QXKE_ANIO = Anio;
  p.QXKE_NUMEXP = 0;
  p.QXKE_ACCI = Accion;
  return p;
}

bool ClsIL::Graba_Proyecto(S psBase, Modo_Grabar Modo, const T_clsIL& PROYECTO, S psBasSys,
                           S psContrasena) {
  // The working copy is replaced before the number is checked, so even a refused record becomes
  // w_.proyecto.
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  if (p.QXKE_IDPRO <= 0) return false;  // a record whose numbering failed is never stored
  return store::storeRow(ado_, {psBase, psBasSys, psContrasena}, kProjects, keyOf(p),
                         store::addRowFor(Modo), [&](ke::ado::Recordset& rs, bool inserting) {
                           // If the stored row has QXKE_ANIO 2004 and the record carries 2005, the
                           // update changes the other columns but the year stays 2004, and
                           // w_.proyecto then differs from the row.
                           if (inserting) {
                             assignRow(rs, p);
                           } else {
                             // Written when the row is created only.
                             assignRow(rs, p,
                                       {"QXKE_IDPRO", "QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SERV",
                                        "QXKE_TIPO", "QXKE_SUBTIPO", "QXKE_ANIO", "QXKE_NUMEXP"});
                           }
                         });
}

T_clsIL ClsIL::Recupera_Proyecto(S psBase, S psNif, S psDISCRIMI, S SUBTIPO, std::int32_t psNRO,
                                 S psBasSys, S psContrasena) {
  // A project that is found also becomes the working record. When nothing is read, the caller gets
  // a default record rather than whatever w_.proyecto holds.
  if (store::readFirst(ado_, {psBase, psBasSys, psContrasena}, kProjects,
                       store::projectKey(psNif, psDISCRIMI, SUBTIPO, psNRO), w_.proyecto)) {
    return w_.proyecto;
  }
  return T_clsIL{};
}

// ---------------------------------------------------------------------------------------------
// Totals and checked flag: the writers change columns of a stored row and never add one.

bool ClsIL::Actualiza_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                     S psBasSys, S psContrasena) {
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  return store::storeRow(ado_, {psBase, psBasSys, psContrasena}, kProjects, keyOf(p),
                         store::AddRow::Never, [&](ke::ado::Recordset& rs, bool) {
                           // Type 1 or 2 picks one expense column and the other keeps its stored
                           // value; any other type writes neither, yet still writes the three
                           // columns below. Nothing is summed here, so the caller must bring
                           // QXKE_TOTAL up to date first.
                           if (TipoGasto == 1) rs.setField("QXKE_GASTO1", p.QXKE_GASTO1);
                           if (TipoGasto == 2) rs.setField("QXKE_GASTO2", p.QXKE_GASTO2);
                           rs.setField("QXKE_IMPPRE", p.QXKE_IMPPRE);
                           rs.setField("QXKE_TOTAL", p.QXKE_TOTAL);
                           rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO);
                         });
}

bool ClsIL::Actualiza_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys,
                                       S psContrasena) {
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  // The figures are written as given. Calcular_Ingreso_Proyecto returns its sum without putting it
  // in a record, so the caller has to set QXKE_INGENT and QXKE_TOTAL.
  return store::storeRow(ado_, {psBase, psBasSys, psContrasena}, kProjects, keyOf(p),
                         store::AddRow::Never, [&](ke::ado::Recordset& rs, bool) {
                           rs.setField("QXKE_INGENT", p.QXKE_INGENT);
                           rs.setField("QXKE_TOTAL", p.QXKE_TOTAL);
                           rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO);
                         });
}

bool ClsIL::Validar_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys, S psContrasena) {
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  // Only the flag reaches the table; amounts changed in PROYECTO enter w_.proyecto but not the
  // stored row.
  return store::storeRow(
      ado_, {psBase, psBasSys, psContrasena}, kProjects, keyOf(p), store::AddRow::Never,
      [&](ke::ado::Recordset& rs, bool) { rs.setField("QXKE_VALIDADO", p.QXKE_VALIDADO); });
}

Totales ClsIL::Calcular_Gasto_Proyecto(S psBase, std::int16_t TipoGasto, const T_clsIL& PROYECTO,
                                       S psBasSys, S psContrasena) {
  w_.proyecto = PROYECTO;
  Totales t;
  if (TipoGasto != 1 && TipoGasto != 2) return t;
  // One query yields both sums: rows with QXKE_IMPORTE 100 and 50 and QXKE_IMPIMP 80 and 30 give
  // Total1 150 and Total2 110. They go to the caller only, not into w_.proyecto.
  store::aggregate(ado_, {psBase, psBasSys, psContrasena},
                   "SUM(QXKE_IMPORTE) AS IMPORTE, SUM(QXKE_IMPIMP) AS IMPIMP", "TBQXILGC",
                   keyOf(w_.proyecto).with("QXKE_TIPO", std::to_string(TipoGasto)),
                   [&](const ke::ado::Recordset& rs) {
                     t.Total1 = rs.number("IMPORTE");
                     t.Total2 = rs.number("IMPIMP");
                   });
  return t;
}

double ClsIL::Calcular_Ingreso_Proyecto(S psBase, const T_clsIL& PROYECTO, S psBasSys,
                                        S psContrasena) {
  w_.proyecto = PROYECTO;
  // Stays 0.0 if the callback does not run, so a zero alone does not prove that the incomes were
  // read.
  double total = 0.0;
  store::aggregate(ado_, {psBase, psBasSys, psContrasena}, "SUM(QXKE_IMPORTE) AS IMPORTE",
                   "TBQXILIN", keyOf(w_.proyecto),
                   [&](const ke::ado::Recordset& rs) { total = rs.number("IMPORTE"); });
  return total;
}

double ClsIL::Calcular_Participantes_Proyecto(S psBase, const T_clsIL& PROYECTO, S Sexo, S psBasSys,
                                              S psContrasena) {
  w_.proyecto = PROYECTO;
  double total = 0.0;
  // The filter names the sex but no age band, so the bands add up: 4, 3, 2 and 1 in the four rows
  // of sex M give 10.
  store::aggregate(ado_, {psBase, psBasSys, psContrasena}, "SUM(QXKE_PART) AS PART", "TBQXILCO",
                   keyOf(w_.proyecto).with("QXKE_SEXO", Sexo),
                   [&](const ke::ado::Recordset& rs) { total = rs.number("PART"); });
  return total;
}

// ---------------------------------------------------------------------------------------------
// Batches

bool ClsIL::Comienza_Lote(S psBase, S psBasSys, S psContrasena) {
  return beginBatch(psBase, psBasSys, psContrasena);
}

bool ClsIL::Termina_Lote(bool pbConfirmar) { return endBatch(pbConfirmar); }

}  // namespace KEIL05LIB
