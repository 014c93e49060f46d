#pragma once
// The main screen: the entities whose general data have been imported, and for the selected
// one its data, its promoter centre and the project lists of the two aid lines. Choosing a row
// makes that entity the current entity of the whole program.

#include <span>
#include <string>

#include "app/shell/page_kit.h"

class QLabel;
class QToolButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::shell {

// The nine-character tax-number key of an entity: "0" for a person (no legal-form letter),
// a blank for a legal entity, then the last eight characters of the tax number.
std::string claveNif(const std::string& fj, const std::string& ultimosOcho);

class FrmEntid : public PaginaMDI {
  Q_OBJECT
 public:
  explicit FrmEntid(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  ke::ui::BarraPW2* BarraPW23;
  ke::ui::ListGrid* Entidades;
  QToolButton* Boton[4];  // 0 entity data, 1 insertion line, 2 contracting line, 3 promoter centre
  QLabel* Etiqueta[2];    // 0 import notice, 1 promoter-centre notice

  void Form_Activate() override;
  // Captions, pictures and notices in the language in force (the constructor puts them).
  void Inicializa_Formulario();
  void Boton_Click(int index);
  void Entidades_SelectionChange();
  void Carga_Grid_Entidades();
  bool bCentroPromotorValidado();
  // Export and bank account only over a list with entities.
  void ajustaBarra();

  // The string-table numbers the screen shows, and its pictures.
  static std::span<const int> textos();
  static std::span<const char* const> iconos();

  // The entity-list query, one row per imported entity, its columns fixed by position.
  static const char* const kConsultaEntidades;

 private:
  void Consulta_Entidad();
  void Datos_Centro_Promotor();
  bool seleccionarParaPagina();
  void mostrarAviso(int index, bool visible);
  void seleccionaEntidadActual();
};

}  // namespace ke::shell
