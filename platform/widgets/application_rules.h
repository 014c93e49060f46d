#pragma once
// What every window of the program does alike, set once at start-up:
// - one font for the whole program, Liberation Sans at 8 points: the forms' measures were made
//   for a narrow sans face of that size, and the desktop's own choice does not fit them;
// - Enter (either key) on a focused push or tool button presses it, as Space does;
// - one click, one outcome: a click or key that arrives while a button's work runs (a store,
//   a print, a change of page) is dropped instead of reaching whatever is shown once that work
//   has ended (InputGate, fed by the application's notify()).

#include <QString>

class QEvent;
class QObject;

namespace ke::ui {

inline constexpr const char* kApplicationFontFamily = "Liberation Sans";
inline constexpr int kApplicationFontPoints = 8;

// The application font and the button keys; call once the QApplication exists.
void installApplicationRules();

// The gate of one click, one outcome. The application's notify() opens a Delivery around each
// event; work that must not be repeated by a queued click marks itself with markBusy() (the
// hourglass and every change of page do). A click (mouse release, double click, Enter or Space)
// whose handling was busy closes the gate: the user input still queued at that moment is
// dropped, and the gate opens again once the event loop has gone through it.
class InputGate {
 public:
  class Delivery {
   public:
    Delivery(QObject* receiver, QEvent* event);
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    // The event is not to be delivered.
    bool dropped() const { return dropped_; }

   private:
    QEvent* event_;
    bool dropped_ = false;
    bool outer_ = false;
  };
  static void markBusy();
  static bool closed();
};

}  // namespace ke::ui
