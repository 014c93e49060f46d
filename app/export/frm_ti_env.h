#pragma once
// FrmTiEnv: the delivery dialog of an export. When it opens it fixes the export's time stamp
// (ModVar::gsFechaEnvio), sending folder (gsRutaEnvio) and package name (gsFicheroEnvio)
// through ke::exporting::Prepara_Envio and shows the folder and the name; the user chooses
// the diskette (the folder of key UBIDISQ stands for it) or the folder. Aceptar sets
// gsTipoEnvio to "1" (diskette) or "2" (folder), Cancelar, Escape and closing the window to
// "-1".

#include <span>

#include "app/shell/page_kit.h"

class QAbstractButton;
class QLabel;
class QRadioButton;

namespace ke::exporting {

class FrmTiEnv : public ke::shell::DialogoModal {
  Q_OBJECT

 public:
  explicit FrmTiEnv(QWidget* parent = nullptr);

  // The string-table numbers the dialog shows.
  static std::span<const int> textos();

  QRadioButton* TipoGen[2];   // 0 diskette, 1 folder (chosen when the dialog opens)
  QLabel* TipoGenTexto[2];    // the option texts, wrapped beside their buttons
  QLabel* Etiqueta[1];        // sending folder and package name
  QAbstractButton* Boton[2];  // 0 Aceptar, 1 Cancelar

  void Boton_Click(int index);
  void TipoGen_Click(int index);

 protected:
  void cancelar() override { Boton_Click(1); }
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows FrmTiEnv modally over `owner`; the choice is in ModVar::gsTipoEnvio.
void showFrmTiEnv(QWidget* owner = nullptr);

}  // namespace ke::exporting
