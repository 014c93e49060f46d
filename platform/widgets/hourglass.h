#pragma once
// The hourglass pointer shown while the program is busy. Calls nest: the pointer turns to
// the hourglass at the first hourglassOn() and back to normal when every one of them has
// been matched by an hourglassOff(). An hourglassOff() with none pending does nothing.

namespace ke::ui {

void hourglassOn();
void hourglassOff();
// Back to the normal pointer at once, whatever is pending.
void hourglassReset();
bool hourglassShown();

// Shows the hourglass for the life of the object.
class Hourglass {
 public:
  Hourglass() { hourglassOn(); }
  ~Hourglass() { hourglassOff(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace ke::ui
