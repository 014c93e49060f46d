#pragma once
// The program's message box: the dialog behind ClsMensaje, captioned in the language whose
// letter the caller hands in.

#include <span>

#include "app/shell/cls_mensaje.h"

class QIcon;
class QPixmap;
class QWidget;

namespace ke::shell {

class QtMensaje final : public ClsMensaje {
 public:
  std::int32_t Muestra_Mensaje(const std::string& psTitulo, const std::string& psTexto,
                               std::int32_t plTipo, std::int32_t plBotones,
                               std::string& psLetraIdioma) override;
};

// The plain system box with the critical icon, for the few messages that do not go through
// the message box; installed into systemMessageBox() by the program.
void installSystemMessageBox();

// The icons of the program's resources by name ("SALIR", "ACEPTAR" ...); a null icon when
// there is none. The pixmap is the picture as it is stored ("PANPRIN_GRANDE" ...).
QIcon resourceIcon(const char* name);
QPixmap resourcePixmap(const char* name);
// Reads those pictures now (on the GUI thread), so that the screens that show them find them read.
void preloadPictures(std::span<const char* const> names);

// Makes the icons of the resources available (the program and the GUI tests call it once).
void initShellResources();

}  // namespace ke::shell
