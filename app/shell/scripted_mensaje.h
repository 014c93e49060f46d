#pragma once
// A message box for tests: it records every call with all its arguments and answers from a
// queue of scripted answers, then with a default answer once the queue is empty.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/shell/cls_mensaje.h"

class ScriptedMensaje final : public ClsMensaje {
 public:
  struct Call {
    std::string title;
    std::string text;
    std::int32_t kind = 0;
    std::int32_t buttons = 0;
    std::string letter;
    std::int32_t answer = 0;
  };

  explicit ScriptedMensaje(std::int32_t defaultAnswer = 0) : defaultAnswer_(defaultAnswer) {}

  std::int32_t Muestra_Mensaje(const std::string& psTitulo, const std::string& psTexto,
                               std::int32_t plTipo, std::int32_t plBotones,
                               std::string& psLetraIdioma) override;

  // Answers given to the next calls, in order.
  void queueAnswer(std::int32_t answer) { answers_.push_back(answer); }
  void setDefaultAnswer(std::int32_t answer) { defaultAnswer_ = answer; }

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  std::size_t pendingAnswers() const { return answers_.size(); }

 private:
  std::int32_t defaultAnswer_;
  std::deque<std::int32_t> answers_;
  std::vector<Call> calls_;
};
