#pragma once
// Installation tasks: empty databases made from the schema files, and database passwords.

#include <string>

namespace ke::admin {

enum class DatabaseKind { Application, Auxiliary };

// The schema file of a kind of database inside a schema folder.
std::string schemaFile(const std::string& schemaDir, DatabaseKind kind);

// Creates a database file from a schema file. Refuses (throws ke::ado::Error) when the file
// exists, unless overwrite; a failed creation leaves no file behind. The new file is created
// with `mode` (less the umask) from the start.
void createDatabase(const std::string& path, const std::string& schemaPath, bool overwrite,
                    unsigned mode = 0666);

// Creates the export template: a database without password holding, empty, the tables of the
// application schema that an export fills (the entity's and the project tables), and nothing
// else. Refuses an existing file unless overwrite; a failure leaves no file behind.
void createExportTemplate(const std::string& path, const std::string& schemaDir, bool overwrite);

// Sets, changes or (with an empty new password) removes the password of a database.
// The current password must be given when the database has one. A new password that the
// configuration file could not keep enciphered (see ModUtil::Contrasena_Guardable, with the
// cipher key found for a configuration beside the database; without one, the bytes 0x00 and
// 0xFF that no key brings back) is refused with kBadArgument before anything changes.
void changePassword(const std::string& path, const std::string& currentPassword,
                    const std::string& newPassword);

}  // namespace ke::admin
