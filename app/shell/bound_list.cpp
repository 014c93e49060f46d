/*
 * Builds the text with which a bound grid opens a database file of the data folder.
 */
#include "app/shell/bound_list.h"

#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection_string.h"

namespace ke::shell {

std::string boundListConnection(const std::string& databaseFile) {
  using ke::ado::quoteConnectionValue;
  std::string text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";
  // Quoted because a semicolon in a path or password would otherwise end the value and start
  // another property.
  text += quoteConnectionValue(ModVar::gsUbica + databaseFile);
  text += ";Persist Security Info=False";
  if (!ModVar::gsBasSys.empty()) {
    text += ";Jet OLEDB:System Database=";
    text +=
        quoteConnectionValue(ModUtil::Obten_Carpeta(applicationDatabasePath()) + ModVar::gsBasSys);
  }
  text += ";Jet OLEDB:Database Password=";
  text += quoteConnectionValue(ModVar::gsContrasena);
  return text;
}

}  // namespace ke::shell
