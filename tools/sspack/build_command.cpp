/*
 * Builds a screen saver file from a manifest and a player template. The plan is loaded first, and
 * a template that already ends in the package magic is refused. Every item and track is then
 * checked or converted while the log counts progress, and a preview picture is chosen. The package
 * is encoded and its size checked. Only then are the player and package bytes written in one
 * atomic step, followed by a summary line.
 */
#include "build_command.h"

#include "build_log.h"
#include "core/bmp_writer.h"
#include "file_io.h"
#include "item_checks.h"
#include "manifest.h"
#include "picture_check.h"
#include "preview_picture.h"
#include "sspack_error.h"

#include <algorithm>
#include <limits>

namespace {

// The package magic at the end of the file marks a template that already has a package appended.
bool endsWithPackageMagic(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kPackageMagic.size() &&
         std::equal(kPackageMagic.begin(), kPackageMagic.end(), bytes.end() - kPackageMagic.size());
}

// Pluralises a count: (1, "item", "items") gives "1 item", and 0 gives "0 items".
std::string counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void buildScreenSaver(const std::filesystem::path& manifest, const std::filesystem::path& output,
                      const BuildOptions& options, std::ostream& out) {
  BuildPlan plan = loadManifest(manifest);
  // The command-line template replaces the manifest's "Template".
  if (options.templatePath) plan.templatePath = *options.templatePath;
  std::vector<uint8_t> player = readWholeFile(plan.templatePath);
  if (endsWithPackageMagic(player)) {
    throw SspackError(plan.templatePath.string() + " already carries a package; use the bare template");
  }
  // The progress line is shown only when it is asked for and quiet is off.
  BuildLog log(out, options.progress && !options.quiet, options.quiet);
  const PackageContent& c = plan.content;
  // The progress total counts items, sounds and melodies.
  log.expectFiles(c.items.size() + c.sounds.size() + c.melodies.size());
  // A preview is made only when the manifest has none and the plan does not turn previews off.
  const bool makePreview = c.preview.empty() && !plan.noPreview;
  // checkItems can return the first picture item that decodes, to serve as the preview.
  std::optional<Bitmap32> preview = checkItems(plan, options, log, makePreview);
  checkTracks(plan, options, log);
  log.finishProgress();
  // The named picture, else the first picture item that decodes.
  if (makePreview && plan.previewPicture) {
    // A named picture replaces that candidate only if it decodes; otherwise the candidate stays.
    if (std::optional<Bitmap32> named = previewSourceOf(*plan.previewPicture, options, log)) preview = std::move(named);
  }
  if (preview) {
    // The preview is drawn over the header's BackColor and stored as BMP bytes. `c` refers to
    // plan.content, so the summary below sees this preview.
    plan.content.preview = EncodeBmp(PreviewPicture(*preview, plan.content.header.BackColor));
  } else if (makePreview) {
    log.note(std::string("no preview picture: ") +
             (CanCheckPictures() ? "no picture item decodes" : "this build of sspack has no picture decoders") +
             "; name a picture as \"Preview\" in the manifest");
  }
  std::vector<uint8_t> package;
  try {
    package = WritePackage(plan.content);
  } catch (const PackageWriteError& e) {
    // The writer's error is rethrown as an SspackError, so callers catch one error type.
    throw SspackError(e.what());
  }
  // The player addresses its own file with 32-bit offsets.
  if (player.size() + package.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    // The player and package bytes together may not exceed 2,147,483,647.
    throw SspackError("the screen saver would be larger than 2 GiB");
  }
  // The player comes first and the package is appended, so the file ends with the package's bytes.
  std::span<const uint8_t> parts[] = {player, package};
  writeFileAtomically(output, parts);
  const std::u8string name = output.filename().u8string();
  // Lists items, melodies and converted files; the left-out count appears only when it is nonzero.
  // The size given is that of the whole file.
  log.note(std::string(name.begin(), name.end()) + ": " + counted(c.items.size(), "item", "items") + ", " +
           counted(c.melodies.size(), "melody", "melodies") + ", " +
           counted(log.converted, "file converted", "files converted") +
           (log.leftOut ? ", " + counted(log.leftOut, "item left out", "items left out") : "") +
           (c.preview.empty() ? "" : ", a preview picture") + ", " + Megabytes(player.size() + package.size()));
}
