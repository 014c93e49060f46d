// The import of a general-data file: one entity with 10 representatives, 20 activities, 10
// accounts, 30 documents and a contact, into an application database that already holds
// 1,000 entities. Each run imports it again (the replacement question answered yes), so it
// deletes the stored rows and appends the file's, in one transaction. Beside it the same
// deletes and appends on one connection kept open with the file attached.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/shell/cls_mensaje.h"
#include "app/shell/importa_entidad.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "bench/bench_support.h"
#include "library/keado05.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"

namespace {

// The leading space is part of the key: the same text goes into the import file's rows and into
// the delete and copy conditions, so the two must stay equal to the character.
const char* const kNif = " 77123457";

// Builds one SQL script, schema first and then 72 inserts, and runs it in a single call on a new
// SQLite file. Every row carries the key 'B', kNif, '0', by which the copy finds it.
std::string makeImportFile(const std::filesystem::path& folder) {
  const std::string path = (folder / "RV05BENCH.MDB").string();
  // A file left by an earlier run still holds its tables and rows, and the script expects to start
  // from nothing.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::ifstream in(std::string(KE_SCHEMA_DIR) + "/application.sql");
  std::stringstream sql;
  // The rows share one transaction; without it SQLite would commit each insert separately.
  sql << in.rdbuf() << "BEGIN;";
  sql << "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('B', '" << kNif
      << "', '0', 'ENTIDAD DE PRUEBA');";
  for (int i = 1; i <= 10; ++i) {
    sql << "INSERT INTO TBQXREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) VALUES ('B', '"
        << kNif << "', '0', '" << 10000 + i << "', 'REPRESENTANTE');";
    sql << "INSERT INTO TBQXCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
           "CUBANCB, CUBAACT) VALUES ('B', '"
        << kNif << "', '0', " << i << ", '2095', '0606', '11', '0000777888', 1);";
  }
  for (int i = 1; i <= 20; ++i) {
    sql << "INSERT INTO TBQXCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC) VALUES ('B', '"
        << kNif << "', '0', '" << 1000 + i << "', 'ACTIVIDAD');";
  }
  for (int i = 1; i <= 30; ++i) {
    sql << "INSERT INTO TBQXDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES ('B', '" << kNif
        << "', '0', '" << 100 + i << "');";
  }
  sql << "INSERT INTO TBQXPECO (PECOFJ, PECONIF, PECODISCRI, PECONOMBRE) VALUES ('B', '" << kNif
      << "', '0', 'CONTACTO');";
  sql << "COMMIT;";
  sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

// The first call does the whole set-up, module variables included, and later calls only return the
// stored path. Both benchmarks therefore call it before anything that needs the application
// database.
std::string& importFile() {
  static std::string path;
  if (path.empty()) {
    const std::filesystem::path db = ke::bench::largeDatabase(1000, 20);
    ModVar::gsUbica = db.parent_path().string() + "/";
    ModVar::gsBaseIL = db.filename().string();
    ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
    ModVar::goMensaje = std::make_unique<ScriptedMensaje>(kRespuestaSi);
    path = makeImportFile(db.parent_path());
  }
  return path;
}

void BM_ImportaEntidad(benchmark::State& state) {
  std::string path = importFile();
  for (auto _ : state) {
    // Set again before each import, so that no pass depends on what the previous one left there.
    ModVar::gsRutaElegida = path;
    if (!MDIIL05::Importa_Entidad(path)) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_ImportaEntidad);

void BM_SameCopyOnOneOpenConnection(benchmark::State& state) {
  const std::string path = importFile();
  ke::ado::Connection c;
  c.setConnectionString(ke::ado::buildConnectionString(ke::shell::applicationDatabasePath()));
  c.open();
  // Attached before the loop, so its cost is not timed. The mode=ro part keeps the import file
  // from being written, and imp is the prefix the copy statements use.
  c.execute("ATTACH DATABASE ? AS imp", {ke::ado::Value("file:" + path + "?mode=ro")});
  // Table, NIF column and discriminator column. Names cannot be bound as parameters, so they are
  // joined into the text: the first row gives DELETE FROM main.TBQXREPR WHERE REPRNIF = ? AND
  // REPRDISCRI = ?.
  const char* tables[][3] = {
      {"TBQXREPR", "REPRNIF", "REPRDISCRI"}, {"TBQXCNAE", "CNAENIF", "CNAEDISCRI"},
      {"TBQXCUBA", "CUBANIF", "CUBADISCRI"}, {"TBQXDOCU", "DOCUNIF", "DOCUDISCRI"},
      {"TBQXPECO", "PECONIF", "PECODISCRI"}, {"TBQXDAGE", "DAGENIF", "DAGEDISCRI"}};
  const ke::ado::Params key = {ke::ado::Value(kNif), ke::ado::Value("0")};
  for (auto _ : state) {
    c.inTransaction([&] {
      for (const auto& t : tables) {
        c.execute(std::string("DELETE FROM main.") + t[0] + " WHERE " + t[1] + " = ? AND " + t[2] +
                      " = ?",
                  key);
      }
      // Runs after all the deletes, so the new rows do not meet the old ones. SELECT * matches
      // columns by position, which requires both databases to have them in the same order.
      for (const auto& t : tables) {
        c.execute(std::string("INSERT INTO main.") + t[0] + " SELECT * FROM imp." + t[0] +
                      " WHERE " + t[1] + " = ? AND " + t[2] + " = ?",
                  key);
      }
    });
  }
  c.execute("DETACH DATABASE imp");
  c.close();
}
BENCHMARK(BM_SameCopyOnOneOpenConnection);

}  // namespace

int main(int argc, char** argv) {
  return ke::bench::runWithMedians(argc, argv,
                                   {{"BM_ImportaEntidad", "BM_SameCopyOnOneOpenConnection"}});
}
