#include "app/shell/project_locks.h"

#include <exception>
#include <filesystem>

#include "app/shell/messages.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ModUtil {
namespace {

using ke::shell::LockOutcome;

constexpr const char* kKeyCondition =
    " WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_IDPRO = ? AND QXKE_SUBTIPO = ?";

ke::ado::Params projectKey(const std::string& nif, const std::string& discrimi,
                           std::int32_t idProyecto, const std::string& subtipo) {
  return {nif, discrimi, idProyecto, subtipo};
}

// Puts a new connection helper into goADO and connects it to the application database.
bool connect(ke::ado::ConnectionPtr& connection) {
  ModVar::goADO = ke::shell::newKEADO05();
  if (!ModVar::goADO) return false;
  return ModVar::goADO->ConectaADO(connection, ke::shell::applicationDatabasePath(),
                                   ke::shell::workgroupPath(), ModVar::gsContrasena) == 0;
}

LockOutcome setLock(bool lock, const std::string& nif, const std::string& discrimi,
                    std::int32_t idProyecto, const std::string& subtipo) {
  if (ModVar::gsModoProyecto != "MODIFICAR") return LockOutcome::NotModifyMode;
  ke::ado::ConnectionPtr connection;
  if (!connect(connection)) return LockOutcome::Failed;
  LockOutcome outcome = LockOutcome::Failed;
  try {
    const std::string sql =
        lock ? std::string("UPDATE TBQXILPR SET QXKE_BLOQUEO = 1") + kKeyCondition +
                   " AND (QXKE_BLOQUEO IS NULL OR QXKE_BLOQUEO <> 1)"
             : std::string("UPDATE TBQXILPR SET QXKE_BLOQUEO = 0") + kKeyCondition;
    const int changed = connection->execute(sql, projectKey(nif, discrimi, idProyecto, subtipo));
    outcome = changed > 0 ? LockOutcome::Done : LockOutcome::NotTaken;
  } catch (const ke::ado::Error&) {
    // A lock that cannot be taken or given back fails without a message; Failed says so.
  }
  ModVar::goADO->DesConectaADO(connection);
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
  ke::ado::ConnectionPtr connection;
  if (!connect(connection)) return false;
  bool locked = false;
  ke::ado::RecordsetPtr rows;
  const std::string sql = std::string("SELECT QXKE_BLOQUEO FROM TBQXILPR") + kKeyCondition;
  if (ModVar::goADO->RsADO(rows, connection, sql, KEIL05LIB::T_Bloqueo::Sin_Bloqueo,
                           projectKey(psNif, psDiscrimi, plIdProyecto, psSubtipo)) == 0) {
    try {
      const ke::ado::Value& value = rows->field("QXKE_BLOQUEO");
      locked = !value.isNull() && value.toDouble() == 1.0;
    } catch (const ke::ado::Error& e) {
      ke::shell::showSystemError(ke::shell::kProductName,
                                 std::to_string(e.number()) + " - " + e.description());
    }
    rows->close();
  }
  rows.reset();
  ModVar::goADO->DesConectaADO(connection);
  return locked;
}

}  // namespace ModUtil

namespace MDIIL05 {
namespace {

bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::int32_t Desbloquea_Proyectos(const std::string& psOrigen, const std::string& psBasSys,
                                  const std::string& psContrasena) {
  try {
    ke::ado::Connection connection;
    connection.setConnectionString(
        ke::ado::buildConnectionString(psOrigen, psBasSys, psContrasena));
    connection.setMode(ke::ado::kModeShareExclusive);
    connection.open();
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
