#pragma once

class QWidget;

namespace ModUtil {

// Takes the Close command away from a top-level window's title bar, and the Maximise command
// of a window that keeps one size; Minimise stays. Closing then has to go through the
// program's own exit.
void Quita_Boton_Cerrar(QWidget* window);

}  // namespace ModUtil
