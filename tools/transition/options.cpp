/*
 * Parses the transition tool's command line: four positional numbers (effect, width, height,
 * steps) and the options --png, --old, --new and --seed, each of which takes the next argument as
 * its value. Options and positional numbers may come in any order. Every number must use its whole
 * text and fall inside its range. The first problem ends parsing with a message in error and
 * std::nullopt.
 */
#include "options.h"

#include <charconv>
#include <cstring>
#include <string_view>

const char* const kUsage =
    "usage: transition EFFECT WIDTH HEIGHT STEPS [--png FOLDER] [--old FILE.png] [--new FILE.png]\n"
    "                  [--seed N]\n"
    "Runs effect EFFECT (1..120; 0 copies at once; others pick one at random) on a WIDTH x HEIGHT\n"
    "frame with STEPS as the step count N, without pacing. Prints one line per synchronised copy\n"
    "(step, source picture, source rectangle, destination rectangle), or with --png writes the\n"
    "screen after every step as FOLDER/frame-NNNN.png (frame-0000.png is the start).\n";

namespace {

// from_chars must consume the whole text, so "12x" fails because ptr stops before end, and a
// leading "+" is refused. A value too large for long long fails through ec.
bool parseInt(std::string_view text, long long min, long long max, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= min && value <= max;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int positional = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i past the value, so the loop does not read the option's value again as a positional
    // argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--png" || arg == "--old" || arg == "--new" || arg == "--seed") {
      const char* v = value();
      if (!v) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      long long seed;
      if (arg == "--png") o.pngFolder = v;
      else if (arg == "--old") o.oldPicture = v;
      else if (arg == "--new") o.newPicture = v;
      else if (parseInt(v, 0, UINT32_MAX, seed)) o.seed = static_cast<uint32_t>(seed);
      else {
        error = "bad seed";
        return std::nullopt;
      }
      continue;
    }
    // Frames up to 8192 pixels across and 100000 steps keep a run within memory and patience.
    static constexpr struct {
      const char* name;
      long long min, max;
    } kLimits[] = {{"effect", -1000000, 1000000}, {"width", 1, 8192}, {"height", 1, 8192},
                   {"steps", 1, 100000}};
    long long number;
    // positional >= 4 is checked first, so kLimits, which has four rows, is never indexed past its
    // end.
    if (positional >= 4 || !parseInt(arg, kLimits[positional].min, kLimits[positional].max, number)) {
      error = positional >= 4 ? "too many arguments: " + std::string(arg)
                              : std::string("bad ") + kLimits[positional].name + ": " + std::string(arg);
      return std::nullopt;
    }
    // The order is the same as in kLimits, so each number lands in the field it was checked for.
    int* fields[] = {&o.effect, &o.width, &o.height, &o.steps};
    *fields[positional++] = static_cast<int>(number);
  }
  if (positional < 4) {
    error = "missing arguments";
    return std::nullopt;
  }
  return o;
}
