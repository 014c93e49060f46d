#pragma once
// The code lookups of the contract pages and the later-contract form: a code typed into a
// code box is looked up in its code table, over a connection of its own, and its description
// (the municipality's name and province) comes back. The rules that decide whether a code is
// looked up at all (the municipality's "48" prefix and five digits, the two digits of a
// degree or contribution group) are here as well. No window: the pages show the outcome.

#include <string>

namespace ke::contracting {

enum class TablaCodigo {
  TipoContrato,     // Tabla_Tipo_Contrato, application database
  Colectivo,        // Tabla_Colectivos_Contratos_IL, application database
  Titulacion,       // T01_Titulaciones_Academicas, application database
  GrupoCotizacion,  // Tabla_Categorias_Profesionales, application database
  CNO,              // TBQXCNO, auxiliary database
  Municipio,        // TBQXMUNI, auxiliary database
};

struct ResultadoBusqueda {
  enum class Estado {
    Encontrado,     // a row holds the code
    NoExiste,       // no row holds it
    TablaIlegible,  // the database or the table could not be read: nothing is known
  };
  Estado estado = Estado::NoExiste;
  std::string descripcion;  // the description in the language in force, or the name
  std::string provincia;    // the municipality's province; "" for the other tables
  std::string error;        // what could not be read (database and error), for the message
};

// Looks `codigo` up, exactly as typed, in its table. A Null column reads as "".
ResultadoBusqueda Busca_Codigo(TablaCodigo tabla, const std::string& codigo);

// What leaving a municipality code box does with its code.
enum class ReglaMunicipio {
  Vacio,               // the box is empty (not trimmed): name and province cleared
  FueraDeUrdalia,      // does not begin with "48": message 331
  Buscar,              // five characters beginning with "48": looked up
  LongitudIncorrecta,  // "48" and another length: the five-digits message
};
ReglaMunicipio Regla_Municipio(const std::string& codigo);

// What leaving a degree or contribution-group code box does: empty, exactly two characters
// (looked up), or another length.
enum class ReglaDosDigitos { Vacio, Buscar, LongitudIncorrecta };
ReglaDosDigitos Regla_Dos_Digitos(const std::string& codigo);

}  // namespace ke::contracting
