#include "app/entity/frm_dat03.h"

#include "app/entity/entity_texts.h"
#include "app/shell/module_state.h"

namespace ke::entity {
namespace {

namespace tx = texts;

constexpr int kNombrePagina = 126;  // "Domicilio Fiscal"

// The lines of the page, top to bottom; the boxes Dato(0…) in this order.
constexpr LineaDireccion kLineas[] = {
    {.texto = tx::kDomicilio, .maximo = 50},
    {.texto = tx::kCodigoPostal, .maximo = 5},
    {.texto = tx::kMunicipio, .maximo = 5, .municipio = true},
    {.texto = tx::kProvincia},  // the province
    {.texto = tx::kCorreo, .maximo = 50},
    {.texto = tx::kTelefono, .maximo = 15},
    {.texto = tx::kSegundoTelefono, .maximo = 15},
    {.texto = tx::kFax, .maximo = 15},
};
constexpr auto kTextos = textosDireccion(kNombrePagina, kLineas);

}  // namespace

FrmDat03::FrmDat03(QWidget* parent) : PaginaDireccion(3, kNombrePagina, kLineas, parent) {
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

std::span<const int> FrmDat03::textos() { return kTextos; }

}  // namespace ke::entity
