/*
 * Turns a window width and effect speed into a transition step count, scales physical widths to 96
 * DPI for that lookup, and draws random effects.
 */
#include "show/transition_choice.h"

#include <algorithm>
#include <cstdint>

namespace show {

int StepsForSpeed(int windowWidth, int speed) {
  // Two fixed rows; every other width divides. 400 is in both rows.
  static constexpr int row800[10] = {800, 600, 400, 200, 100, 60, 40, 20, 8, 4};
  static constexpr int row1024[10] = {1024, 768, 400, 256, 128, 64, 32, 16, 8, 4};
  const int s = std::clamp(speed, 1, 10);
  if (windowWidth == 800) return row800[s - 1];
  if (windowWidth == 1024) return row1024[s - 1];
  // Other widths scale down to a multiple of 4; for example, 1366 at speed 3 gives 1366/3=455,
  // then 452 steps.
  return std::max(windowWidth / s / 4 * 4, 4);
}

int WidthAt96Dpi(int physicalWidth, int dpi) {
  if (dpi <= 0 || dpi == 96) return physicalWidth;
  // Adding dpi/2 rounds to nearest: 1920 at 144 DPI gives 1280.
  return static_cast<int>((int64_t{physicalWidth} * 96 + dpi / 2) / dpi);
}

int RandomEffect(const std::string& effects, Random& random) {
  if (effects.empty()) return 0;
  const int at = random.below(static_cast<int>(effects.size()));
  return static_cast<unsigned char>(effects[at]);
}

}  // namespace show
