#pragma once
// A ready demo data folder: application and auxiliary databases with fictional code tables
// and entities, a general-data file to import, the configuration file and its cipher key.

#include <string>

namespace ke::admin {

struct DemoFolder {
  std::string folder;      // where the data live, ending in "/"
  std::string iniPath;     // the configuration file to start the program with
  std::string importFile;  // the general-data file that can be imported
};

// resourcesDir holds schema/ and demo/. The database password and the cipher key are drawn
// at random and kept only enciphered in the configuration file and in the key file (0600);
// the databases and the configuration file are readable by owner and group only (0640). A
// folder whose path the configuration file could not hold is refused.
// Refuses an existing demo folder unless overwrite.
DemoFolder makeDemoFolder(const std::string& folder, const std::string& resourcesDir,
                          bool overwrite);

}  // namespace ke::admin
