/*
 * Picks the answer first, the front of the queue or else the default, so that each recorded Call
 * also holds what its caller was given.
 */
#include "app/shell/scripted_mensaje.h"

std::int32_t ScriptedMensaje::Muestra_Mensaje(const std::string& psTitulo,
                                              const std::string& psTexto, std::int32_t plTipo,
                                              std::int32_t plBotones, std::string& psLetraIdioma) {
  std::int32_t answer = defaultAnswer_;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  calls_.push_back(Call{psTitulo, psTexto, plTipo, plBotones, psLetraIdioma, answer});
  return answer;
}
