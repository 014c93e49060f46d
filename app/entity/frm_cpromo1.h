#pragma once
// frmCPromo1: one staff member of the current entity's promoter centre (a row of
// TBQXCPROMPERS): surnames, name, academic degree and kind of contract. A new member takes its
// number when it is stored, the highest of the entity plus 1, so it never lands on another
// member; the first member also creates the entity's centre row (flag 0). A store that fails
// or is refused tells the user and the form stays open with what was typed.
//
// Reads:   gsModoPersonaCP ("1" new, "0" change), giIdPersonaCP (the member to change), the
//          current entity, the database location and the language.
// Writes:  giIdPersonaCP (the number of a new member), goADO; TBQXCPROMPERS and TBQXCPROM
//          through ke::entity's centre store.
// Leaves:  Grabar and Salir to FrmCPromo; the form is unloaded either way.

#include <span>

#include "app/shell/page_kit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ke::ui {
class BarraPW2;
}

namespace ke::entity {

class frmCPromo1 : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit frmCPromo1(QWidget* parent = nullptr);

  // The string-table numbers the page shows.
  static std::span<const int> textos();

  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  QLabel* Etiqueta[5];
  QLineEdit* Dato[4];         // 0 first surname, 1 name, 2 academic degree, 3 second surname
  QRadioButton* obTipoCont1;  // "Temporal"
  QRadioButton* obTipoCont2;  // "Indefinido"
  QToolButton* Boton[2];      // 0 Grabar, 1 Salir

  // 0 Grabar, 1 Salir; any other index does nothing.
  void Boton_Click(int index);

 private:
  void Inicializa_Pantalla();
  void Obten_Id_PersonaCP();
  void Carga_Persona();
  void Graba_Persona();
  void volver();

  bool mbCambios = false;
};

}  // namespace ke::entity
