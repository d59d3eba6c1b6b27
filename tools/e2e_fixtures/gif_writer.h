#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A small GIF writer for test pictures: a few colours, frames with delays and disposal, an
// optional transparent colour and loop flag. The pixel data is stored without real compression
// (a clear code before the code width would grow), which every decoder reads.
namespace gif {

struct Rgb {
  uint8_t r, g, b;
};

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  int delayCs = 0;   // hundredths of a second
  int disposal = 1;  // 0..3
  std::vector<uint8_t> indexes;  // width x height palette indexes, rows top-down
};

struct Animation {
  int width = 0, height = 0;
  std::vector<Rgb> palette;  // at most 256 colours
  std::optional<uint8_t> transparentIndex;
  bool loop = false;  // writes the repetition extension
  std::vector<Frame> frames;
};

std::vector<uint8_t> Encode(const Animation& animation);
bool Write(const std::filesystem::path& file, const Animation& animation);

}  // namespace gif
