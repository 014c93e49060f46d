#pragma once
// The language dialog: Spanish or Basque for this user, stored for the next start.

#include <functional>
#include <span>

#include "app/shell/page_kit.h"

class QRadioButton;
class QPushButton;
class QGroupBox;

namespace ke::shell {

class FrmIdioma : public DialogoModal {
  Q_OBJECT
 public:
  explicit FrmIdioma(QWidget* parent = nullptr);

  QRadioButton* Idioma[2];  // 0 Spanish, 1 Basque
  QPushButton* Boton[2];    // 0 accept, 1 cancel
  QGroupBox* FrameID;

  // Called after an accepted change, before the dialog closes: the main window reloads the
  // main screen so that it takes its texts in the new language.
  std::function<void()> onLanguageChanged;

  // The string-table numbers the dialog shows.
  static std::span<const int> textos();

 protected:
  // Escape cancels (the dialog has no close button).
  void cancelar() override { Boton_Click(1); }

 private:
  void Boton_Click(int index);
};

}  // namespace ke::shell
