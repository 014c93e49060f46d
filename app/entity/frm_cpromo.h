#pragma once
// FrmCPromo: the promoter centre of the current entity. Tab 0 lists its staff (TBQXCPROMPERS)
// with Nuevo, Modificar and Borrar; tab 1 holds the premises (TBQXCPROM): seven boxes and four
// yes/no questions. Grabar stores the premises with the completeness flag QXTRPROVAL; Salir
// after changes stores the flag that the stored centre and staff give; a deleted member is
// gone at once and the flag is stored again with it. A store that fails tells the user and the
// form stays open with what was typed.
//
// Reads:   the current entity (gsNif, gsDiscrimi, gsFJ, gsFJE, gsRazonSocial, gsDepartamento),
//          gsSubtipo, the database location and the language.
// Writes:  giIdPersonaCP (Modificar), gsModoPersonaCP ("0" Modificar, "1" Nuevo), goADO;
//          TBQXCPROM and TBQXCPROMPERS through ke::entity's centre store.
// Leaves:  Grabar and Salir to the main screen; Nuevo and Modificar to frmCPromo1. The form is
//          unloaded either way and loads afresh when shown again.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>

#include "app/shell/page_kit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::entity {

// Tells the user that a read or store of the promoter centre failed: title 6010, the text
// number given with the error's number and description.
void avisaFalloCentro(int texto, const std::exception& e);

class FrmCPromo : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmCPromo(QWidget* parent = nullptr);

  // The string-table numbers the page shows.
  static std::span<const int> textos();

  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  QTabWidget* Accion1;  // tab 0 staff, tab 1 premises
  ke::ui::ListGrid* GridCO;
  QLabel* Etiqueta[11];  // 0-9 the premises lines, 10 "m2"
  QLineEdit* Dato[7];    // 0 surface, 1 offices, 2 meeting rooms, 3 their surface, 4 phone,
                         // 5 printers, 6 computers
  QRadioButton* obSec1;  // "Sí" / "No" of each question
  QRadioButton* obSec2;
  QRadioButton* obAseo1;
  QRadioButton* obAseo2;
  QRadioButton* obFot1;
  QRadioButton* obFot2;
  QRadioButton* obScn1;
  QRadioButton* obScn2;
  QToolButton* Boton[6];  // 1 Salir, 2 Grabar, 3 Borrar, 4 Modificar, 5 Nuevo; 0 unused (null)

  // 1 Salir, 2 Grabar, 3 Borrar, 4 Modificar, 5 Nuevo; any other index does nothing.
  void Boton_Click(int index);

 private:
  void Inicializa_Pantalla();
  void Carga_Grid_Personal();
  void Carga_Centro();
  // The completeness rule: nothing when the staff could not be checked (the user was told).
  std::optional<bool> mbDatosObligatorios();
  bool Graba_Centro(std::int16_t validado);
  bool Graba_Validado(std::int16_t validado);
  void Grabar();
  void Salir();
  void Borrar();
  // Before Nuevo and Modificar leave: with premises typed and not stored, asks as Salir does
  // (277/199); true to go. A pending staff change goes with the user to the staff form.
  bool dejaLosCambios();
  void irPrincipal();

  bool mbCambios = false;
  bool premisasEditadas_ = false;  // the premises boxes or answers changed in this opening
};

}  // namespace ke::entity
