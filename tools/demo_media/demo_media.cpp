// Writes the demo show's media and its package manifest into a folder:
//   demo_media <folder> <template.scr>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/bmp_writer.h"
#include "pictures.h"

namespace {

// One picture of the show: its file name in the folder, the function that draws it at a given
// size, and the caption values for its manifest item.
struct DemoItem {
  const char* file;
  Bitmap32 (*draw)(int, int);
  const char* caption;
  int captionPosition;
};

// The order here is the order in which the files are written and the order of the manifest's
// Items.
const DemoItem kItems[] = {
    {"aurora.bmp", Aurora, "Northern lights", 5},
    {"spiral.bmp", Mandelbrot, "A spiral in the Mandelbrot set", 1},
    {"rings.bmp", Rings, "Interference", 3},
    {"dunes.bmp", Dunes, "Desert evening", 5},
    {"tiles.bmp", Tiles, "Glazed tiles", 0},
};

// Builds the manifest JSON as text. Every item before the last is followed by a comma and a
// newline, and captions are pasted in as they stand. All items share the same caption offset,
// size, style and shadow.
std::string manifest(const std::string& templatePath) {
  std::string items;
  for (const DemoItem& item : kItems) {
    if (!items.empty()) items += ",\n";
    items += "    {\"File\": \"" + std::string(item.file) + "\", \"Caption\": \"" + item.caption +
             "\", \"CaptionPosition\": " + std::to_string(item.captionPosition) +
             ", \"CaptionX\": 24, \"CaptionY\": 24, \"CaptionSize\": 20, \"CaptionStyle\": 2, \"CaptionShadow\": true}";
  }
  return "{\n"
         "  \"Template\": \"" + templatePath + "\",\n"
         "  \"CompressMembers\": true,\n"
         "  \"Header\": {\"Seconds\": 4, \"Stretch\": 0, \"DisplayOrder\": 0, \"EffectSpeed\": 5,\n"
         "             \"BackColor\": \"#102040\", \"BackColor2\": \"#000000\", \"GradientStyle\": 3,\n"
         "             \"LogoPosition\": 4, \"LogoX\": 16, \"LogoY\": 16, \"LogoTransparentColor\": \"#FF00FF\"},\n"
         "  \"Strings\": {\"Title\": \"Slideshow Demo\", \"AboutText\": \"Pictures drawn by code.\",\n"
         "              \"Effect\": \"1-22,23,31,34,47,61,63,65,69,70,71,72,81,83,85,92,96,98,101,103,108,114,115,116,117,120\"},\n"
         "  \"Logo\": \"logo.bmp\",\n"
         "  \"Preview\": \"preview.bmp\",\n"
         "  \"Items\": [\n" + items + "\n  ]\n}\n";
}

}  // namespace

// Returns 2 on wrong usage, 1 if any picture failed and 0 otherwise. ok is combined with &= rather
// than returning early, so every picture is attempted even after one has failed.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_media <folder> <template.scr>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (const DemoItem& item : kItems) ok &= WriteBmp(folder / item.file, item.draw(1200, 900));
  ok &= WriteBmp(folder / "logo.bmp", Logo(96));
  ok &= WriteBmp(folder / "preview.bmp", Aurora(152, 112));
  // The template path is resolved to an absolute path against the current directory before it goes
  // into the manifest.
  std::ofstream(folder / "manifest.json") << manifest(std::filesystem::absolute(argv[2]).string());
  if (!ok) std::fprintf(stderr, "demo_media: cannot write the pictures into %s\n", argv[1]);
  return ok ? 0 : 1;
}
