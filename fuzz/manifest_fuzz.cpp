// Fuzzes the package builder's manifest reader on JSON text, with its relative file names
// resolved in a folder of a few small media files. Inputs that name anything outside that
// folder (a separator or a dot name in any string) are skipped: reading arbitrary paths of the
// fuzzing machine, such as devices, is not what is tested here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "manifest.h"
#include "sspack_error.h"

namespace {

namespace fs = std::filesystem;

const fs::path& MediaFolder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / ("sss_manifest_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"a.jpg", "b.png", "logo.gif", "template.scr", "m.mid", "s.wav"}) {
      std::ofstream(dir / name, std::ios::binary) << name << " bytes";
    }
    return dir;
  }();
  return folder;
}

bool StaysInside(const nlohmann::json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    return s.find_first_of("/\\") == std::string::npos && s != "." && s != "..";
  }
  if (v.is_object() || v.is_array()) {
    for (const auto& [key, element] : v.items())
      if (!StaysInside(element)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !StaysInside(parsed)) return 0;
  try {
    parseManifest(text, MediaFolder());
  } catch (const SspackError&) {
    // A clear error naming the field is the expected outcome for most inputs.
  }
  return 0;
}
