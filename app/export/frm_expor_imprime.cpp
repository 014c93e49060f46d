// The printing of the application from the export dialog. Until the printing is built it
// shows the notice of a part that is not available yet.

#include "app/export/imprime_solicitud.h"
#include "app/shell/page_registry.h"

namespace ke::exporting {

void Imprime_Solicitud(QWidget* /*owner*/) { ke::shell::showPageNotAvailable(); }

}  // namespace ke::exporting
