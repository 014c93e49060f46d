#pragma once
// MDIIL05: the import of an entity's general-data file ("RV05*.MDB", an SQLite file) into the
// six entity tables of the application database, and its check. The main window's toolbar
// runs it for the key "IMPORTA" after the file chooser.
//
// The file is only read: it is opened and attached read-only, with nothing written beside it,
// so that a file on read-only media imports. Only tables the file stores count: a view or a
// virtual table under one of the six names is a missing table, and nothing of the file runs.
// Every text is stored as valid UTF-8; a text that is not valid UTF-8 is read as
// Windows-1252.
//
// One import is one transaction: the file is attached read-only (its path bound), and inside
// one immediate transaction the entity's stored rows are deleted (only when it was imported
// before and the user said yes) and the file's rows of the six tables appended, each with its
// explicit column list and restricted to the key read from the file's first TBQXDAGE row; any
// failure rolls everything back. The file is always detached again.
//
// Refused before any question or write, each with a message that says why (title 9012):
//   a file that cannot be opened (5042), a file without an entity (5050), a file missing one
//   of the six tables or one of their columns (5051). A failure while writing shows 5049;
//   an application database that does not open shows 5042. The stored rows stay as they were.

#include <string>

namespace MDIIL05 {

// Imports the entity of the file at `path` (as the file system spells it). True when the
// file's rows are now stored; False when the user declined the replacement or the import
// failed (the user has been told why). Writes gsNifImportado and gsDiscrimiImportado.
bool Importa_Entidad(std::string& path);

// Reads the entity key of the file named by gsRutaElegida into gsNifImportado and
// gsDiscrimiImportado ("" for an empty file) and tells whether the application database
// already holds that entity's TBQXDAGE row. Any failure to open or read gives False.
bool bEntidadImportada();

}  // namespace MDIIL05
