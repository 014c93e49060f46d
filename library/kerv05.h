/*
 * Fills the caller's record from one table row found by psNif and psDiscriminante, and in
 * library/kerv05.cpp answers true when the row was read and false otherwise.
 */
#pragma once
// Reads an entity's general data and its contact person for notifications.

#include <memory>

#include "library/interfaces.h"

namespace KEIL05LIB {

class KERV05 final : public _KERV05 {
 public:
  // A non-empty psDepartamento becomes a third key condition; left empty, the row is matched on
  // psNif and psDiscriminante alone.
  bool Recuperar_Datos_Entidad(const std::string& psNif, const std::string& psDiscriminante,
                               const std::string& psBase, T_clsRV& psEntidad,
                               const std::string& psBasSys = "",
                               const std::string& psContrasena = "",
                               const std::string& psDepartamento = "") override;
  bool Recuperar_Datos_Persona_Contacto(const std::string& psNif,
                                        const std::string& psDiscriminante,
                                        const std::string& psBase, T_clsPC& psPECO,
                                        const std::string& psBasSys = "",
                                        const std::string& psContrasena = "") override;

 private:
  std::unique_ptr<_KEADO05> ado_;  // set only while an operation runs
};

}  // namespace KEIL05LIB
