// Writes the end-to-end test packages' pictures and manifests into a folder:
//   e2e_fixtures <template.scr> <folder>
// then `sspack build <folder>/<name>.json <folder>/<name>.scr` makes each package.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bmp_writer.h"
#include "core/color.h"
#include "e2e_packages.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::string hex(e2e::Colour c) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

json manifest(const e2e::PackageSpec& p, const fs::path& templateFile, const json& items) {
  return {
      {"Template", templateFile.string()},
      {"CompressMembers", true},
      {"Header",
       {{"Seconds", p.seconds},
        {"Stretch", p.stretch},
        {"EffectSpeed", p.effectSpeed},
        {"GradientStyle", p.gradientStyle},
        {"BackColor", hex(p.backColor)},
        {"BackColor2", hex(p.backColor2)},
        {"ExitMouseMove", p.exits.mouseMove},
        {"ExitMouseButton", p.exits.mouseButton},
        {"ExitKeyboard", p.exits.keyboard},
        {"ExitESC", p.exits.esc}}},
      {"Strings", {{"Title", p.title}, {"Effect", p.effects}}},
      {"Items", items},
  };
}

bool writePackage(const e2e::PackageSpec& p, const fs::path& templateFile, const fs::path& folder) {
  json items = json::array();
  for (size_t i = 0; i < p.pictures.size(); ++i) {
    const e2e::Picture& picture = p.pictures[i];
    const std::string file = std::string(p.name) + "_" + std::to_string(i) + ".bmp";
    const Bitmap32 solid(picture.width, picture.height, toArgb(rgb(picture.colour.r, picture.colour.g, picture.colour.b)));
    if (!WriteBmp(folder / file, solid)) return false;
    items.push_back({{"File", file}, {"Duration", picture.duration}});
  }
  std::ofstream out(folder / (std::string(p.name) + ".json"));
  out << manifest(p, templateFile, items).dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_fixtures <template.scr> <folder>\n");
    return 2;
  }
  const fs::path templateFile = fs::absolute(argv[1]);
  const fs::path folder = argv[2];
  fs::create_directories(folder);
  for (const e2e::PackageSpec* p : e2e::kAllPackages) {
    if (!writePackage(*p, templateFile, folder)) {
      std::fprintf(stderr, "e2e_fixtures: cannot write the package %s into %s\n", p->name, folder.string().c_str());
      return 1;
    }
  }
  return 0;
}
