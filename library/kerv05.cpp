// Reads an entity's general data (TBQXDAGE) and its contact person (TBQXPECO), read-only.
// A failure is written to the system log, never shown, and the caller's record is left as
// it was.

#include "library/kerv05.h"

#include "library/cls_il_common.h"
#include "library/event_log.h"

namespace KEIL05LIB {
namespace {

// Fixed text, the same for both readers and in every language. No connection detail is
// added to it.
constexpr const char* kTitle = "KEIL05LIB";
constexpr const char* kCannotRead = "No se ha podido recuperar los datos de la entidad";

template <class R>
bool readEntityRow(std::unique_ptr<_KEADO05>& ado, const store::Target& db, const char* table,
                   const store::Key& key, R& record) {
  if (store::readFirst(ado, db, table, key, record, T_Bloqueo::Solo_Lectura)) return true;
  logEvent(kTitle, kCannotRead);
  return false;
}

}  // namespace

bool KERV05::Recuperar_Datos_Entidad(const std::string& psNif, const std::string& psDiscriminante,
                                     const std::string& psBase, T_clsRV& psEntidad,
                                     const std::string& psBasSys, const std::string& psContrasena,
                                     const std::string& psDepartamento) {
  store::Key key{{"DAGENIF", psNif}, {"DAGEDISCRI", psDiscriminante}};
  if (!psDepartamento.empty()) key.with("DAGEDEPARTAMENTO", psDepartamento);
  return readEntityRow(ado_, {psBase, psBasSys, psContrasena}, "TBQXDAGE", key, psEntidad);
}

bool KERV05::Recuperar_Datos_Persona_Contacto(const std::string& psNif,
                                              const std::string& psDiscriminante,
                                              const std::string& psBase, T_clsPC& psPECO,
                                              const std::string& psBasSys,
                                              const std::string& psContrasena) {
  return readEntityRow(ado_, {psBase, psBasSys, psContrasena}, "TBQXPECO",
                       store::Key{{"PECONIF", psNif}, {"PECODISCRI", psDiscriminante}}, psPECO);
}

}  // namespace KEIL05LIB
