#include "item_checks.h"

#include "file_io.h"
#include "media_types.h"
#include "picture_check.h"
#include "sspack_error.h"

namespace {

std::string describe(const ItemSource& source) {
  return source.where + " (" + source.file.filename().string() + ")";
}

// A still WebP picture becomes a PNG item with the same pixels.
void convertWebp(ItemEntry& item, const ItemSource& source) {
  std::string error;
  std::optional<std::vector<uint8_t>> png = WebpToPng(readWholeFile(source.file), error);
  if (!png) throw SspackError(describe(source) + ": cannot convert the WebP picture to PNG: " + error);
  item.member = source.compress ? CompressMember(*png) : StoreMember(std::move(*png));
  item.record.Ext = ".png";
}

}  // namespace

void checkItems(BuildPlan& plan, const BuildOptions& options, std::ostream& warnings) {
  if (plan.content.items.empty()) {
    throw SspackError("the manifest has no items: a show needs at least one (\"sspack init FOLDER\" writes a manifest "
                      "with every picture of a folder)");
  }
  for (size_t i = 0; i < plan.content.items.size(); ++i) {
    ItemEntry& item = plan.content.items[i];
    const ItemSource& source = plan.itemSources[i];
    const std::string ext = LowerCase(item.record.Ext);
    if (ext == ".webp" && options.convertWebp) {
      convertWebp(item, source);
      warnings << "sspack: " << describe(source) << ": WebP picture stored as PNG\n";
      continue;
    }
    const std::optional<MediaKind> kind = MediaKindOf(ext);
    if (!kind) {
      std::string message = describe(source) + ": the player does not show \"" + item.record.Ext +
                             "\" files; it shows " + SupportedExtensions();
      if (ext == ".webp") message += " (--convert-webp stores a still WebP picture as PNG)";
      throw SspackError(message);
    }
    if (*kind != MediaKind::Picture && *kind != MediaKind::AnimatedGif) continue;
    if (std::optional<std::string> problem = PictureProblem(readWholeFile(source.file), ext)) {
      const std::string message = describe(source) + ": the picture does not decode: " + *problem;
      if (options.strict) throw SspackError(message);
      warnings << "sspack: warning: " << message << " (the show skips it)\n";
    }
  }
}
