// keil05-admin: installation tasks for the application's databases.
//   keil05-admin create [--schema-dir DIR] [--force] --application FILE [--auxiliary FILE]
//                       [--export FILE]     (the export template)
//   keil05-admin demo FOLDER [--force]  (a ready demo data folder; prints its configuration file)
//   keil05-admin password FILE        (reads the current and the new password from standard
//                                      input, one per line; an empty new password removes it)

#include <iostream>
#include <string>
#include <vector>

#include "platform/ado/error.h"
#include "tools/admin/admin.h"
#include "tools/admin/demo.h"

namespace {

int usage() {
  std::cerr << "uso: keil05-admin create [--schema-dir DIR] [--force] --application FICHERO "
               "[--auxiliary FICHERO] [--export FICHERO]\n"
               "     keil05-admin demo CARPETA [--force]\n"
               "     keil05-admin password FICHERO   (contraseña actual y nueva por la entrada "
               "estándar, una por línea)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  try {
    if (args[0] == "create") {
      std::string schemaDir = KE_DEFAULT_SCHEMA_DIR, app, aux, exp;
      bool force = false;
      for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::string {
          if (i + 1 >= args.size()) throw std::invalid_argument(a);
          return args[++i];
        };
        if (a == "--schema-dir")
          schemaDir = next();
        else if (a == "--application")
          app = next();
        else if (a == "--auxiliary")
          aux = next();
        else if (a == "--export")
          exp = next();
        else if (a == "--force")
          force = true;
        else
          return usage();
      }
      if (app.empty() && aux.empty() && exp.empty()) return usage();
      using ke::admin::DatabaseKind;
      if (!app.empty()) {
        ke::admin::createDatabase(app, ke::admin::schemaFile(schemaDir, DatabaseKind::Application),
                                  force);
      }
      if (!aux.empty()) {
        ke::admin::createDatabase(aux, ke::admin::schemaFile(schemaDir, DatabaseKind::Auxiliary),
                                  force);
      }
      if (!exp.empty()) ke::admin::createExportTemplate(exp, schemaDir, force);
      return 0;
    }
    if (args[0] == "demo" && (args.size() == 2 || (args.size() == 3 && args[2] == "--force"))) {
      const ke::admin::DemoFolder d =
          ke::admin::makeDemoFolder(args[1], KE_DEFAULT_RESOURCES_DIR, args.size() == 3);
      std::cout << d.iniPath << "\n";
      return 0;
    }
    if (args[0] == "password" && args.size() == 2) {
      std::string current, fresh;
      std::getline(std::cin, current);
      std::getline(std::cin, fresh);
      ke::admin::changePassword(args[1], current, fresh);
      return 0;
    }
  } catch (const ke::ado::Error& e) {
    std::cerr << "keil05-admin: " << e.number() << " - " << e.what() << "\n";
    return 1;
  } catch (const std::exception&) {
    return usage();
  }
  return usage();
}
