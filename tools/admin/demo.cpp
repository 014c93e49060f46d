/*
 * Builds a complete demonstration folder: application, auxiliary and import databases with demo
 * rows, an export template, a cipher key, report templates and the configuration that ties them
 * together. The order matters: scripts run while the databases have no password, then one random
 * password is set on the application and auxiliary databases and stored enciphered in the
 * configuration. The configuration is written last, and its presence is what marks a folder as
 * already made.
 */
#include "tools/admin/demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/shell/mod_ini.h"
#include "app/shell/mod_util.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tools/admin/admin.h"

namespace ke::admin {
namespace fs = std::filesystem;
using ke::ado::Error;

namespace {

// The alphabet has 57 characters, without I, O, l, 0 or 1. sizeof counts the closing zero byte
// too, giving 58, so the last valid index is 58 - 2 = 56.
std::string randomText(std::size_t length) {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += alphabet[pick(device)];
  return out;
}

// Opens the database without a password, so it has to run before setPassword.
void runScript(const std::string& database, const std::string& scriptPath) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) return;  // a kind of database without demo rows
  std::stringstream sql;
  sql << in.rdbuf();
  ke::ado::Connection c;
  c.setConnectionString(ke::ado::buildConnectionString(database));
  c.open();
  c.inTransaction([&] {
    // The scripts hold several statements and whole-line comments; run them one by one.
    std::string body;
    // Comment lines are removed before the text is split, because an apostrophe or semicolon in a
    // comment would upset the quote count or cut a statement. A comment after code on the same
    // line is not removed.
    std::istringstream lines(sql.str());
    for (std::string line; std::getline(lines, line);) {
      const auto first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line.compare(first, 2, "--") == 0) continue;
      body += line + "\n";
    }
    std::string statement;
    bool quoted = false;
    for (char ch : body) {
      statement += ch;
      // A doubled apostrophe flips the flag twice and leaves it as it was: in 'it''s; ok' the
      // semicolon is still inside the quotes and does not end the statement.
      if (ch == '\'') quoted = !quoted;
      if (ch == ';' && !quoted) {
        // Only a semicolon sends a statement off, so the last one in a script needs its own.
        // Pieces holding nothing but blanks and semicolons are skipped.
        if (statement.find_first_not_of(" \t\r\n;") != std::string::npos) c.execute(statement);
        statement.clear();
      }
    }
  });
  c.close();
}

// The owner reads and writes, the group only reads.
constexpr unsigned kPrivateMode = 0640;

// Creates a new file that has its restricted permissions from its first byte on.
void writePrivately(const std::string& path, const std::string& content, mode_t mode) {
  // O_EXCL makes this fail on an existing file, so callers remove the old one first.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  // open takes the umask off the mode, fchmod does not: with umask 077, 0640 would become 0600 and
  // is put back to 0640 here.
  bool ok = fd >= 0 && ::fchmod(fd, mode) == 0;
  // write may take only part of the data, so the loop goes on from what is done. An interrupted
  // call is repeated; zero bytes written counts as failure.
  for (std::size_t done = 0; ok && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) throw Error(ke::ado::err::kGeneric, "No se puede escribir " + path + ".");
}

void setPassword(const std::string& database, const std::string& password) {
  ke::ado::Connection c;
  c.setConnectionString(ke::ado::buildConnectionString(database));
  c.open();
  ke::ado::setDatabasePassword(c, password);
  c.close();
}

}  // namespace

DemoFolder makeDemoFolder(const std::string& folderIn, const std::string& resourcesDir,
                          bool overwrite) {
  // Later names are joined by plain concatenation, so the folder must end in a slash. The path is
  // made absolute because it is also written into the configuration.
  std::string folder = fs::absolute(folderIn).lexically_normal().string();
  if (folder.back() != '/') folder += '/';
  const std::string schema = resourcesDir + "/schema";
  const std::string demo = resourcesDir + "/demo";
  DemoFolder out{folder, folder + "KEIL05.ini", folder + "import/RV05DEMO.MDB"};
  // The longest value the configuration holds is the reports' folder.
  if (!ModIni::Valor_Legible(folder + "informes/")) {
    // The 9 is the length of "informes/", so the limit in the message counts the folder with its
    // closing slash.
    throw Error(ke::ado::err::kBadArgument,
                "La ruta de la carpeta de demostración es demasiado larga para el archivo de "
                "configuración (como mucho " +
                    std::to_string(ModIni::kMaxValueLength - 9) + " caracteres).");
  }
  // Only the configuration file is checked. A run that stopped before writing it can be repeated
  // without overwrite, and the databases are replaced either way.
  if (fs::exists(out.iniPath) && !overwrite) {
    throw Error(ke::ado::err::kGeneric, "La carpeta de demostración " + folder + " ya existe.");
  }
  for (const char* sub : {"", "import", "envio", "tmp", "informes", "disquete"})
    fs::create_directories(folder + sub);

  // The database password keeps out only those who go through the program or the library:
  // the files themselves are readable by their owner and group only.
  const std::string app = folder + "IL05.MDB", aux = folder + "AUX05.MDB";
  createDatabase(app, schemaFile(schema, DatabaseKind::Application), true, kPrivateMode);
  createDatabase(aux, schemaFile(schema, DatabaseKind::Auxiliary), true, kPrivateMode);
  runScript(app, demo + "/application-demo.sql");
  runScript(aux, demo + "/auxiliary-demo.sql");
  createDatabase(out.importFile, schemaFile(schema, DatabaseKind::Application), true, kPrivateMode);
  runScript(out.importFile, demo + "/import-demo.sql");
  createExportTemplate(folder + "EXP05.MDB", schema, true);

  // A password of its own for every demo folder, and a cipher key to keep it enciphered.
  // Only a password the configuration file keeps exactly is drawn.
  const std::string key = randomText(9);
  // The key stays fixed and only the password is drawn again, until its enciphered form can be
  // stored.
  std::string password;
  do {
    password = randomText(12);
  } while (!ModUtil::Contrasena_Guardable(key, password));
  setPassword(app, password);
  setPassword(aux, password);
  const std::string keyPath = folder + "KEIL05.key";
  fs::remove(keyPath);
  writePrivately(keyPath, key, 0600);

  // The text is collected in memory and written once the report templates are in place. [Informes]
  // must remain the last section, as the loop below adds its RPT keys to it.
  std::ostringstream ini;
  ini << "[Parametros]\n"
      << "NETCONFIG=L\n"
      << "UBICA=" << folder << "\n"
      << "EXTENBAS=MDB\n"
      << "BASIL=IL05\n"
      << "BASAX=AUX05\n"
      << "BASSYS=\n"
      << "BASPWD=" << ModUtil::Cifra_Cadena(key, password, 1) << "\n"
      << "\n[Importa]\n"
      << "RUTA=" << folder << "import/\n"
      << "\n[Exporta]\n"
      << "BASEXP=EXP05\n"
      << "UBIEXP=" << folder << "\n"
      << "UBITMP=" << folder << "tmp/\n"
      << "NOMBREXML=QXKEIL\n"
      << "EXTENXMLC=kez\n"
      << "CLIENTE=FEN\n"
      << "UBIDISQ=" << folder << "disquete/\n"
      << "\n[Informe]\n"
      << "UBIRPT=" << folder << "informes/\n"
      << "\n[CODIGOS]\n"
      << "SERIL=05\n"
      << "TIPIL=01\n"
      << "SUBIL=IL\n"
      << "A\xC3\x91O=2005\n"
      << "\n[Informes]\n"
      << "UBIRPT=" << folder << "informes/\n";
  // The templates of the seven application forms, named by the keys RPT01 to RPT07.
  for (int i = 1; i <= 7; ++i) {
    // With i = 3 this copies RPT03.json and adds the line RPT03=RPT03.json. The fixed "RPT0" fits
    // one digit only, so up to 9.
    const std::string name = "RPT0" + std::to_string(i) + ".json";
    fs::copy_file(resourcesDir + "/reports/" + name, folder + "informes/" + name,
                  fs::copy_options::overwrite_existing);
    ini << "RPT0" << i << "=" << name << "\n";
  }
  fs::remove(out.iniPath);
  writePrivately(out.iniPath, ini.str(), kPrivateMode);
  return out;
}

}  // namespace ke::admin
