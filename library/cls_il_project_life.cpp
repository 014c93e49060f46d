// The two ends of a project's life that must hold against other users: its first store,
// which never lands on a number someone else has taken meanwhile, and its deletion, which
// takes every child row with it.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "library/cls_il.h"
#include "library/cls_il_common.h"

namespace KEIL05LIB {
namespace {

constexpr const char* kProjects = "TBQXILPR";

// Every table whose rows carry a project's key.
constexpr std::array<const char*, 5> kChildTables = {"TBQXILCO", "TBQXILGC", "TBQXILIN", "TBQXILDC",
                                                     "TBQXILCP"};

}  // namespace

bool ClsIL::Borrar_Proyecto(S psBase, S NIF, S DISCRIMI, S SUBTIPO, std::int32_t PROYECTO,
                            S psBasSys, S psContrasena) {
  PerCall call(ado_, psBase, psBasSys, psContrasena);
  if (!call.connected()) return false;
  const store::Key key = store::projectKey(NIF, DISCRIMI, SUBTIPO, PROYECTO);
  return call.write([&] {
    if (call.connection()->execute(std::string("DELETE FROM ") + kProjects + key.where(),
                                   key.params()) == 0) {
      // Gone already: whoever deleted it answers for its rows; nothing is touched here.
      return false;
    }
    for (const char* child : kChildTables) {
      call.connection()->execute(std::string("DELETE FROM ") + child + key.where(), key.params());
    }
    return true;
  });
}

bool ClsIL::Graba_Proyecto_Nuevo(S psBase, T_clsIL& PROYECTO, S psBasSys, S psContrasena) {
  if (PROYECTO.QXKE_IDPRO <= 0) return false;  // a record whose numbering failed
  PerCall call(ado_, psBase, psBasSys, psContrasena);
  if (!call.connected()) return false;
  T_clsIL p = PROYECTO;
  const store::Key entity{{"QXKE_NIF", p.QXKE_NIF}, {"QXKE_DISCRIMI", p.QXKE_DISCRIMI}};
  const bool stored = call.write([&] {
    // Numbers are one sequence per entity over every line and subtype, so a number is taken
    // when any project of the entity carries it.
    RecordsetPtr taken = call.open(
        std::string("SELECT QXKE_IDPRO FROM ") + kProjects + entity.where() + " AND QXKE_IDPRO = ?",
        [&] {
          Params params = entity.params();
          params.push_back(p.QXKE_IDPRO);
          return params;
        }());
    if (!taken) return false;
    if (!taken->eof()) {
      RecordsetPtr highest =
          call.open(std::string("SELECT MAX(QXKE_IDPRO) AS NRO FROM ") + kProjects + entity.where(),
                    entity.params());
      if (!highest) return false;
      const std::int64_t next = highest->field("NRO").toInt64() + 1;
      if (next > std::numeric_limits<std::int32_t>::max()) return false;
      p.QXKE_IDPRO = static_cast<std::int32_t>(next);
    }
    const store::Key key =
        store::projectKey(p.QXKE_NIF, p.QXKE_DISCRIMI, p.QXKE_SUBTIPO, p.QXKE_IDPRO);
    // Rows left under this number by a project deleted without them (by an older program)
    // belong to no one; the new project must not inherit them.
    for (const char* child : kChildTables) {
      call.connection()->execute(std::string("DELETE FROM ") + child + key.where(), key.params());
    }
    RecordsetPtr rs =
        call.open(std::string("SELECT * FROM ") + kProjects + key.where(), key.params());
    if (!rs) return false;
    rs->addNew();
    assignRow(*rs, p);
    rs->update();
    return true;
  });
  if (!stored) return false;
  w_.proyecto = p;
  PROYECTO.QXKE_IDPRO = p.QXKE_IDPRO;
  return true;
}

}  // namespace KEIL05LIB
