// sspack: makes a screen saver from the player template and a manifest, and shows or unpacks
// the package of an existing one.

#include "build_command.h"
#include "inspect_commands.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  sspack build <manifest.json> <output.scr>   template + package from the manifest\n"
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
  try {
    if (command == "build" && argc == 4) {
      buildScreenSaver(argv[2], argv[3]);
    } else if (command == "info" && argc == 3) {
      describePackage(argv[2], std::cout);
    } else if (command == "extract" && argc == 4) {
      extractPackage(argv[2], argv[3]);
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
