#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks for.
struct Options {
  int effect = 0;
  int width = 0;
  int height = 0;
  int steps = 0;
  uint32_t seed = 1;
  std::string oldPicture;  // PNG files; generated pictures when empty
  std::string newPicture;
  std::string pngFolder;   // write frames here; a trace on standard output when empty
};

// Reads the arguments after the program name; an error message when they make no sense.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;
