#pragma once
// A page navigator for tests: it records every move and does nothing else.

#include <string>
#include <vector>

#include "app/shell/page_navigator.h"

namespace ke::shell {

class RecordingNavigator : public PageNavigator {
 public:
  struct Move {
    std::string pagina;  // the name's text
    std::string caja;    // "" for mostrarPagina
    bool operator==(const Move&) const = default;
  };
  void mostrarPagina(PageName pagina) override { moves.push_back({pagina.str(), ""}); }
  void enfocar(PageName pagina, const std::string& caja) override {
    moves.push_back({pagina.str(), caja});
  }
  std::vector<Move> moves;
};

// Installs a RecordingNavigator for the lifetime of the object.
class ScopedRecordingNavigator : public RecordingNavigator {
 public:
  ScopedRecordingNavigator() : previous_(setNavigator(this)) {}
  ~ScopedRecordingNavigator() override { setNavigator(previous_); }
  ScopedRecordingNavigator(const ScopedRecordingNavigator&) = delete;
  ScopedRecordingNavigator& operator=(const ScopedRecordingNavigator&) = delete;

 private:
  PageNavigator* previous_;
};

}  // namespace ke::shell
