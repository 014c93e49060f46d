/*
 * Passes each Qt event through the input gate and then to its receiver, turning errors that escape
 * a handler into a message.
 */
#include "app/shell/qt_application.h"

#include <string>

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/text_ids.h"
#include "platform/ado/error.h"
#include "platform/widgets/application_rules.h"
#include "platform/widgets/hourglass.h"

namespace ke::shell {

void reportUnhandledError(std::int32_t number, const std::string& description) {
  // The code that threw may have left the hourglass on, so it is reset before the box waits for an
  // answer.
  ke::ui::hourglassReset();
  const std::string text = errorDetail(number, description);
  if (showMessage(ModIdioma::Texto(texts::kProgramTitle), text, kMensajeError, kBotonesAceptar) ==
      0) {
    showSystemError(kProductName, text);  // no message box yet
  }
}

bool KeApplication::notify(QObject* receiver, QEvent* event) {
  const ke::ui::InputGate::Delivery delivery(receiver, event);
  // True tells Qt the event is dealt with, so a dropped one goes no further.
  if (delivery.dropped()) return true;
  try {
    return QApplication::notify(receiver, event);
  } catch (const ke::ado::Error& e) {
    reportUnhandledError(e.number(), e.description());
  } catch (const std::exception& e) {
    reportUnhandledError(ke::ado::err::kGeneric, e.what());
  }
  return false;
}

}  // namespace ke::shell
