#pragma once
// FrmPN21: the first page ("2/2/1") of the editor of one contract to date: the person hired.
// The second page, FrmPN22, holds the contract itself and the save. Both edit
// ModVar::gtContratoFecha and stay loaded while the contract is open, one of them hidden.
//
// Reads:   gtContratoFecha, gtContratoFechaInicial, gtProyecto.QXKE_DENCOR; the municipality
//          search results (gsCodigoMunicipio, gsNombreMunicipio, gsProvinciaMunicipio,
//          gbMunicipioElegido).
// Writes:  the person fields of gtContratoFecha.
// Leaves:  Siguiente to FrmPN22 (this page hidden); Salir unloads both pages and shows FrmPN2.
//
// Both pages are the group editorContrato() (contract_boxes.h): the contract checks reach them
// by name through the page navigator.

#include <vector>

#include "app/contracting/frm_pn22.h"
#include "app/shell/page_kit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ke::ui {
class BarraPW2;
}

namespace ke::contracting {

class FrmPN21 : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmPN21(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW22;  // header
  ke::ui::BarraPW2* BarraPW21;  // page line
  QLabel* LblProyecto;
  QGroupBox* EtiquetaPag1;
  QLabel* Etiqueta[12];
  QLineEdit* QXKE_DNI;
  QLineEdit* QXKE_DNILTR;
  QLineEdit* QXKE_NOMBRE;
  QLineEdit* QXKE_APELLIDO1;
  QLineEdit* QXKE_APELLIDO2;
  QLineEdit* QXKE_FECNAC;
  QLineEdit* QXKE_TIEMDES;
  QGroupBox* fraTipo;
  QRadioButton* OpH;
  QRadioButton* OpM;
  QLineEdit* QXKE_DOMICILIO;
  QLineEdit* QXKE_CP;
  QLineEdit* QXKE_MUNICIPIO;
  QLineEdit* MUNICIPIO;
  QLineEdit* PROVINCIA;
  QLineEdit* QXKE_PARENTESCO;
  QPushButton* Boton[2];  // 0 Siguiente, 1 Salir
  QToolButton* Boton2;    // municipality search

  // 0 Siguiente, 1 Salir, 2 municipality search; any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();

  // The editor's contract page, once Siguiente has loaded it (found in the editor's group).
  static FrmPN22* paginaContrato();
  void Recoge_Pantalla();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  void Busca_Municipio();
  void Siguiente();
  void Salir();
  void comprobarLetra();
};

}  // namespace ke::contracting
