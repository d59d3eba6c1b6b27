// Fuzzes the whole portable show on file images: ReadData with the real portable consumers
// (interface texts, stored settings, background, logo), then the slide show for a few ticks on
// a small frame: items loaded as small pictures, placement, masks, logo, captions, background,
// order, effect choice, step counts and two transitions drawn. The first bytes of the file (the
// template's place) also give the stored settings and the frame's size, so that the fuzzer
// varies them with the package.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <span>

#include "portable_show.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const MemorySettingsStore store = portable_show::StoreFromBytes(file.first(std::min<size_t>(size, 96)));
  portable_show::Options options;
  options.store = &store;
  if (size >= 3) {
    options.frameWidth = 1 + data[0] % 80;
    options.frameHeight = 1 + data[1] % 60;
    options.presentationMode = (data[2] & 1) != 0;
  }
  const portable_show::Outcome outcome = portable_show::Run(file, options);
  // One failure path: a package that is not read shows the message once, one that is read none.
  if (outcome.failureMessages != (outcome.read ? 0 : 1)) __builtin_trap();
  return 0;
}
