// Fuzzes the GIF reader and the frame composer over it: the input is a GIF file as it arrives in
// an untrusted package.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "show/gif_file.h"

namespace {

// Frames and screens up to this many pixels are decoded; larger ones are legal but would only
// spend the fuzzer's memory limit.
constexpr int64_t kFuzzPixels = int64_t{1} << 16;

int64_t area(const Rect& r) { return int64_t{r.width()} * r.height(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<show::GifFile> file = show::GifFile::Open(std::vector<uint8_t>(data, data + size));
  if (!file) return 0;
  const show::GifInfo& info = file->Info();
  if (info.frames.empty() || info.width < 0 || info.height < 0) std::abort();
  bool small = int64_t{info.width} * info.height <= kFuzzPixels;
  for (size_t i = 0; i < info.frames.size() && i < 64; ++i) {
    const Rect& r = info.frames[i].rect;
    if (r.width() < 0 || r.height() < 0) std::abort();
    if (area(r) > kFuzzPixels) {
      small = false;
      continue;
    }
    const std::optional<Bitmap32> pixels = file->DecodeFrame(static_cast<int>(i));
    // A frame of a legal size always decodes, to its own size (what its data lacks is
    // transparent); a frame without width or height to an empty picture.
    if (!pixels) std::abort();
    if (area(r) == 0 ? !pixels->empty() : pixels->width() != r.width() || pixels->height() != r.height())
      std::abort();
  }
  if (!small || info.frames.size() > 64) return 0;
  std::unique_ptr<show::GifComposer> composer = show::GifComposer::Create(std::move(file));
  if (!composer) return 0;
  for (int i = 0; i < composer->FrameCount(); ++i) {
    const Bitmap32* screen = composer->Render(i);
    if (!screen || screen->width() != info.width || screen->height() != info.height) std::abort();
  }
  return 0;
}
