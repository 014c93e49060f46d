#pragma once
// FrmPN22: the second page ("2/2/2") of the editor of one contract to date: the contract
// itself (type, dates, working time, agreement, work centre, post, degree, occupation,
// disability, risk of exclusion, contribution group and the annual pay with its parts), the
// editor's save (Aceptar), its exit with the change check (Salir) and the way back to the
// person page (Anterior). It is loaded by the person page's Siguiente and stays loaded,
// hidden, while the user is on the person page.
//
// Reads:   gtContratoFecha, gtContratoFechaInicial, gsModoContrato, gtProyecto, goClsIL; the
//          results of the five lookup dialogs.
// Writes:  the contract fields of gtContratoFecha (the annual pay recomputed whenever the page
//          is collected); the stored contract (TBQXILDC) and the project's checked flag,
//          through Graba_Contrato_Fecha (contracts_store.h).
// Leaves:  Anterior to FrmPN21 (this page hidden); Aceptar after a successful store and Salir
//          unload both pages and show FrmPN2. A failed store keeps both pages open.

#include <vector>

#include "app/shell/page_kit.h"

class QCheckBox;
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

// Loaded by FrmPN21; both pages are the group editorContrato() (contract_boxes.h) and reach
// each other by page name.
class FrmPN22 : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmPN22(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW22;  // header
  ke::ui::BarraPW2* BarraPW21;  // page line
  QLabel* LblProyecto;
  QGroupBox* EtiquetaPag1;
  QLabel* Etiqueta[21];  // 15 to 18 are the marks "(A)", "(B)", "(A + B)" and the hidden "(B)"
  QLineEdit* QXKE_TIPCON;
  QLineEdit* TIPOCONTRATO;
  QLineEdit* QXKE_FECINI;
  QLineEdit* QXKE_FECFIN;
  QGroupBox* fraTipo;
  QRadioButton* OpCompleta;
  QRadioButton* OpParcial;
  QCheckBox* QXKE_CONV;
  QLineEdit* QXKE_CONVENIO;
  QGroupBox* fraCentro;
  QLineEdit* QXKE_CENTRO_DOMICILIO;
  QLineEdit* QXKE_CENTRO_CP;
  QLineEdit* QXKE_CENTRO_MUNICIPIO;
  QLineEdit* MUNICIPIO;
  QLineEdit* PROVINCIA;
  QLineEdit* QXKE_PUESTO;
  QLineEdit* QXKE_TITACA;
  QLineEdit* TITULACION;
  QLineEdit* QXKE_TITESP;
  QLineEdit* QXKE_OCUPACION;
  QLineEdit* OCUPACION;
  QCheckBox* QXKE_MINUS;
  QCheckBox* QXKE_RIESG;
  QLineEdit* QXKE_DESC_RIESG;
  QLineEdit* QXKE_GRUCOT;
  QLineEdit* GRUPOCOTIZACION;
  QLineEdit* QXKE_SALARIO;
  QLineEdit* QXKE_PAGEXTRA;  // hidden
  QLineEdit* QXKE_COSTSS;
  QLineEdit* QXKE_RETRIBUCION;  // locked: the sum of the three amounts
  QPushButton* Boton[3];        // 0 Aceptar, 1 Salir, 2 Anterior
  QToolButton*
      BotonBusca[5];  // Boton(3) to Boton(7): type, municipality, degree, occupation, group

  // 0 Aceptar, 1 Salir, 2 Anterior, 3 to 7 the lookup dialogs; any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();
  void Recoge_Pantalla();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  bool Comprueba_Datos_Obligatorios();
  void Aceptar();
  void Salir();
  void Anterior();
  void reglaImporte(QLineEdit* caja);
  void dialogo(int index);
};

}  // namespace ke::contracting
