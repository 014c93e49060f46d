// Line-80 record kinds: one project per entity and subtype (DBQX80PR), which always carries
// the line's fixed titles, and its contracts (DBQX80DC), numbered within entity and subtype.
// These operations connect without a workgroup file and without a password.

#include <limits>

#include "library/cls_il.h"
#include "library/per_call.h"
#include "library/record_io.h"

namespace KEIL05LIB {
namespace {

using ke::ado::Value;

constexpr const char* kTituloCastellano =
    "Fomento de la estabilidad y mejora de la calidad en el empleo";
constexpr const char* kTituloEuskera = "Enpleguan egonkortasuna sustatzea eta kalitatea hobetzea";

constexpr const char* kProyecto =
    "SELECT * FROM DBQX80PR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ?";
constexpr const char* kContrato =
    "SELECT * FROM DBQX80DC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? "
    "AND QXKE_IDCON = ?";
constexpr const char* kMayorContrato =
    "SELECT MAX(QXKE_IDCON) AS MAYOR FROM DBQX80DC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? "
    "AND QXKE_SUBTIPO = ?";

Params entityKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo) {
  return {Value(nif), Value(discrimi), Value(subtipo)};
}

Params contractKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo,
                   std::int32_t contrato) {
  return {Value(nif), Value(discrimi), Value(subtipo), Value(contrato)};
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

NumberResult ClsIL::Obten_Numero_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kMayorContrato, entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (!rs) return std::nullopt;
  const NumberResult next = nextNumber(*rs);
  if (next) w_.contrato80.QXKE_IDCON = *next;
  return next;
}

T_clsContrato80 ClsIL::Inicializa_Contrato80(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) {
  const NumberResult number = Obten_Numero_Contrato80(psBaseIL, psNif, psDISCRIMI, SUBTIPO);
  // A new contract carries a number of its own or none (0), never one left by another record.
  T_clsContrato80 c;
  c.QXKE_NIF = psNif;
  c.QXKE_DISCRIMI = psDISCRIMI;
  c.QXKE_SUBTIPO = SUBTIPO;
  c.QXKE_IDCON = number.value_or(0);
  w_.contrato80 = c;
  return c;
}

bool ClsIL::Graba_Proyecto80(S psBase, const T_cls80& PROYECTO) {
  w_.proyecto80 = PROYECTO;
  T_cls80 p = PROYECTO;
  p.QXKE_DESC_CAS = kTituloCastellano;
  p.QXKE_DESC_EUS = kTituloEuskera;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kProyecto, entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO));
    if (!rs) return false;
    if (rs->empty()) rs->addNew();
    assignRow(*rs, p);
    rs->update();
    return true;
  });
}

bool ClsIL::Validar_Proyecto80(S psBase, const T_cls80& PROYECTO) {
  w_.proyecto80 = PROYECTO;
  const T_cls80 p = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kProyecto, entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO));
    if (!rs || rs->empty()) return false;
    rs->setField("QXKE_VALIDADO", Value(p.QXKE_VALIDADO));
    rs->update();
    return true;
  });
}

bool ClsIL::Graba_Contrato80(S psBase, Modo_Grabar Modo, const T_clsContrato80& Contrato) {
  w_.contrato80 = Contrato;
  const T_clsContrato80 c = Contrato;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kContrato, contractKey(c.QXKE_NIF, c.QXKE_DISCRIMI,
                                                       c.QXKE_SUBTIPO, c.QXKE_IDCON));
    if (!rs) return false;
    if (Modo == Modo_Grabar::NUEVO || rs->empty()) {
      // A contract is stored only under a number that numbering handed out.
      if (c.QXKE_IDCON <= 0) return false;
      rs->addNew();
      assignRow(*rs, c);
    } else {
      assignRow(*rs, c, {"QXKE_IDCON"});
    }
    rs->update();
    return true;
  });
}

bool ClsIL::Borrar_Contrato80(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t Contrato) {
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kContrato, contractKey(NIF, DISCRIMI, SUBTIPO, Contrato));
    if (!rs || rs->empty()) return false;
    rs->deleteCurrent();
    return true;
  });
}

T_cls80 ClsIL::Recupera_Proyecto80(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                                   S Anio) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kProyecto, entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (!rs) return T_cls80{};
  T_cls80 p;
  if (rs->empty()) {
    p.QXKE_NIF = psNif;
    p.QXKE_DISCRIMI = psDISCRIMI;
    p.QXKE_SERV = Servicio;
    p.QXKE_TIPO = Tipo;
    p.QXKE_SUBTIPO = SUBTIPO;
    p.QXKE_ANIO = Anio;
    p.NUEVO = true;
  } else {
    readRow(*rs, p);
    p.NUEVO = false;
  }
  w_.proyecto80 = p;
  return p;
}

T_clsContrato80 ClsIL::Recupera_Contrato80(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                           std::int32_t psNRO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kContrato, contractKey(psNif, psDISCRIMI, SUBTIPO, psNRO));
  if (!rs || rs->empty()) return T_clsContrato80{};
  T_clsContrato80 c;
  readRow(*rs, c);
  w_.contrato80 = c;
  return c;
}

}  // namespace KEIL05LIB
