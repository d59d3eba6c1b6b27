// Times the player's picture path under Wine, from the request to a placed frame:
//   picture_timing <picture> <frame width> <frame height> [rounds]
// "shown size": decoded near the shown size where the decoder can, reduced by area, placed
// (fitted, size code 0) into a frame; "full size": decoded whole, placed by the linear filter
// alone. Prints the median of each in milliseconds. Not part of the test program.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "core/area_reduce.h"
#include "core/draw.h"
#include "core/random.h"
#include "platform/picture_reader.h"
#include "show/picture_effects.h"
#include "show/picture_size.h"
#include "show/placement.h"

namespace {

using Clock = std::chrono::steady_clock;

double placeOnce(const std::wstring& file, int W, int H, bool shownSize) {
  const auto start = Clock::now();
  const auto needed = [&](int w, int h) { return show::ShownSize(0, W, H, w, h); };
  std::optional<DecodedPicture> picture =
      shownSize ? platform::ReadStillPicture(file, needed) : platform::ReadStillPicture(file);
  if (!picture) return -1;
  const auto decoded = Clock::now();
  const PictureSize size = needed(picture->fullWidth, picture->fullHeight);
  if (shownSize && wantsAreaReduction(picture->pixels.width(), picture->pixels.height(), size.width, size.height))
    picture->pixels = reduceByArea(picture->pixels, size.width, size.height);
  Random random(1);
  Bitmap32 frame(W, H, 0xFF000000u);
  const Rect rect = show::PictureRect(0, W, H, picture->fullWidth, picture->fullHeight, random);
  show::ComposePicture(picture->pixels, frame, rect, true, nullptr);
  std::printf("  decode %.0f ms, reduce and place %.0f ms\n", std::chrono::duration<double, std::milli>(decoded - start).count(),
              std::chrono::duration<double, std::milli>(Clock::now() - decoded).count());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: picture_timing <picture> <frame width> <frame height> [rounds]\n");
    return 2;
  }
  const int W = _wtoi(argv[2]), H = _wtoi(argv[3]);
  const int rounds = argc > 4 ? std::max(1, _wtoi(argv[4])) : 5;
  for (bool shownSize : {true, false}) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) times.push_back(placeOnce(argv[1], W, H, shownSize));
    std::printf("%dx%d %s: %.0f ms (median of %d)\n", W, H, shownSize ? "shown size" : "full size", median(times),
                rounds);
  }
  return 0;
}
