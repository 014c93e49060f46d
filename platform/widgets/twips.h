#pragma once
// Screen measures of the forms are written in twips: 1440 to the inch, 15 to a pixel at
// 96 dots per inch. Qt works in device-independent pixels, so the ratio is fixed.

#include <cmath>

namespace ke::ui {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace ke::ui
