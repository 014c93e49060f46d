#pragma once
// Edit locks of projects: column QXKE_BLOQUEO of TBQXILPR, 1 while a user has the project
// open for modification, 0 when it is free (only exactly 1 counts as locked). The project
// pages take and give back the lock, the project list tests it, and the start-up clears all
// locks when no one else has the application database open.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ke::shell {

enum class LockOutcome {
  Done,           // the lock was taken or given back
  NotModifyMode,  // gsModoProyecto is not "MODIFICAR": the database was not touched
  NotTaken,       // the project is locked already (or has no row): the lock is not ours
  Failed,         // the database could not be reached or refused the change
};

// The locks this program took (Bloquea_Proyecto done) and has not given back yet.
std::size_t heldLockCount();
// Gives back every lock this program took and still holds, in any mode, as the exits of the
// pages that took them do: for a program told to end. Only rows still locked are touched.
// Returns how many were given back; one that fails stays held (and is tried again on the
// next call).
int giveBackHeldLocks();

}  // namespace ke::shell

namespace ModUtil {

// Take the project's lock, only in mode "MODIFICAR". The lock is set only where it is not
// already 1, in one statement, so that of two users only one can take it.
ke::shell::LockOutcome Bloquea_Proyecto(const std::string& psNif, const std::string& psDiscrimi,
                                        std::int32_t plIdProyecto, const std::string& psSubtipo);
// Give the project's lock back, only in mode "MODIFICAR".
ke::shell::LockOutcome Desbloquea_Proyecto(const std::string& psNif, const std::string& psDiscrimi,
                                           std::int32_t plIdProyecto, const std::string& psSubtipo);
// True when the project's QXKE_BLOQUEO is exactly 1. Runs in every mode. A database that
// cannot be opened answers false without a message; an error while reading the row (a
// missing row among them) shows a plain system box with the error number and description,
// then answers false.
bool bProyectoBloqueado(const std::string& psNif, const std::string& psDiscrimi,
                        std::int32_t plIdProyecto, const std::string& psSubtipo);

}  // namespace ModUtil

namespace MDIIL05 {

// Clears every project lock when no one else has the application database open: opens it
// share-exclusive and sets QXKE_BLOQUEO to 0 on every row. Returns 0 when done, else the
// number of the error met; when another user has the database open (0x80004005) it waits
// half a second first. Nothing is shown.
std::int32_t Desbloquea_Proyectos(const std::string& psOrigen, const std::string& psBasSys,
                                  const std::string& psContrasena);

}  // namespace MDIIL05
