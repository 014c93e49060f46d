/*
 * Turns a typed code into its description with one parameterised query, over a connection opened
 * and closed inside the same call. A definition chosen by tabla (query, column names, which
 * database) lets Busca_Codigo serve all the code tables through a single path. Each search puts a
 * new object in the shared ModVar::goADO and reads the password and the language from ModVar, so
 * those must be set beforehand. Failures travel back in the result and no message is shown here.
 * The two Regla_ functions touch neither database nor module state; callers ask them first whether
 * a search is worth making.
 */
#include "app/contracting/code_lookup.h"

#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/text_utf8.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ke::contracting {
namespace {

struct Tabla {
  // True opens the database named by gsUbica + gsBaseAX, false the application database.
  bool auxiliar;
  // Takes exactly one parameter, the code; the columns named below must be in its SELECT list.
  const char* sql;
  const char* descripcionCas;  // the description column (Spanish one for the code tables)
  const char* descripcionEus;  // the Basque one; nullptr when the table has one description
  const char* provincia;       // nullptr but for the municipalities
};

// The municipality is the return after the switch, so an enumerator added without a case of its
// own would be looked up as a municipality.
Tabla tabla(TablaCodigo t) {
  switch (t) {
    case TablaCodigo::TipoContrato:
      return {false, "SELECT CODIGO, DESC_CAS, DESC_EUS FROM Tabla_Tipo_Contrato WHERE CODIGO = ?",
              "DESC_CAS", "DESC_EUS", nullptr};
    case TablaCodigo::Colectivo:
      return {
          false,
          "SELECT CODIGO, DESC_CAS, DESC_EUS FROM Tabla_Colectivos_Contratos_IL WHERE CODIGO = ?",
          "DESC_CAS", "DESC_EUS", nullptr};
    case TablaCodigo::Titulacion:
      return {false,
              "SELECT CODIGO, DESC_CAS, DESC_EUS FROM T01_Titulaciones_Academicas WHERE CODIGO = ?",
              "DESC_CAS", "DESC_EUS", nullptr};
    case TablaCodigo::GrupoCotizacion:
      return {
          false,
          "SELECT CODIGO, DESC_CAS, DESC_EUS FROM Tabla_Categorias_Profesionales WHERE CODIGO = ?",
          "DESC_CAS", "DESC_EUS", nullptr};
    case TablaCodigo::CNO:
      return {true, "SELECT ID_CNO, CNO_T FROM TBQXCNO WHERE ID_CNO = ?", "CNO_T", nullptr,
              nullptr};
    case TablaCodigo::Municipio:
      break;
  }
  return {true, "SELECT MUNIMUNI, MUNIPROV FROM TBQXMUNI WHERE MUNICINE = ?", "MUNIMUNI", nullptr,
          "MUNIPROV"};
}

// A Null column reads as "".
std::string columna(const ke::ado::Recordset& rs, const char* nombre) { return rs.text(nombre); }

// Counts code points, not bytes: "48ñ01" takes six bytes in UTF-8 but is five characters long.
std::size_t caracteres(const std::string& texto) {
  return ke::shell::utf8::toCodePoints(texto).size();
}

}  // namespace

ResultadoBusqueda Busca_Codigo(TablaCodigo t, const std::string& codigo) {
  using Estado = ResultadoBusqueda::Estado;
  const Tabla def = tabla(t);
  const std::string base =
      def.auxiliar ? ModVar::gsUbica + ModVar::gsBaseAX : ke::shell::applicationDatabasePath();
  ResultadoBusqueda r;
  ModVar::goADO = ke::shell::newKEADO05();
  if (!ModVar::goADO) {
    r.estado = Estado::TablaIlegible;
    r.error = base;
    return r;
  }
  ke::ado::ConnectionPtr conexion;
  if (const std::int32_t rc = ModVar::goADO->ConectaADO(conexion, base, ke::shell::workgroupPath(),
                                                        ModVar::gsContrasena);
      rc != 0) {
    r.estado = Estado::TablaIlegible;
    r.error = base + " (" + std::to_string(rc) + ")";
    return r;
  }
  // The recordset lives inside the try block, so it is gone before the connection is closed below,
  // and an ADO exception still reaches that closing.
  try {
    ke::ado::RecordsetPtr rs;
    if (const std::int32_t rc = ModVar::goADO->RsADO(rs, conexion, def.sql,
                                                     KEIL05LIB::T_Bloqueo::Sin_Bloqueo, {codigo});
        rc != 0) {
      r.estado = Estado::TablaIlegible;
      r.error = base + " (" + std::to_string(rc) + ")";
    } else if (rs->eof()) {
      r.estado = Estado::NoExiste;
    } else {
      r.estado = Estado::Encontrado;
      // With giIdioma 2 a contract type reads DESC_EUS, while a CNO code still reads CNO_T because
      // its table has no second description.
      const char* desc =
          def.descripcionEus && ModVar::giIdioma != 1 ? def.descripcionEus : def.descripcionCas;
      r.descripcion = columna(*rs, desc);
      if (def.provincia) r.provincia = columna(*rs, def.provincia);
    }
  } catch (const ke::ado::Error& e) {
    // The whole result is replaced, so a description already read does not survive when reading
    // the province throws.
    r = ResultadoBusqueda{Estado::TablaIlegible, "", "", base + ": " + ke::shell::errorDetail(e)};
  }
  ModVar::goADO->DesConectaADO(conexion);
  return r;
}

// The prefix is tested before the length: "4" is FueraDeUrdalia, "48" is LongitudIncorrecta and
// "48001" is Buscar. Only the count is checked, so "48abc" is looked up too.
ReglaMunicipio Regla_Municipio(const std::string& codigo) {
  if (codigo.empty()) return ReglaMunicipio::Vacio;
  if (codigo.rfind("48", 0) != 0) return ReglaMunicipio::FueraDeUrdalia;
  return caracteres(codigo) == 5 ? ReglaMunicipio::Buscar : ReglaMunicipio::LongitudIncorrecta;
}

// Any two characters pass, digits or not: "AB" is looked up, "1" and "001" are not.
ReglaDosDigitos Regla_Dos_Digitos(const std::string& codigo) {
  if (codigo.empty()) return ReglaDosDigitos::Vacio;
  return caracteres(codigo) == 2 ? ReglaDosDigitos::Buscar : ReglaDosDigitos::LongitudIncorrecta;
}

}  // namespace ke::contracting
