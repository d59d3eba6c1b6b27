#pragma once

// The whole portable show on a file image, without Windows: ReadData with hooks that run the
// real portable consumers (interface texts, stored settings from a store in memory, background,
// logo), then the slide show driven by a host that extracts members into memory, reads each as a
// small picture, and draws transitions on its own thread. For the extreme-value tests and the
// show's fuzz target.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/bitmap32.h"
#include "settings/settings_store.h"

namespace portable_show {

struct Options {
  int frameWidth = 64;
  int frameHeight = 48;
  int ticks = 8;            // timer ticks after the start
  int transitionsDrawn = 2;  // transitions drawn step by step; later ones only counted
  bool presentationMode = false;
  const SettingsStore* store = nullptr;  // the user's stored settings; null = none
  uint32_t seed = 1;
};

struct Outcome {
  bool read = false;      // ReadData succeeded
  int failureMessages = 0;
  int itemsShown = 0;     // frames put on screen, at once or through a transition
  int transitions = 0;
};

Outcome Run(std::span<const uint8_t> file, const Options& options);

// A picture of up to 24 x 24 pixels made from a member's bytes (the first two give the size);
// nothing for fewer than two bytes.
std::optional<Bitmap32> SmallPicture(std::span<const uint8_t> bytes);

// Stored settings made from bytes, six per setting in the order of the descriptors: a kind
// (absent, number, text, other type), then a number or a text of up to four characters.
MemorySettingsStore StoreFromBytes(std::span<const uint8_t> bytes);

}  // namespace portable_show
