#include "app/entity/frm_dat04.h"

#include "app/entity/entity_texts.h"
#include "app/shell/module_state.h"

namespace ke::entity {
namespace {

namespace tx = texts;

constexpr int kNombrePagina = 125;  // "Responsable notificación y domicilio notificación"

// The lines of the page, top to bottom; the boxes Dato(0…) in this order.
constexpr LineaDireccion kLineas[] = {
    {.texto = 123, .maximo = 8, .maximoAlLado = 1},  // "D.N.I. del responsable:"
    {.texto = 124, .maximo = 50},                    // "Nombre del responsable:"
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

FrmDat04::FrmDat04(QWidget* parent) : PaginaDireccion(4, kNombrePagina, kLineas, parent) {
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

std::span<const int> FrmDat04::textos() { return kTextos; }

}  // namespace ke::entity
