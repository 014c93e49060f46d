#pragma once
// The export dialog's one call point for printing the application.
//
// FrmExpor calls ke::exporting::Imprime_Solicitud for its Imprimir button and once more at
// the end of every successful export, after the completion message. The printing of the
// application implements it (imprime_solicitud.cpp): it prints every form of the current
// entity (ModVar::gsNif, gsDiscrimi) with the seal of the last export (ModVar::gsHash) and
// shows its own messages; it returns when the last report has been produced. FrmExpor does
// not look at what happened.

class QWidget;

namespace ke::exporting {

// `owner` is the export dialog (the parent of any window the printing opens).
void Imprime_Solicitud(QWidget* owner);

}  // namespace ke::exporting
