#pragma once
// FrmPN31: the later-contract form, one contract made after the date up to which the contracts
// to date run (TBQXILCP). The contracts list opens it for a new later contract of the project
// (its command "Contrato posterior") or, by Modificar on its list of later contracts, for a
// stored one; it looks the codes up, runs the soft completeness check and stores the record,
// as new when the contract is not stored yet and as a change when it is.
//
// Reads:   gtContratoPosterior, gtContratoPosteriorInicial, gtProyecto, goClsIL; the results of
//          the four lookup dialogs.
// Writes:  gtContratoPosterior; the stored later contract (TBQXILCP) and the project's checked
//          flag, through Graba_Contrato_Posterior (contracts_store.h).
// Leaves:  Grabar after a successful store and Salir to FrmPN2; a failed store keeps the page.
//
// While it is open it is the page navigator: the soft check marks its boxes through it.

#include <string>
#include <vector>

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

class FrmPN31 : public ke::shell::PaginaMDI, private ke::shell::PageNavigator {
  Q_OBJECT

 public:
  explicit FrmPN31(QWidget* parent = nullptr);
  ~FrmPN31() override;

  ke::ui::BarraPW2* BarraPW22;  // header
  ke::ui::BarraPW2* BarraPW21;  // page title
  QLabel* LblProyecto;
  QGroupBox* EtiquetaPag1;
  QLabel* Etiqueta[9];
  QLineEdit* QXKE_TIPCON;
  QLineEdit* TIPOCONTRATO;
  QGroupBox* fraTipo;
  QRadioButton* OpH;
  QRadioButton* OpM;
  QLineEdit* QXKE_COLEC;
  QLineEdit* COLECTIVO;
  QLineEdit* QXKE_DESC_RIESG;
  QLineEdit* QXKE_CNO;
  QLineEdit* OCUPACION;
  QLineEdit* QXKE_DURA;
  QLineEdit* QXKE_IMPCON;
  QLineEdit* QXKE_MUNI;
  QLineEdit* MUNICIPIO;
  QLineEdit* PROVINCIA;
  QPushButton* Boton[2];       // 0 Grabar, 1 Salir
  QToolButton* BotonBusca[4];  // Boton(2) to Boton(5): type, collective, occupation, municipality

  // 0 Grabar, 1 Salir, 2 to 5 the lookup dialogs; any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();
  // True when the record equals its saved copy.
  bool bComprobarCambiosContratoPosterior() const;

 protected:
  void Form_Activate() override;

 private:
  void Inicializa_Pantalla();
  void Muestra_Contrato();
  void Recoge_Contrato();
  void Grabar();
  void Salir();
  void reglaImporte();
  void dialogo(int index);
  void mostrarPagina(ke::shell::PageName pagina) override;
  void enfocar(ke::shell::PageName pagina, const std::string& caja) override;

  bool existe_ = false;             // the contract has a stored row: Grabar changes it
  std::vector<QWidget*> marcadas_;  // boxes the soft check has marked in this Grabar
  ke::shell::PageNavigator* navegadorAnterior_ = nullptr;
};

}  // namespace ke::contracting
