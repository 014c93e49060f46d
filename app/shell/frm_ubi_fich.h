#pragma once
// FrmUbiFich: where the application's data lie, asked on the first run. The local choice
// (this computer) or a network folder picked with the chooser FrmBuFic. Accepting writes the
// answer into section Parametros of the configuration file (NETCONFIG, then UBICA and
// UBIDISK for a network folder) and leaves it in ModVar::gsRutaElegida: "L" for local, the
// folder (as the file system spells it, ending in "/") for network, "" when cancelled.
// Apart from gsProceso, which the folder search sets for the chooser, no other module state
// changes.

#include <functional>
#include <span>

#include "app/shell/page_kit.h"

class QLabel;
class QLineEdit;
class QAbstractButton;
class QRadioButton;

namespace ke::ui {
class BarraPW2;
}

namespace ke::shell {

class FrmUbiFich : public DialogoModal {
  Q_OBJECT

 public:
  explicit FrmUbiFich(QWidget* parent = nullptr);

  // How the folder search shows the chooser: modally, leaving its result in
  // ModVar::gsRutaElegida. FrmBuFic unless replaced.
  void setFolderChooser(std::function<void()> chooser) { chooser_ = std::move(chooser); }

  ke::ui::BarraPW2* BarraPW21;
  QRadioButton* NETCONFIG[2];
  QLabel* Etiqueta0;
  QLineEdit* UBICA;
  QPushButton* Buscar;
  QAbstractButton* Boton[2];  // graphical: the picture above the caption

  // 0 accept, 1 cancel; any other index does nothing.
  void Boton_Click(int index);
  void NETCONFIG_Click();
  void Buscar_Click();

  // The string-table numbers the dialog shows.
  static std::span<const int> textos();

 protected:
  // Escape and closing the window cancel.
  void cancelar() override { Boton_Click(1); }

 private:
  void Inicializa_Formulario();

  std::function<void()> chooser_;
};

// Shows FrmUbiFich modally over the active window; the result is in ModVar::gsRutaElegida.
void showDataLocationDialog(QWidget* owner = nullptr);

}  // namespace ke::shell
