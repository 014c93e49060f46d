// The entity reader still to come; it fails loudly until it is written.

#include "library/kerv05.h"
#include "platform/ado/error.h"

namespace KEIL05LIB {

// Throws before touching the caller's record, so a caller that tests only for a false result gets
// an exception instead. library/kerv05.cpp defines this same member, and the contact person one
// below, so a program can link one of the two files but not both.
bool KERV05::Recuperar_Datos_Entidad(const std::string&, const std::string&, const std::string&,
                                     T_clsRV&, const std::string&, const std::string&,
                                     const std::string&) {
  throw ke::ado::Error(ke::ado::err::kGeneric,
                       "La operación Recuperar_Datos_Entidad no está disponible todavía.");
}

bool KERV05::Recuperar_Datos_Persona_Contacto(const std::string&, const std::string&,
                                              const std::string&, T_clsPC&, const std::string&,
                                              const std::string&) {
  throw ke::ado::Error(ke::ado::err::kGeneric,
                       "La operación Recuperar_Datos_Persona_Contacto no está disponible todavía.");
}

}  // namespace KEIL05LIB
