// Times the player's picture path under Wine, from the request to a placed frame:
//   picture_timing <picture> <frame width> <frame height> [rounds]
// "shown size": decoded near the shown size where the decoder can, reduced by area, placed
// (fitted, size code 0) into a frame; "full size": decoded whole, placed by the linear filter
// alone. Prints the median of each in milliseconds, wall clock and the thread's processor time
// (which a busy machine does not inflate). Not part of the test program.
#include <windows.h>

#include <algorithm>
#include <cstdint>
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

// Processor time of this thread so far, in milliseconds.
double threadCpuMs() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ms = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000.0; };
  return ms(kernel) + ms(user);
}

struct Timing {
  double wallMs, cpuMs;
  double placeMs;  // the frame alone, from a picture already prepared (what a prefetched item costs)
};

Timing placeOnce(const std::wstring& file, int W, int H, bool shownSize) {
  const auto start = Clock::now();
  const double cpuStart = threadCpuMs();
  const auto needed = [&](int w, int h) { return show::ShownSize(0, W, H, w, h); };
  std::optional<DecodedPicture> picture =
      shownSize ? platform::ReadStillPicture(file, needed) : platform::ReadStillPicture(file);
  if (!picture) return {-1, -1, -1};
  const PictureSize size = needed(picture->fullWidth, picture->fullHeight);
  if (shownSize && reducedOnSomeAxis(picture->pixels.width(), picture->pixels.height(), size.width, size.height))
    picture->pixels = reduceByArea(picture->pixels, size.width, size.height);
  const auto placing = Clock::now();
  Random random(1);
  Bitmap32 frame(W, H, 0xFF000000u);
  const Rect rect = show::PictureRect(0, W, H, picture->fullWidth, picture->fullHeight, random);
  show::ComposePicture(picture->pixels, frame, rect, true, nullptr);
  const auto end = Clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), threadCpuMs() - cpuStart,
          std::chrono::duration<double, std::milli>(end - placing).count()};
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
    std::vector<double> wall, cpu, place;
    for (int i = 0; i < rounds; ++i) {
      const Timing t = placeOnce(argv[1], W, H, shownSize);
      wall.push_back(t.wallMs);
      cpu.push_back(t.cpuMs);
      place.push_back(t.placeMs);
    }
    std::printf("%dx%d %s: %.0f ms, processor %.0f ms; the placing alone %.0f ms (medians of %d)\n", W, H,
                shownSize ? "shown size" : "full size", median(wall), median(cpu), median(place), rounds);
  }
  return 0;
}
