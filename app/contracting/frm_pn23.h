#pragma once
// FrmPN23: page 1 of 2 of a contracting project. It edits the project header in
// ModVar::gtProyecto (the earlier insertion project, its file number and the entity that
// carried it out) and stores it with Graba_Proyecto_Contratacion (contracts_store.h) once the
// save check lets it.
//
// Reads:   gtProyecto, gtProyectoInicial, gsModoProyecto, the current entity (gsNif, gsDiscrimi,
//          gsFJ) and its company name DAGERAZSOCIAL, goClsIL, glIdProyecto (the lock key).
// Writes:  gtProyecto, gtProyectoInicial, gsModoProyecto; the copies of the project's number
//          after a first store under another one; the open project's edit lock, taken at
//          opening in mode MODIFICAR and after every successful store, given back by Salir
//          when this opening took it.
// Leaves:  Siguiente to FrmPN2, Salir to FrmProy; the page is unloaded either way.

#include <vector>

#include "app/shell/page_kit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ke::ui {
class BarraPW2;
}

namespace ke::contracting {

class FrmPN23 : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmPN23(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW21;  // header
  ke::ui::BarraPW2* BarraPW22;  // page bar
  QLabel* LblProyecto;
  QLabel* Etiqueta[4];
  QGroupBox* fraTipo;
  QLineEdit* QXKE_NOMPRO;
  QLineEdit* RUTAEXP;
  QComboBox* QXKE_ANIO_EP;
  QLineEdit* QXKE_NUMEXP_EP;
  QComboBox* QXKE_FJUPRO;
  QLineEdit* QXKE_NIFPRO;
  QLineEdit* QXKE_LETPRO;
  QLineEdit* QXKE_DISPRO;  // hidden
  QLineEdit* QXKE_RAZPRO;
  QPushButton* Boton[3];  // 0 Siguiente, 1 Salir, 2 Grabar
  QToolButton* Boton3;    // copy of the current entity's data

  // 0 Siguiente, 1 Salir, 2 Grabar, 3 copy; any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();
  void QXKE_FJUPRO_Click();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Formas_Juridicas();
  void Carga_Pantalla();
  void Recoge_Pantalla();
  void Recoge_Pantalla_Inicial();
  bool bComprobarCambiosProyectoC() const;
  void Restaura_Inicial();
  void Grabar();
  void Copia_Entidad();
  void reglaLetra();
  void QXKE_NIFPRO_LostFocus();
  void QXKE_LETPRO_LostFocus();
  bool letraCoincide(const std::string& identificacion) const;
};

}  // namespace ke::contracting
