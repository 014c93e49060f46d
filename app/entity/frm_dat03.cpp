#include "app/entity/frm_dat03.h"

#include "app/shell/module_state.h"

namespace ke::entity {
namespace {

constexpr int kNombrePagina = 126;  // "Domicilio Fiscal"

// The lines of the page, top to bottom; the boxes Dato(0…) in this order.
std::vector<LineaDireccion> lineas() {
  return {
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

FrmDat03::FrmDat03(QWidget* parent) : PaginaDireccion(3, kNombrePagina, lineas(), parent) {
  Carga_Datos();
}

std::vector<std::string> FrmDat03::leeDatos() {
  if (ModVar::goRV) {
    // The result is not tested: a failed read leaves the boxes empty, and the library has
    // logged why.
    ModVar::goRV->Recuperar_Datos_Entidad(ModVar::gsNif, ModVar::gsDiscrimi,
                                          ke::shell::applicationDatabasePath(), registro_,
                                          ke::shell::workgroupPath(), ModVar::gsContrasena, "");
  }
  const KEIL05LIB::T_clsRV& r = registro_;
  return {r.DAGEDOMFISCAL,  r.DAGECPOSFISCAL,  r.DAGEMUNFISCAL, r.DAGEEMAILFISCAL,
          r.DAGETFNOFISCAL, r.DAGETFNOFISCAL2, r.DAGEFAXFISCAL};
}

}  // namespace ke::entity
