// sspack: makes a screen saver from the player template and a manifest, and shows or unpacks
// the package of an existing one.

#include "build_command.h"
#include "init_command.h"
#include "inspect_commands.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
// The Windows runtime names these with a leading underscore; the macros let the same
// isatty(fileno(stderr)) call build on both platforms.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  sspack init <folder> [<manifest.json>] [--template <player.scr>]\n"
    "                                              a manifest with every picture, video and sound of the\n"
    "                                              folder; it names each file it leaves out and why\n"
    "  sspack build [--strict] [--quiet] [--template <player.scr>] <manifest.json> <output.scr>\n"
    "                                              template + package from the manifest; WebP, HEIC and AVIF\n"
    "                                              pictures become JPEG or PNG, OGG, Opus, FLAC and AAC sounds\n"
    "                                              MP3; --strict makes a damaged picture or a silent sound an\n"
    "                                              error, --quiet shows warnings and errors only\n"
    "  sspack effects                              the effect numbers and their names\n"
    "  sspack info <file.scr>                      print the package's header, strings and tables\n"
    "  sspack extract <file.scr> <folder>          write every member, the template and a manifest\n";

// Exit status 2 marks a usage error, 1 a failed command and 0 success.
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
  // "sspack build a.json --quiet out.scr" gives the operands a.json and out.scr, with quiet set.
  for (int i = 2; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--strict") {
      build.strict = true;
    } else if (a == "--convert-webp") {
      build.convertWebp = true;
    } else if (a == "--quiet") {
      build.quiet = true;
    } else if (a == "--template" && i + 1 < argc) {
      templatePath = argv[++i];
    } else if (a.starts_with("--")) {
      return usage();
    } else {
      operands.push_back(a);
    }
  }
  // True when any build-only flag was given; every command other than build refuses such flags
  // with the usage text.
  const bool buildOptions = build.strict || build.convertWebp || build.quiet;
  try {
    if (command == "build" && operands.size() == 2) {
      build.templatePath = templatePath;
      // The progress line rewrites itself with carriage returns, so it is drawn only when stderr
      // is a terminal, not when it is redirected to a file.
      build.progress = isatty(fileno(stderr)) != 0;
      buildScreenSaver(operands[0], operands[1], build, std::cerr);
    } else if (command == "init" && (operands.size() == 1 || operands.size() == 2) && !buildOptions) {
      // A --template given on the command line takes precedence; otherwise the tool's own build
      // folders are searched.
      if (!templatePath) templatePath = findTemplateNear(argv[0]);
      if (!templatePath) {
        std::cerr << "sspack: no player template found beside the tool; name it with --template <ssplayer.scr>\n";
        return 1;
      }
      std::optional<std::filesystem::path> manifest;
      if (operands.size() == 2) manifest = operands[1];
      const std::filesystem::path written = initManifest(operands[0], manifest, *templatePath, std::cerr);
      // Only the manifest's path goes to stdout while the notes go to stderr, so a script can
      // capture the path alone.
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
    // Every error that reaches here, SspackError or another standard exception, is printed with
    // the tool's prefix and exit status 1.
    std::cerr << "sspack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
