#pragma once
// The Jet connection string: built as the record store and the pages write it, and parsed
// back into the pieces the layer opens from.

#include <string>
#include <string_view>

namespace ke::ado {

struct ConnectionSettings {
  std::string dataSource;      // "Data Source"
  std::string systemDatabase;  // "Jet OLEDB:System Database" (workgroup file), "" when absent
  std::string password;        // "Jet OLEDB:Database Password", "" when absent
};

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<base>;Persist Security Info=False"
// then ";Jet OLEDB:System Database=<sys>" only when sys is not "", then
// ";Jet OLEDB:Database Password=<pwd>" only when pwd is not "".
// A value that would break the string (a ';', a quote, outer blanks) is quoted the OLE DB
// way; ordinary values stand unchanged.
std::string buildConnectionString(std::string_view base, std::string_view basSys = {},
                                  std::string_view password = {});

// Quotes a value for a connection string only when it needs it.
std::string quoteConnectionValue(std::string_view value);

// Keys are matched without regard to case, unknown keys are ignored, quoted values honoured.
ConnectionSettings parseConnectionString(std::string_view text);

}  // namespace ke::ado
