#include "app/shell/qt_window_close.h"

#include <QWidget>

namespace ModUtil {

void Quita_Boton_Cerrar(QWidget* window) {
  if (window == nullptr) return;
  // Minimise stays; maximise goes too, since the window keeps its one size.
  const Qt::WindowFlags wanted =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
  if (window->windowFlags() == wanted) return;
  // Changing the flags of a shown window hides it; show it again as it was.
  const bool shown = window->isVisible();
  window->setWindowFlags(wanted);
  if (shown) window->show();
}

}  // namespace ModUtil
