// The code lookups of the contract pages, the rules that decide whether a code is looked up,
// the delete of a contract to date and the project's checked flag after a change.

#include "app/contracting/code_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/contracting/contracts_store.h"
#include "app/shell/module_state.h"
#include "tests/contracting/support/contracting_fixture.h"

namespace {

using contracting_test::ContractingTest;
using ke::contracting::ReglaDosDigitos;
using ke::contracting::ReglaMunicipio;
using ke::contracting::TablaCodigo;
using Estado = ke::contracting::ResultadoBusqueda::Estado;

// Runs a list of lookups against the fixture's data, then alters the shared state to see the other
// language, a database that cannot be opened and a table that is gone. The working cases come
// first because the later steps spoil the data they need.
TEST_F(ContractingTest, EachLookupFoundMissingAndUnreadable) {
  struct Case {
    const char* name;
    TablaCodigo table;
    const char* code;
    Estado estado;
    const char* descripcion;
    // Filled only when a municipality is found; the other rows expect it empty.
    const char* provincia;
  };
  // Codes match exactly as typed: "100 " with a blank is not "100", and "5" is not "05". A found
  // code may have an empty description, so estado, not the text, is what tells found from missing.
  const std::vector<Case> cases = {
      {"contract type", TablaCodigo::TipoContrato, "100", Estado::Encontrado, "INDEFINIDO", ""},
      {"contract type with Null description", TablaCodigo::TipoContrato, "401", Estado::Encontrado,
       "", ""},
      {"contract type missing", TablaCodigo::TipoContrato, "999", Estado::NoExiste, "", ""},
      {"contract type as typed, not trimmed", TablaCodigo::TipoContrato, "100 ", Estado::NoExiste,
       "", ""},
      {"collective", TablaCodigo::Colectivo, "1", Estado::Encontrado, "EXCLUSION", ""},
      {"collective missing", TablaCodigo::Colectivo, "7", Estado::NoExiste, "", ""},
      {"degree", TablaCodigo::Titulacion, "10", Estado::Encontrado, "LICENCIADO", ""},
      {"degree missing", TablaCodigo::Titulacion, "11", Estado::NoExiste, "", ""},
      {"group", TablaCodigo::GrupoCotizacion, "05", Estado::Encontrado, "OFICIAL", ""},
      {"group missing", TablaCodigo::GrupoCotizacion, "5", Estado::NoExiste, "", ""},
      {"occupation of two digits", TablaCodigo::CNO, "12", Estado::Encontrado, "PEON", ""},
      {"occupation missing", TablaCodigo::CNO, "1", Estado::NoExiste, "", ""},
      {"municipality", TablaCodigo::Municipio, "48020", Estado::Encontrado, "BILBAINA", "URDALIA"},
      {"municipality missing", TablaCodigo::Municipio, "48999", Estado::NoExiste, "", ""},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since all rows share the same three checks.
    SCOPED_TRACE(c.name);
    const auto r = ke::contracting::Busca_Codigo(c.table, c.code);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.descripcion, c.descripcion);
    EXPECT_EQ(r.provincia, c.provincia);
  }
  // The language is taken at the time of the lookup, so changing the variable is enough to get the
  // Basque description of the same code.
  ModVar::giIdioma = 2;
  EXPECT_EQ(ke::contracting::Busca_Codigo(TablaCodigo::Titulacion, "10").descripcion,
            "LIZENTZIADUNA");
  // A database that cannot be opened is never "found" and says what failed.
  ModVar::gsBaseAX = "NOEXISTE.db";
  // Both tables are read from the database that gsBaseAX names, so the error has to mention the
  // file just set. The code does not matter, as the failure comes before it could be compared.
  for (TablaCodigo t : {TablaCodigo::CNO, TablaCodigo::Municipio}) {
    const auto r = ke::contracting::Busca_Codigo(t, "48020");
    EXPECT_EQ(r.estado, Estado::TablaIlegible);
    EXPECT_NE(r.error.find("NOEXISTE.db"), std::string::npos);
  }
  // A table that is gone counts as unreadable; NoExiste is kept for a table that was read and
  // lacks the code.
  sql("DROP TABLE Tabla_Tipo_Contrato");
  EXPECT_EQ(ke::contracting::Busca_Codigo(TablaCodigo::TipoContrato, "100").estado,
            Estado::TablaIlegible);
}

// These rules look only at the string, so the test needs neither the fixture nor a database.
TEST(CodeRules, MunicipalityAndTwoDigitCodes) {
  struct Mun {
    const char* code;
    ReglaMunicipio rule;
  };
  // The prefix is judged before the length: "4" and " 4802" do not begin with 48 and are reported
  // as outside, although the first is also too short. "48", "4812" and "480201" have the prefix
  // and fail on length, so a lookup is left for 48 followed by three more characters, as in
  // "48020".
  for (const Mun& m : std::vector<Mun>{{"", ReglaMunicipio::Vacio},
                                       {"20001", ReglaMunicipio::FueraDeUrdalia},
                                       {"4", ReglaMunicipio::FueraDeUrdalia},
                                       {" 4802", ReglaMunicipio::FueraDeUrdalia},
                                       {"48", ReglaMunicipio::LongitudIncorrecta},
                                       {"4812", ReglaMunicipio::LongitudIncorrecta},
                                       {"48020", ReglaMunicipio::Buscar},
                                       {"480201", ReglaMunicipio::LongitudIncorrecta}}) {
    SCOPED_TRACE(m.code);
    EXPECT_EQ(ke::contracting::Regla_Municipio(m.code), m.rule);
  }
  EXPECT_EQ(ke::contracting::Regla_Dos_Digitos(""), ReglaDosDigitos::Vacio);
  // One and three characters lie on either side of the accepted length of two.
  EXPECT_EQ(ke::contracting::Regla_Dos_Digitos("1"), ReglaDosDigitos::LongitudIncorrecta);
  EXPECT_EQ(ke::contracting::Regla_Dos_Digitos("10"), ReglaDosDigitos::Buscar);
  EXPECT_EQ(ke::contracting::Regla_Dos_Digitos("100"), ReglaDosDigitos::LongitudIncorrecta);
}

// Puts both delete functions through the same steps; they share a signature and differ in the
// table they work on. Each round starts from empty tables and ends with an unusable database name.
TEST_F(ContractingTest, DeleteByFullKey) {
  using ke::contracting::ResultadoBorrado;
  using Borra = ResultadoBorrado (*)(const std::string&, const std::string&, const std::string&,
                                     std::int32_t, std::int32_t, std::string&);
  struct Case {
    const char* table;
    Borra borra;
  };
  // Kept so that the second round can undo the name set at the end of the first.
  const std::string base = ModVar::gsBaseIL;
  for (const Case& c : {Case{"TBQXILDC", &ke::contracting::Borra_ContratoFecha},
                        Case{"TBQXILCP", &ke::contracting::Borra_ContratoPosterior}}) {
    SCOPED_TRACE(c.table);
    const std::string table = c.table;
    sql("DELETE FROM TBQXILDC; DELETE FROM TBQXILCP");
    ModVar::gsBaseIL = base;
    // Contract 1 of the project of either kind, and contract 1 of another project and of
    // another subtype: only the first of its own table goes.
    addContract(1, "1");
    addLater(1, "1");
    addContract(2, "1");
    addLater(2, "1");
    // Each row differs from the target in one key column, the first in the project and the second
    // in the subtype. A delete that ignored either column would take an extra row, and the count
    // below would show it.
    sql("INSERT INTO " + table +
        " (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) VALUES "
        "(' 95123451', '0', 'IL', 4, 1), (' 95123451', '0', 'XX', 3, 1)");
    std::string error;
    EXPECT_EQ(c.borra(ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, 1, error),
              ResultadoBorrado::Borrado);
    // The table held contracts 1 and 2 and the two near misses; 4 less the one deleted leaves 3.
    EXPECT_EQ(query("SELECT COUNT(*) FROM " + table), "3");
    EXPECT_EQ(query("SELECT COUNT(*) FROM " + table +
                    " WHERE QXKE_IDPRO = 3 AND QXKE_IDCON = 1 "
                    "AND QXKE_SUBTIPO = 'IL'"),
              "0");
    const std::string other = table == "TBQXILDC" ? "TBQXILCP" : "TBQXILDC";
    EXPECT_EQ(query("SELECT COUNT(*) FROM " + other), "2");  // the other kind untouched
    // The same call again finds no row, which has a result of its own, apart from Fallo.
    EXPECT_EQ(c.borra(ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, 1, error),
              ResultadoBorrado::YaNoExiste);
    ModVar::gsBaseIL = "NOEXISTE.db";
    // Contract 2 is still in the table, so the failure can only come from the database that cannot
    // be opened.
    EXPECT_EQ(c.borra(ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, 2, error),
              ResultadoBorrado::Fallo);
    EXPECT_FALSE(error.empty());
  }
}

// Follows the project's flag through three situations: its only contract checked, one of two
// unchecked, and contracts that cannot be read.
TEST_F(ContractingTest, CheckedFlagStoredAfterAChange) {
  using ke::contracting::ResultadoValidado;
  // Read back from the table, so the checks see what was stored and not just the copy in memory.
  const std::string flag = "SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3";
  std::string error;
  addContract(1, "1");
  EXPECT_EQ(ke::contracting::Actualiza_Validado_Proyecto(error), ResultadoValidado::Grabado);
  EXPECT_EQ(query(flag), "1");
  // One unchecked contract is enough: with contract 1 at "1" and contract 2 at "0", the project
  // goes back to 0.
  addContract(2, "0");
  EXPECT_EQ(ke::contracting::Actualiza_Validado_Proyecto(error), ResultadoValidado::Grabado);
  EXPECT_EQ(query(flag), "0");
  // The project held in memory must change along with the stored row, or the two would disagree.
  EXPECT_FALSE(ModVar::gtProyecto.QXKE_VALIDADO);
  // Contracts that cannot be read leave the project not validated, and say so.
  sql("DELETE FROM TBQXILDC WHERE QXKE_IDCON = 2; UPDATE TBQXILPR SET QXKE_VALIDADO = 1;"
      "DROP TABLE TBQXILCP");
  // The unchecked contract is gone and the flag was set to 1 by hand, so the 0 found afterwards
  // can only have been written by this call, when the dropped table made its read fail.
  EXPECT_EQ(ke::contracting::Actualiza_Validado_Proyecto(error), ResultadoValidado::LecturaFallida);
  EXPECT_EQ(query(flag), "0");
  EXPECT_FALSE(error.empty());
}

}  // namespace
