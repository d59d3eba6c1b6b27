// sspack: makes a screen saver from the player template and a manifest, and shows or unpacks
// the package of an existing one.

#include "build_command.h"
#include "init_command.h"
#include "inspect_commands.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  sspack init <folder> [<manifest.json>] [--template <player.scr>]\n"
    "                                              a manifest with every media file of the folder\n"
    "  sspack build [--strict] [--convert-webp] <manifest.json> <output.scr>\n"
    "                                              template + package from the manifest; --strict makes\n"
    "                                              a picture that does not decode an error, --convert-webp\n"
    "                                              stores still WebP pictures as PNG\n"
    "  sspack effects                              the effect numbers and their names\n"
    "  sspack info <file.scr>                      print the package's header, strings and tables\n"
    "  sspack extract <file.scr> <folder>          write every member, the template and a manifest\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string_view command = argv[1];
  // Options anywhere after the command; the rest are the command's operands.
  std::vector<std::string_view> operands;
  BuildOptions build;
  std::optional<std::filesystem::path> templatePath;
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--strict") {
      build.strict = true;
    } else if (a == "--convert-webp") {
      build.convertWebp = true;
    } else if (a == "--template" && i + 1 < argc) {
      templatePath = argv[++i];
    } else if (a.starts_with("--")) {
      return usage();
    } else {
      operands.push_back(a);
    }
  }
  const bool buildOptions = build.strict || build.convertWebp;
  try {
    if (command == "build" && operands.size() == 2 && !templatePath) {
      buildScreenSaver(operands[0], operands[1], build, std::cerr);
    } else if (command == "init" && (operands.size() == 1 || operands.size() == 2) && !buildOptions) {
      if (!templatePath) templatePath = findTemplateNear(argv[0]);
      if (!templatePath) {
        std::cerr << "sspack: no player template found beside the tool; name it with --template <ssplayer.scr>\n";
        return 1;
      }
      std::optional<std::filesystem::path> manifest;
      if (operands.size() == 2) manifest = operands[1];
      const std::filesystem::path written = initManifest(operands[0], manifest, *templatePath, std::cerr);
      std::cout << written.string() << "\n";
    } else if (command == "effects" && operands.empty() && !buildOptions && !templatePath) {
      listEffects(std::cout);
    } else if (command == "info" && operands.size() == 1 && !buildOptions && !templatePath) {
      describePackage(std::string(operands[0]), std::cout);
    } else if (command == "extract" && operands.size() == 2 && !buildOptions && !templatePath) {
      extractPackage(std::string(operands[0]), std::string(operands[1]));
    } else if (command == "help" || command == "--help" || command == "-h") {
      std::cout << kUsage;
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "sspack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
