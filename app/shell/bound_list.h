#pragma once
// The connection text of a read-only list (a bound grid) over one of the databases of the
// data folder: the application database (ModVar::gsBaseIL) or the auxiliary database
// (ModVar::gsBaseAX).

#include <string>

namespace ke::shell {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + the data folder (gsUbica) + the file name
// + ";Persist Security Info=False", then ";Jet OLEDB:System Database=" + the workgroup file
// in the folder of the application database, only when one is configured (gsBasSys), then
// ";Jet OLEDB:Database Password=" + the deciphered password (gsContrasena).
std::string boundListConnection(const std::string& databaseFile);

}  // namespace ke::shell
