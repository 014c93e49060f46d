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
// While the editor is open it is the page navigator: the contract checks reach its two pages
// through it.

#include <QPointer>
#include <span>

#include "app/contracting/frm_pn22.h"
#include "app/shell/page_kit.h"
#include "app/shell/page_navigator.h"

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

class FrmPN21 : public ke::shell::PaginaMDI, private ke::shell::PageNavigator {
  Q_OBJECT

 public:
  explicit FrmPN21(QWidget* parent = nullptr);
  ~FrmPN21() override;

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
  static std::span<const int> textos();

  // The contract page of this editor, once Siguiente has loaded it.
  FrmPN22* paginaContrato() const { return contrato_; }
  // Both pages unloaded, nothing stored, FrmPN2 shown (Salir of either page, a completed save).
  void Cierra_Editor();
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
  // PageNavigator: the contract checks show a page of the editor and a box of it.
  void mostrarPagina(const std::string& pagina) override;
  void enfocar(const std::string& pagina, const std::string& caja) override;

  QPointer<FrmPN22> contrato_;
  ke::shell::PageNavigator* navegadorAnterior_ = nullptr;
};

}  // namespace ke::contracting
