/*
 * Builds INSERT statements as plain text and runs them on a SQLite file. entitySql and projectSql
 * only return strings, so a caller can join the text of one entity and several projects and pass
 * it to runInTransaction, which adds the BEGIN and COMMIT itself. Child rows belong to their
 * entity or project only through the key values repeated in each statement.
 */
#include "tests/export/support/export_fixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace export_test {
namespace {

// Doubles each single quote, which is how SQL escapes it inside a literal, then closes the outer
// quotes: L'ORA becomes 'L''ORA'. An empty text gives '', an empty string and not NULL.
std::string q(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

}  // namespace

std::string entitySql(const Entidad& e) {
  const std::string k = q(e.nif) + ", " + q(e.discri);
  // TBQXCUBA is the one table that gets two rows, numbered 1 and 2; the single TBQXILCB row
  // carries '1'.
  std::string sql =
      "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
      "DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL, "
      "DAGEFAXSOCIAL) VALUES ('A', " +
      k + ", " + q(e.razon) + ", " + q(e.departamento) +
      ", 'KALE NAGUSIA 1', '001', '01001', 'acme@example.org', '945000000', '945000001');"
      "INSERT INTO TBQXCNAE (CNAENIF, CNAEDISCRI, CNAECOD) VALUES (" +
      k +
      ", '7220');"
      "INSERT INTO TBQXCUBA (CUBANIF, CUBADISCRI, CUBANCU) VALUES (" +
      k +
      ", 1);"
      "INSERT INTO TBQXCUBA (CUBANIF, CUBADISCRI, CUBANCU) VALUES (" +
      k +
      ", 2);"
      "INSERT INTO TBQXDOCU (DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES (" +
      k +
      ", '01');"
      "INSERT INTO TBQXREPR (REPRNIF, REPRDISCRI, REPRDNI) VALUES (" +
      k +
      ", '011111111');"
      "INSERT INTO TBQXILCB (QXKENIF, QXKEDISCRI, QXKENCU) VALUES (" +
      k +
      ", '1');"
      "INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, QXTRPROVAL) VALUES (" +
      k +
      ", 1);"
      "INSERT INTO TBQXCPROMPERS (QXTRPRONIF, QXTRPRODISCRI, QXTRPROIDPERS) VALUES (" +
      k + ", 1);";
  // With contacto false the other eight tables are still filled, so the entity lacks this row
  // alone.
  if (e.contacto) {
    sql += "INSERT INTO TBQXPECO (PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE) VALUES (" +
           k + ", '12345678', 'Z', 'MIREN ETXEBERRIA');";
  }
  return sql;
}

std::string projectSql(const std::string& nif, const std::string& discri, const Proyecto& p) {
  // The values stand in the order of `cols` below; change both together.
  const std::string k = q(nif) + ", " + q(discri) + ", 'IL', " + std::to_string(p.id);
  std::string sql =
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
      "QXKE_DENCOR, QXKE_VALIDADO) VALUES (" +
      k + ", " + q(p.accion) + ", " + q(p.nombre) + ", " + (p.validado ? "1" : "0") + ");";
  const std::string cols = "QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO";
  // Numbers start at 1, and a count of 0 adds no rows.
  for (int i = 1; i <= p.gastos; ++i) {
    sql += "INSERT INTO TBQXILGC (" + cols + ", QXKE_IDGASTO) VALUES (" + k + ", " +
           std::to_string(i) + ");";
  }
  for (int i = 1; i <= p.ingresos; ++i) {
    sql += "INSERT INTO TBQXILIN (" + cols + ", QXKE_IDING) VALUES (" + k + ", " +
           std::to_string(i) + ");";
  }
  static const char* sexes[] = {"M", "H"};
  static const char* ages[] = {"1", "2", "3", "9"};
  // i / 4 picks the sex and i % 4 the age: i = 5 gives "H" and "2". Only eight pairs exist, so the
  // limit keeps a larger count from reading past `sexes`.
  for (int i = 0; i < p.estadisticas && i < 8; ++i) {
    sql += "INSERT INTO TBQXILCO (" + cols + ", QXKE_SEXO, QXKE_EDAD) VALUES (" + k + ", '" +
           sexes[i / 4] + "', '" + ages[i % 4] + "');";
  }
  // The same number goes into both contract tables, so contratos = 2 adds four rows.
  for (int i = 1; i <= p.contratos; ++i) {
    sql += "INSERT INTO TBQXILDC (" + cols + ", QXKE_IDCON) VALUES (" + k + ", " +
           std::to_string(i) + ");";
    sql += "INSERT INTO TBQXILCP (" + cols + ", QXKE_IDCON) VALUES (" + k + ", " +
           std::to_string(i) + ");";
  }
  return sql;
}

void runInTransaction(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a wrong path fails here and leaves no new empty database behind.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still return a handle, which has to be closed; closing null does nothing.
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  char* msg = nullptr;
  // sqlite3_exec stops at the first error, before COMMIT, and closing the connection then rolls
  // the transaction back: all rows go in or none.
  const int rc = sqlite3_exec(db, ("BEGIN;" + sql + "COMMIT;").c_str(), nullptr, nullptr, &msg);
  // Copied first, because sqlite3_free releases the text.
  const std::string why = msg ? msg : "";
  sqlite3_free(msg);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture: " + why);
}

}  // namespace export_test
