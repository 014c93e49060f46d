// Participant statistics of an insertion project (TBQXILCO): one row per sex and age band,
// eight per project, created together and then saved one cell at a time.

#include <array>

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kStatistics = "TBQXILCO";

// The cells of a project in the order they are created: women, then men; by age band.
constexpr std::array<std::pair<const char*, const char*>, 8> kCells{{
    {"M", "1"},
    {"M", "2"},
    {"M", "3"},
    {"M", "9"},
    {"H", "1"},
    {"H", "2"},
    {"H", "3"},
    {"H", "9"},
}};

constexpr std::array<const char*, 13> kCounters{
    "QXKE_PART",   "QXKE_DESE_6",  "QXKE_DESE_612", "QXKE_DESE_1224", "QXKE_DESE_24",
    "QXKE_DESE_0", "QXKE_DISCA",   "QXKE_EXCLU",    "QXKE_RESTO",     "QXKE_EST_I",
    "QXKE_EST_II", "QXKE_EST_III", "QXKE_EST_IV"};

}  // namespace

bool ClsIL::Graba_Estadistica_Inicio(S psBase, const T_clsIL& PROYECTO, S psBasSys,
                                     S psContrasena) {
  w_.proyecto = PROYECTO;
  const T_clsIL& p = w_.proyecto;
  if (p.QXKE_IDPRO <= 0) return false;
  PerCall call(ado_, psBase, psBasSys, psContrasena);
  if (!call.connected()) return false;
  const store::Key key =
      store::projectKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO, p.QXKE_IDPRO);
  // The eight rows are added all together or not at all.
  return call.write([&] {
    RecordsetPtr rs =
        call.open(std::string("SELECT * FROM ") + kStatistics + key.where(), key.params());
    if (!rs) return false;
    // A project that has any row already is left as it is: its grid is there.
    if (!rs->eof()) return true;
    for (const auto& [sexo, edad] : kCells) {
      rs->addNew();
      rs->setField("QXKE_SEXO", sexo);
      rs->setField("QXKE_EDAD", edad);
      rs->setField("QXKE_NIF", p.QXKE_NIF);
      rs->setField("QXKE_DISCRIMI", p.QXKE_DISCRIMI);
      rs->setField("QXKE_SUBTIPO", p.QXKE_SUBTIPO);
      rs->setField("QXKE_IDPRO", p.QXKE_IDPRO);
      for (const char* counter : kCounters) rs->setField(counter, std::int32_t{0});
      rs->update();
    }
    return true;
  });
}

bool ClsIL::Graba_Estadistica(S psBase, Modo_Grabar Modo, const T_clsEstadistica& ESTADISTICA,
                              S psBasSys, S psContrasena) {
  w_.estadistica = ESTADISTICA;
  const T_clsEstadistica& e = w_.estadistica;
  if (e.QXKE_IDPRO <= 0) return false;
  return store::storeRow(
      ado_, {psBase, psBasSys, psContrasena}, kStatistics,
      store::projectKey(e.QXKE_NIF, e.QXKE_DISCRIMI, e.QXKE_SUBTIPO, e.QXKE_IDPRO)
          .with("QXKE_SEXO", e.QXKE_SEXO)
          .with("QXKE_EDAD", e.QXKE_EDAD),
      store::addRowFor(Modo), [&](ke::ado::Recordset& rs, bool inserting) {
        if (inserting) {
          assignRow(rs, e);
        } else {
          assignRow(rs, e, {"QXKE_SEXO", "QXKE_EDAD"});
        }
      });
}

T_clsEstadistica ClsIL::Recupera_Estadistica(S psBase, S psNif, S psDISCRIMI, S SUBTIPO,
                                             std::int32_t psPROY, S Sexo, S EDAD, S psBasSys,
                                             S psContrasena) {
  if (store::readFirst(ado_, {psBase, psBasSys, psContrasena}, kStatistics,
                       store::projectKey(psNif, psDISCRIMI, SUBTIPO, psPROY)
                           .with("QXKE_SEXO", Sexo)
                           .with("QXKE_EDAD", EDAD),
                       w_.estadistica)) {
    return w_.estadistica;
  }
  return T_clsEstadistica{};
}

}  // namespace KEIL05LIB
