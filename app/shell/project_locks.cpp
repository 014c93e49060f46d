/*
 * Takes, tests and gives back project locks with single UPDATE or SELECT statements keyed by the
 * four columns of a project. The row count of the UPDATE decides the outcome, so no separate read
 * comes before it. Keys of locks taken here go into one set in the module state, which setLock
 * fills and giveBackHeldLocks empties when the program is told to end. The start-up reset stands
 * apart: it uses its own exclusive connection and does not touch the set.
 */
#include "app/shell/project_locks.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "app/shell/messages.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/page_query.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ModUtil {
namespace {

using ke::shell::LockOutcome;

// The placeholders are filled by position, so their order must stay that of projectKey.
constexpr const char* kKeyCondition =
    " WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_IDPRO = ? AND QXKE_SUBTIPO = ?";

ke::ado::Params projectKey(const std::string& nif, const std::string& discrimi,
                           std::int32_t idProyecto, const std::string& subtipo) {
  return {nif, discrimi, idProyecto, subtipo};
}

using Clave = std::tuple<std::string, std::string, std::int32_t, std::string>;

// The locks this program holds: taken by it and not given back.
std::set<Clave>& tomados() { return ModVar::state.locksHeld; }

// Gives the number of rows changed, or no value when the statement failed. The IS NULL test is
// needed because NULL <> 1 is not true in SQL, and the brackets keep the OR from reaching past the
// project's key.
std::optional<int> runLock(bool lock, const Clave& k, bool onlyLocked) {
  std::string sql = lock ? std::string("UPDATE TBQXILPR SET QXKE_BLOQUEO = 1") + kKeyCondition +
                               " AND (QXKE_BLOQUEO IS NULL OR QXKE_BLOQUEO <> 1)"
                         : std::string("UPDATE TBQXILPR SET QXKE_BLOQUEO = 0") + kKeyCondition;
  // Meant for unlocking only: joined to the locking condition it would match no row.
  if (onlyLocked) sql += " AND QXKE_BLOQUEO = 1";
  ke::shell::ConsultaPagina consulta;
  return consulta.ejecuta(
      sql, projectKey(std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)));
}

LockOutcome setLock(bool lock, const std::string& nif, const std::string& discrimi,
                    std::int32_t idProyecto, const std::string& subtipo) {
  if (ModVar::gsModoProyecto != "MODIFICAR") return LockOutcome::NotModifyMode;
  const Clave k{nif, discrimi, idProyecto, subtipo};
  const std::optional<int> changed = runLock(lock, k, false);
  // A lock that cannot be taken or given back fails without a message; Failed says so.
  if (!changed) return LockOutcome::Failed;
  const LockOutcome outcome = *changed > 0 ? LockOutcome::Done : LockOutcome::NotTaken;
  // Only a lock that changed a row is recorded, so one held by another user never enters the set.
  if (lock && outcome == LockOutcome::Done) tomados().insert(k);
  // The key goes even when no row changed; after a failure the return above has kept it, so it can
  // be tried again.
  if (!lock) tomados().erase(k);
  return outcome;
}

}  // namespace

LockOutcome Bloquea_Proyecto(const std::string& psNif, const std::string& psDiscrimi,
                             std::int32_t plIdProyecto, const std::string& psSubtipo) {
  return setLock(true, psNif, psDiscrimi, plIdProyecto, psSubtipo);
}

LockOutcome Desbloquea_Proyecto(const std::string& psNif, const std::string& psDiscrimi,
                                std::int32_t plIdProyecto, const std::string& psSubtipo) {
  return setLock(false, psNif, psDiscrimi, plIdProyecto, psSubtipo);
}

bool bProyectoBloqueado(const std::string& psNif, const std::string& psDiscrimi,
                        std::int32_t plIdProyecto, const std::string& psSubtipo) {
  ke::shell::ConsultaPagina consulta;
  const ke::ado::RecordsetPtr rows =
      consulta.abre(std::string("SELECT QXKE_BLOQUEO FROM TBQXILPR") + kKeyCondition,
                    projectKey(psNif, psDiscrimi, plIdProyecto, psSubtipo));
  // A database that cannot be read counts as not locked, without a box (the failure is in
  // the system log); only a read of the row that fails shows one.
  if (!rows) return false;
  try {
    const ke::ado::Value& value = rows->field("QXKE_BLOQUEO");
    // NULL, 0 and 2 all answer false; only 1 answers true.
    return !value.isNull() && value.toDouble() == 1.0;
  } catch (const ke::ado::Error& e) {
    ke::shell::showSystemError(ke::shell::kProductName, ke::shell::errorDetail(e));
  }
  return false;
}

}  // namespace ModUtil

namespace ke::shell {

std::size_t heldLockCount() { return ModUtil::tomados().size(); }

int giveBackHeldLocks() {
  int given = 0;
  std::set<ModUtil::Clave>& held = ModUtil::tomados();
  for (auto it = held.begin(); it != held.end();) {
    // This tests that the statement ran, not how many rows it changed: a lock already cleared in
    // the table (0 rows) also counts and leaves the set. With three held and the second failing,
    // the result is 2 and one key stays.
    if (ModUtil::runLock(false, *it, true)) {
      ++given;
      // erase hands back the next element, since the erased iterator can no longer be advanced.
      it = held.erase(it);
    } else {
      ++it;
    }
  }
  return given;
}

}  // namespace ke::shell

namespace MDIIL05 {
namespace {

bool isFile(const std::string& path) {
  std::error_code ec;
  // With the error code passed in, a path that cannot be examined answers false instead of
  // throwing.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The start-up runs this before holdPresence and ignores the result, so a failure leaves the locks
// as they were.
std::int32_t Desbloquea_Proyectos(const std::string& psOrigen, const std::string& psBasSys,
                                  const std::string& psContrasena) {
  try {
    ke::ado::Connection connection;
    connection.setConnectionString(
        ke::ado::buildConnectionString(psOrigen, psBasSys, psContrasena));
    // Set before open, so that the open itself fails while the database is in use and the UPDATE
    // is never reached.
    connection.setMode(ke::ado::kModeShareExclusive);
    connection.open();
    // IS NOT also matches NULL, so rows never locked are set to 0 too.
    connection.execute("UPDATE TBQXILPR SET QXKE_BLOQUEO = 0 WHERE QXKE_BLOQUEO IS NOT 0");
    connection.close();
    return 0;
  } catch (const ke::ado::Error& e) {
    // The layer gives the same number for a missing file as for a database in use; only the
    // latter is worth the pause.
    if (e.number() == ke::ado::err::kInUse && isFile(psOrigen) &&
        (psBasSys.empty() || isFile(psBasSys))) {
      ModUtil::Espera(0.5);
    }
    return e.number();
  } catch (const std::exception&) {
    return ke::ado::err::kGeneric;
  }
}

}  // namespace MDIIL05
