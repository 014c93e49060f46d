// Personnel expenses of a project (DBQXILGP), numbered within the project, and the project's
// remuneration: the sum of its contracts' gross annual pay (DBQXILDC) and the storing of two
// amounts of the project row. These operations connect without a workgroup file and without
// a password.

#include <limits>

#include "library/cls_il.h"
#include "library/per_call.h"
#include "library/record_io.h"

namespace KEIL05LIB {
namespace {

using ke::ado::Value;

constexpr const char* kGasto =
    "SELECT * FROM DBQXILGP WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? "
    "AND QXKE_IDPRO = ? AND QXKE_IDGASTO = ?";
constexpr const char* kMayorGasto =
    "SELECT MAX(QXKE_IDGASTO) AS MAYOR FROM DBQXILGP WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? "
    "AND QXKE_SUBTIPO = ? AND QXKE_IDPRO = ?";
constexpr const char* kRetribucion =
    "SELECT SUM(QXKE_RETRIBUCION) AS TOTAL FROM DBQXILDC WHERE QXKE_NIF = ? "
    "AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND QXKE_IDPRO = ?";
constexpr const char* kProyecto =
    "SELECT * FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? "
    "AND QXKE_IDPRO = ?";

Params projectKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo,
                  std::int32_t proyecto) {
  return {Value(nif), Value(discrimi), Value(subtipo), Value(proyecto)};
}

Params expenseKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo,
                  std::int32_t proyecto, std::int32_t gasto) {
  return {Value(nif), Value(discrimi), Value(subtipo), Value(proyecto), Value(gasto)};
}

// The highest stored number plus one, 1 when there is none; nothing when it cannot be had.
NumberResult nextNumber(const ke::ado::Recordset& rs) {
  if (rs.eof()) return 1;
  const Value& highest = rs.field(0);
  if (highest.isNull()) return 1;
  const std::int64_t next = highest.toInt64() + 1;
  if (next > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(next);
}

}  // namespace

NumberResult ClsIL::Obten_Numero_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                        std::int32_t psIDPRO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kMayorGasto, projectKey(psNif, psDISCRIMI, SUBTIPO, psIDPRO));
  if (!rs) return std::nullopt;
  const NumberResult next = nextNumber(*rs);
  if (next) w_.gasto1.QXKE_IDGASTO = *next;
  return next;
}

T_clsGasto1 ClsIL::Inicializa_Gasto1(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO,
                                     std::int32_t PROYECTO) {
  const NumberResult number = Obten_Numero_Gasto1(psBaseIL, psNif, psDISCRIMI, SUBTIPO, PROYECTO);
  // A new expense carries a number of its own or none (0), never one left by another record.
  T_clsGasto1 g;
  g.QXKE_NIF = psNif;
  g.QXKE_DISCRIMI = psDISCRIMI;
  g.QXKE_SUBTIPO = SUBTIPO;
  g.QXKE_IDPRO = PROYECTO;
  g.QXKE_IDGASTO = number.value_or(0);
  w_.gasto1 = g;
  return g;
}

bool ClsIL::Graba_Gasto1(S psBase, Modo_Grabar Modo, const T_clsGasto1& GASTO) {
  w_.gasto1 = GASTO;
  const T_clsGasto1 g = GASTO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kGasto, expenseKey(g.QXKE_NIF, g.QXKE_DISCRIMI, g.QXKE_SUBTIPO,
                                                   g.QXKE_IDPRO, g.QXKE_IDGASTO));
    if (!rs) return false;
    if (Modo == Modo_Grabar::NUEVO || rs->empty()) {
      // An expense is stored only under numbers that numbering handed out.
      if (g.QXKE_IDPRO <= 0 || g.QXKE_IDGASTO <= 0) return false;
      rs->addNew();
      assignRow(*rs, g);
    } else {
      assignRow(*rs, g, {"QXKE_IDGASTO"});
    }
    rs->update();
    return true;
  });
}

bool ClsIL::Borrar_Gasto1(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                          std::int32_t GASTO) {
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kGasto, expenseKey(NIF, DISCRIMI, SUBTIPO, PROYECTO, GASTO));
    if (!rs || rs->empty()) return false;
    rs->deleteCurrent();
    return true;
  });
}

T_clsGasto1 ClsIL::Recupera_Gasto1(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                   std::int32_t psPROY, std::int32_t psNRO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kGasto, expenseKey(psNif, psDISCRIMI, SUBTIPO, psPROY, psNRO));
  if (!rs || rs->empty()) return T_clsGasto1{};
  T_clsGasto1 g;
  readRow(*rs, g);
  w_.gasto1 = g;
  return g;
}

double ClsIL::Calcular_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) {
  w_.proyecto = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kRetribucion, projectKey(PROYECTO.QXKE_NIF, PROYECTO.QXKE_DISCRIMI,
                                                       PROYECTO.QXKE_SUBTIPO, PROYECTO.QXKE_IDPRO));
  if (!rs || rs->eof()) return 0.0;
  return rs->field(0).toDouble();
}

bool ClsIL::Actualiza_Retribucion_Proyecto(S psBase, const T_clsIL& PROYECTO) {
  w_.proyecto = PROYECTO;
  const T_clsIL p = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kProyecto, projectKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO,
                                                      p.QXKE_IDPRO));
    if (!rs || rs->empty()) return false;
    rs->setField("QXKE_IMPPRE", Value(p.QXKE_IMPPRE));
    rs->setField("QXKE_TOTAL", Value(p.QXKE_TOTAL));
    rs->update();
    return true;
  });
}

}  // namespace KEIL05LIB
