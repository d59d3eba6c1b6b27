/*
 * Scans a folder and writes a starting manifest for it; it also finds the player template and
 * lists the effect numbers. initManifest refuses an existing target and lets mediaFiles sort the
 * folder's files into items, melodies and converted names. It then turns each name into a path
 * relative to the manifest's folder. The JSON it writes keeps its keys in insertion order. Notes
 * about left-out files, the title and conversions go to the caller's stream.
 */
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

// nlohmann's dump throws type_error for a string that is not valid UTF-8, so a successful dump
// shows the name can be stored in the manifest.
bool validUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

// True when one byte can be read, or when the file is empty and the read stops at end of file;
// false when the file cannot be opened or read.
bool readable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char byte;
  return in && (in.read(&byte, 1) || in.eof());
}

std::string utf8Name(const fs::path& path) {
  const std::u8string u8 = path.filename().u8string();
  return std::string(u8.begin(), u8.end());
}

// What init takes from a folder, each list in name order.
struct FolderMedia {
  std::vector<std::string> items;
  std::vector<std::string> melodies;
  std::vector<std::string> converted;  // taken, and converted when the package is built
  size_t leftOut = 0;
};

// The folder's media files; every other file is named on `notes` with the reason and what to do.
FolderMedia mediaFiles(const fs::path& folder, const fs::path& manifest, std::ostream& notes) {
  FolderMedia media;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) throw SspackError(folder.string() + ": cannot read the folder: " + error.message());
  std::error_code sameError;
  for (const fs::directory_entry& entry : it) {
    const fs::path& path = entry.path();
    const std::string name = utf8Name(path);
    std::error_code statError;
    // A failed status query sets statError and returns false, so the entry goes on to be checked
    // as a file.
    if (entry.is_directory(statError)) {
      notes << "sspack: " << name << ": a subfolder; its files are not included (move them into the folder)\n";
      continue;
    }
    if (fs::equivalent(path, manifest, sameError)) continue;  // a manifest written before
    const std::u8string extU8 = path.extension().u8string();
    const std::string ext(extU8.begin(), extU8.end());
    const std::optional<MediaType> type = MediaTypeOf(ext);
    if (!type) {
      ++media.leftOut;
      notes << "sspack: " << name << ": left out: " << AdviceForOtherFile(ext) << "\n";
      continue;
    }
    // The message below uses the native path string because the name itself is not valid UTF-8
    // text.
    if (!validUtf8(name)) {
      ++media.leftOut;
      notes << "sspack: " << path.string() << ": left out: the file name is not valid UTF-8 text; rename it\n";
      continue;
    }
    if (!readable(path)) {
      ++media.leftOut;
      notes << "sspack: " << name << ": left out: the file cannot be read; check its permissions\n";
      continue;
    }
    (type->kind == MediaKind::Music ? media.melodies : media.items).push_back(name);
    if (type->convertedAtBuild) media.converted.push_back(name);
  }
  // Sorting compares bytes, so capitals come first: "B.jpg" sorts before "a.jpg".
  std::sort(media.items.begin(), media.items.end());
  std::sort(media.melodies.begin(), media.melodies.end());
  std::sort(media.converted.begin(), media.converted.end());
  return media;
}

// plural(1, "item", "items") gives "1 item"; plural(0, ...) gives "0 items".
std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The folder's name as the show's title, when the package's code page has its characters.
std::string titleOf(const fs::path& folder, std::ostream& notes) {
  fs::path path = fs::absolute(folder).lexically_normal();
  // For "/x/photos/" the normal form ends in an empty file name, so the parent gives "photos". For
  // the root the name stays empty and the title is "Slideshow".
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
  // Checked before the scan, so nothing is reported and nothing is written when the target exists.
  if (fs::exists(out)) throw SspackError(out.string() + " exists already; name another manifest or remove it");
  const FolderMedia media = mediaFiles(folder, out, notes);
  if (media.items.empty()) {
    throw SspackError(folder.string() + ": no pictures or videos; the player shows " + SupportedExtensions() +
                      ", and " + ConvertedPictureExtensions() + " pictures are converted when the package is built");
  }
  // Paths count from the manifest's folder.
  const fs::path base = fs::absolute(out).parent_path();
  const fs::path absoluteFolder = fs::absolute(folder);
  // Manifest /a/show.json and folder /a/pics give "pics/x.jpg" for x.jpg, while the default
  // manifest inside the folder gives just "x.jpg". The generic form keeps forward slashes on every
  // platform.
  auto relativePath = [&](const std::string& name) {
    const fs::path relative = (absoluteFolder / fs::path(std::u8string(name.begin(), name.end()))).lexically_relative(base);
    const std::u8string u8 = relative.generic_u8string();
    return std::string(u8.begin(), u8.end());
  };
  json items = json::array();
  for (const std::string& name : media.items) items.push_back({{"File", relativePath(name)}});
  json melodies = json::array();
  for (const std::string& name : media.melodies) melodies.push_back(relativePath(name));
  // The preview of the display settings is made from the first picture; the manifest names it
  // so that another can be chosen.
  std::optional<std::string> preview;
  // Items are in name order, so the preview is the first picture by name; videos are passed over.
  for (const std::string& name : media.items) {
    const std::optional<MediaType> type = MediaTypeOf(fs::path(std::u8string(name.begin(), name.end())).extension().string());
    if (type && IsPicture(type->kind)) {
      preview = relativePath(name);
      break;
    }
  }
  // The template is stored as an absolute, normalised path with forward slashes.
  const std::u8string templateText = fs::absolute(templatePath).lexically_normal().generic_u8string();
  json root = {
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
  };
  // Keys are added in this order, so the manifest lists Preview, then Melodies, then Items after
  // the fixed fields.
  if (preview) root["Preview"] = *preview;
  if (!melodies.empty()) root["Melodies"] = melodies;
  root["Items"] = items;
  std::ofstream file(out, std::ios::binary);
  file << root.dump(2) << "\n";
  if (!file) throw SspackError(out.string() + ": cannot write the manifest");
  if (!media.converted.empty()) {
    notes << "sspack: " << plural(media.converted.size(), "file is", "files are")
          << " converted when the package is built (pictures into JPEG or PNG, sounds into MP3):";
    // At most five names are shown; any beyond that are replaced by "...".
    for (size_t i = 0; i < media.converted.size() && i < 5; ++i) notes << " " << media.converted[i];
    if (media.converted.size() > 5) notes << " ...";
    notes << "\n";
  }
  notes << "sspack: " << out.string() << ": " << plural(media.items.size(), "item", "items") << ", "
        << plural(media.melodies.size(), "melody", "melodies") << " (the music, in name order)"
        << (media.leftOut ? ", " + plural(media.leftOut, "file", "files") + " left out (named above)" : "") << "\n";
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
    // Candidates are tried in order and the first regular file wins; a failed status query counts
    // as absent.
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

void listEffects(std::ostream& out) {
  // Right-aligns numbers below 1000 in three columns: 7 prints as "  7" and 42 as " 42".
  for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect)
    out << (effect < 10 ? "  " : effect < 100 ? " " : "") << effect << "  " << trans::EffectName(effect) << "\n";
}
