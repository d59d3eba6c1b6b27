#include "init_command.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ansi_text.h"
#include "media_types.h"
#include "sspack_error.h"
#include "trans/effect_names.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

bool validUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

bool readable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char byte;
  return in && (in.read(&byte, 1) || in.eof());
}

// The folder's media files by name; what is left out is said on `notes`.
std::vector<std::string> mediaFiles(const fs::path& folder, std::ostream& notes) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) throw SspackError(folder.string() + ": cannot read the folder: " + error.message());
  for (const fs::directory_entry& entry : it) {
    const fs::path& path = entry.path();
    const std::u8string u8 = path.filename().u8string();
    const std::string name(u8.begin(), u8.end());
    std::error_code statError;
    if (entry.is_directory(statError)) {
      notes << "sspack: " << name << ": a subfolder; its files are not included\n";
      continue;
    }
    if (!MediaKindOf(path.extension().string())) continue;
    if (!validUtf8(name)) {
      notes << "sspack: " << path.string() << ": left out: the file name is not valid UTF-8 text\n";
      continue;
    }
    if (!readable(path)) {
      notes << "sspack: " << name << ": left out: the file cannot be read\n";
      continue;
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The folder's name as the show's title, when the package's code page has its characters.
std::string titleOf(const fs::path& folder, std::ostream& notes) {
  fs::path path = fs::absolute(folder).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();  // a name given with a trailing slash
  const std::u8string u8 = path.filename().u8string();
  const std::string name(u8.begin(), u8.end());
  try {
    if (!name.empty()) {
      utf8ToAnsi(name, "Title");  // throws for a character outside the code page
      return name;
    }
  } catch (const SspackError&) {
    notes << "sspack: the folder's name has characters the package's code page (Windows-1252) lacks; the title is "
             "\"Slideshow\"\n";
  }
  return "Slideshow";
}

}  // namespace

fs::path initManifest(const fs::path& folder, const std::optional<fs::path>& manifest, const fs::path& templatePath,
                      std::ostream& notes) {
  if (!fs::is_directory(folder)) throw SspackError(folder.string() + ": not a folder");
  const fs::path out = manifest ? *manifest : folder / "manifest.json";
  if (fs::exists(out)) throw SspackError(out.string() + " exists already; name another manifest or remove it");
  const std::vector<std::string> files = mediaFiles(folder, notes);
  if (files.empty()) {
    throw SspackError(folder.string() + ": no media files; the player shows " + SupportedExtensions());
  }
  // Item paths count from the manifest's folder.
  const fs::path base = fs::absolute(out).parent_path();
  const fs::path media = fs::absolute(folder);
  json items = json::array();
  for (const std::string& name : files) {
    const fs::path relative = (media / fs::path(std::u8string(name.begin(), name.end()))).lexically_relative(base);
    const std::u8string u8 = relative.generic_u8string();
    items.push_back({{"File", std::string(u8.begin(), u8.end())}});
  }
  const std::u8string templateText = fs::absolute(templatePath).lexically_normal().generic_u8string();
  const json root = {
      {"Template", std::string(templateText.begin(), templateText.end())},
      {"Header",
       {{"Seconds", 5},
        {"DisplayOrder", 0},
        {"Stretch", 4},
        {"EffectSpeed", 4},
        {"BackColor", "#000000"},
        {"BackColor2", "#202020"},
        {"GradientStyle", 1},
        {"Loop", true}}},
      {"Strings", {{"Title", titleOf(folder, notes)}, {"Effect", "all"}}},
      {"Items", items},
  };
  std::ofstream file(out, std::ios::binary);
  file << root.dump(2) << "\n";
  if (!file) throw SspackError(out.string() + ": cannot write the manifest");
  notes << "sspack: " << out.string() << ": " << files.size() << " item" << (files.size() == 1 ? "" : "s") << "\n";
  return out;
}

std::optional<fs::path> findTemplateNear(const fs::path& tool) {
  const fs::path dir = fs::absolute(tool).parent_path();
  // Beside the tool; the Windows builds' bin folder (tools/sspack/ -> bin/); the native build's
  // neighbours, release build first.
  for (const fs::path& candidate :
       {dir / "ssplayer.scr", dir / "../../bin/ssplayer.scr", dir / "../../../win32/bin/ssplayer.scr",
        dir / "../../../win64/bin/ssplayer.scr"}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

void listEffects(std::ostream& out) {
  for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect)
    out << (effect < 10 ? "  " : effect < 100 ? " " : "") << effect << "  " << trans::EffectName(effect) << "\n";
}
