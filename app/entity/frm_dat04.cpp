#include "app/entity/frm_dat04.h"

#include "app/shell/module_state.h"

namespace ke::entity {
namespace {

constexpr int kNombrePagina = 125;  // "Responsable notificación y domicilio notificación"

// The lines of the page, top to bottom; the boxes Dato(0…) in this order.
std::vector<LineaDireccion> lineas() {
  return {
      {.texto = 123, .maximo = 8, .maximoAlLado = 1},  // "D.N.I. del responsable:"
      {.texto = 124, .maximo = 50},                    // "Nombre del responsable:"
      {.texto = 114, .maximo = 50},                    // "Domicilio:"
      {.texto = 115, .maximo = 5},                     // "C.P.:"
      {.texto = 116, .maximo = 5, .municipio = true},  // "Municipio:"
      {.texto = 117},                                  // "Provincia": the province
      {.texto = 119, .maximo = 50},                    // "E-mail:"
      {.texto = 120, .maximo = 15},                    // "Teléfono:"
      {.texto = 121, .maximo = 15},                    // "2º Teléfono:"
      {.texto = 122, .maximo = 15},                    // "Fax:"
  };
}

}  // namespace

FrmDat04::FrmDat04(QWidget* parent) : PaginaDireccion(4, kNombrePagina, lineas(), parent) {
  Carga_Datos();
}

std::vector<std::string> FrmDat04::leeDatos() {
  if (ModVar::goRV) {
    // The result is not tested: a failed read leaves the boxes empty, and the library has
    // logged why.
    ModVar::goRV->Recuperar_Datos_Persona_Contacto(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), registro_,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
  }
  const KEIL05LIB::T_clsPC& r = registro_;
  return {r.PECODNI, r.PECOLETRA, r.PECONOMBRE, r.PECODOM,   r.PECOCPOS,
          r.PECOMUN, r.PECOEMAIL, r.PECOTFNO,   r.PECOTFNO2, r.PECOFAX};
}

}  // namespace ke::entity
