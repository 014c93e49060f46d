#pragma once
// Installation tasks: empty databases made from the schema files, and database passwords.

#include <string>

namespace ke::admin {

enum class DatabaseKind { Application, Auxiliary };

// The schema file of a kind of database inside a schema folder.
std::string schemaFile(const std::string& schemaDir, DatabaseKind kind);

// Creates a database file from a schema file. Refuses (throws ke::ado::Error) when the file
// exists, unless overwrite; a failed creation leaves no file behind.
void createDatabase(const std::string& path, const std::string& schemaPath, bool overwrite);

// Creates the export template: a database without password holding, empty, the tables of the
// application schema that an export fills (the entity's and the project tables), and nothing
// else. Refuses an existing file unless overwrite; a failure leaves no file behind.
void createExportTemplate(const std::string& path, const std::string& schemaDir, bool overwrite);

// Sets, changes or (with an empty new password) removes the password of a database.
// The current password must be given when the database has one.
void changePassword(const std::string& path, const std::string& currentPassword,
                    const std::string& newPassword);

}  // namespace ke::admin
