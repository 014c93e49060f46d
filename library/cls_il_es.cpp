// Social-economy record kinds: the project of an entity and subtype (DBQXESPR) and its
// partners with their paid-up capital (DBQXESSO). These operations connect without a
// workgroup file and without a password.

#include <limits>

#include "library/cls_il.h"
#include "library/per_call.h"
#include "library/record_io.h"

namespace KEIL05LIB {
namespace {

using ke::ado::Value;

constexpr const char* kProyecto =
    "SELECT * FROM DBQXESPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ?";
constexpr const char* kSocio =
    "SELECT * FROM DBQXESSO WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? "
    "AND QXKE_IDSO = ?";
constexpr const char* kMayorSocio =
    "SELECT MAX(QXKE_IDSO) AS MAYOR FROM DBQXESSO WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? "
    "AND QXKE_SUBTIPO = ?";
constexpr const char* kCapitalDesembolsado =
    "SELECT SUM(QXKE_DESEMBOL) AS TOTAL FROM DBQXESSO WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? "
    "AND QXKE_SUBTIPO = ?";

Params entityKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo) {
  return {Value(nif), Value(discrimi), Value(subtipo)};
}

Params partnerKey(const std::string& nif, const std::string& discrimi, const std::string& subtipo,
                  std::int32_t socio) {
  return {Value(nif), Value(discrimi), Value(subtipo), Value(socio)};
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

double sumOf(const ke::ado::Recordset& rs) { return rs.eof() ? 0.0 : rs.field(0).toDouble(); }

}  // namespace

NumberResult ClsIL::Obten_Numero_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kMayorSocio, entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (!rs) return std::nullopt;
  const NumberResult next = nextNumber(*rs);
  if (next) w_.socioES.QXKE_IDSO = *next;
  return next;
}

T_clsSocioES ClsIL::Inicializa_SocioES(S psNif, S psDISCRIMI, S psBaseIL, S SUBTIPO) {
  const NumberResult number = Obten_Numero_SocioES(psBaseIL, psNif, psDISCRIMI, SUBTIPO);
  // A new partner carries a number of its own or none (0), never one left by another record.
  T_clsSocioES socio;
  socio.QXKE_NIF = psNif;
  socio.QXKE_DISCRIMI = psDISCRIMI;
  socio.QXKE_SUBTIPO = SUBTIPO;
  socio.QXKE_IDSO = number.value_or(0);
  w_.socioES = socio;
  return socio;
}

bool ClsIL::Graba_ProyectoES(S psBase, Modo_Grabar Modo, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES p = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kProyecto, entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO));
    if (!rs) return false;
    if (Modo == Modo_Grabar::NUEVO || rs->empty()) rs->addNew();
    assignRow(*rs, p);
    rs->update();
    return true;
  });
}

double ClsIL::Calcular_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kCapitalDesembolsado, entityKey(PROYECTO.QXKE_NIF,
                                                                PROYECTO.QXKE_DISCRIMI,
                                                                PROYECTO.QXKE_SUBTIPO));
  return rs ? sumOf(*rs) : 0.0;
}

bool ClsIL::Actualiza_CapitalPropio_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES p = PROYECTO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kProyecto, entityKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO));
    if (!rs || rs->empty()) return false;
    rs->setField("QXKE_FCAPITALPR", Value(p.QXKE_FCAPITALPR));
    rs->setField("QXKE_VALIDADO", Value(p.QXKE_VALIDADO));
    rs->update();
    return true;
  });
}

bool ClsIL::Validar_ProyectoES(S psBase, const T_clsES& PROYECTO) {
  w_.proyectoES = PROYECTO;
  const T_clsES p = PROYECTO;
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

bool ClsIL::Graba_SocioES(S psBase, Modo_Grabar Modo, const T_clsSocioES& SOCIO) {
  w_.socioES = SOCIO;
  const T_clsSocioES s = SOCIO;
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kSocio, partnerKey(s.QXKE_NIF, s.QXKE_DISCRIMI, s.QXKE_SUBTIPO,
                                                   s.QXKE_IDSO));
    if (!rs) return false;
    if (Modo == Modo_Grabar::NUEVO || rs->empty()) {
      // A partner is stored only under a number that numbering handed out.
      if (s.QXKE_IDSO <= 0) return false;
      rs->addNew();
      assignRow(*rs, s);
    } else {
      assignRow(*rs, s, {"QXKE_IDSO"});
    }
    rs->update();
    return true;
  });
}

bool ClsIL::Borrar_Socio(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t SOCIO) {
  PerCall call(ado_, psBase, "", "");
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(kSocio, partnerKey(NIF, DISCRIMI, SUBTIPO, SOCIO));
    if (!rs || rs->empty()) return false;
    rs->deleteCurrent();
    return true;
  });
}

T_clsES ClsIL::Recupera_ProyectoES(S psBase, S psNif, S psDISCRIMI, S Servicio, S Tipo, S SUBTIPO,
                                   S Anio) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kProyecto, entityKey(psNif, psDISCRIMI, SUBTIPO));
  if (!rs) return T_clsES{};
  T_clsES p;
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
  w_.proyectoES = p;
  return p;
}

T_clsSocioES ClsIL::Recupera_SocioES(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                     std::int32_t psNRO) {
  PerCall call(ado_, psBase, "", "");
  RecordsetPtr rs = call.open(kSocio, partnerKey(psNif, psDISCRIMI, SUBTIPO, psNRO));
  if (!rs || rs->empty()) return T_clsSocioES{};
  T_clsSocioES s;
  readRow(*rs, s);
  w_.socioES = s;
  return s;
}

}  // namespace KEIL05LIB
