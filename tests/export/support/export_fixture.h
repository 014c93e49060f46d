#pragma once
// Rows for the export tests and benchmark: an entity with a row in each of its nine tables,
// and projects with their expenses, incomes, statistics and contracts.

#include <cstdint>
#include <string>

namespace export_test {

struct Entidad {
  std::string nif;
  std::string discri;
  std::string razon = "ACME";
  std::string departamento;
  bool contacto = true;  // with a contact-person row
};

// SQL that adds the entity's rows to the nine entity tables.
std::string entitySql(const Entidad& e);

struct Proyecto {
  std::int32_t id = 1;
  std::string accion = "I";  // "I" insertion, "C" contracting
  bool validado = true;
  std::string nombre = "PROYECTO";
  int gastos = 2;
  int ingresos = 1;
  int estadisticas = 8;
  int contratos = 0;  // contracts to date and later contracts, each
};

// SQL that adds the project row and its child rows.
std::string projectSql(const std::string& nif, const std::string& discri, const Proyecto& p);

// Runs SQL on a database file inside one transaction.
void runInTransaction(const std::string& path, const std::string& sql);

}  // namespace export_test
