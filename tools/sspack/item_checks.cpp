/*
 * Checks and converts a build plan's items and tracks before packing. checkItems walks items and
 * their sources side by side, converting pictures the player cannot read. Damaged conversions are
 * dropped unless strict, and both lists are rebuilt so index i still pairs an item with its
 * source. Each file is reported to the log's progress, and the first usable picture is decoded for
 * the preview. checkTracks pairs sounds and melodies the same way, and previewSourceOf makes the
 * preview from one named file.
 */
#include "item_checks.h"

#include "file_io.h"
#include "media_types.h"
#include "picture_check.h"
#include "picture_convert.h"
#include "preview_picture.h"
#include "sound_convert.h"
#include "sspack_error.h"

namespace {

std::string describe(const ItemSource& source) {
  const std::u8string name = source.file.filename().u8string();
  return source.where + " (" + std::string(name.begin(), name.end()) + ")";
}

PackedMember memberOf(std::vector<uint8_t> bytes, bool compress) {
  // An empty file is always stored, never compressed.
  return compress && !bytes.empty() ? CompressMember(bytes) : StoreMember(std::move(bytes));
}

constexpr PictureSize kPreviewSize{kPreviewWidth, kPreviewHeight};

}  // namespace

std::optional<Bitmap32> checkItems(BuildPlan& plan, const BuildOptions& options, BuildLog& log, bool wantPreview) {
  if (plan.content.items.empty()) {
    throw SspackError("the manifest has no items: a show needs at least one (\"sspack init FOLDER\" writes a manifest "
                      "with every picture of a folder)");
  }
  std::optional<Bitmap32> preview;
  std::vector<ItemEntry> kept;
  std::vector<ItemSource> keptSources;
  for (size_t i = 0; i < plan.content.items.size(); ++i) {
    ItemEntry& item = plan.content.items[i];
    const ItemSource& source = plan.itemSources[i];
    const std::string ext = LowerCase(item.record.Ext);
    const std::optional<MediaType> type = MediaTypeOf(ext);
    // A music extension is refused here just like an unknown one, since items are shown rather
    // than played.
    if (!type || type->kind == MediaKind::Music) {
      throw SspackError(describe(source) + ": the player does not show \"" + item.record.Ext + "\" files; it shows " +
                        SupportedExtensions() + ", and " + ConvertedPictureExtensions() +
                        " pictures are converted when the package is built");
    }
    std::vector<uint8_t> picture;  // the file the player will read, for the checks and the preview
    std::string pictureExt = ext;
    bool decodes = true;
    if (type->convertedAtBuild) {
      PictureConversion conversion = ConvertPicture(readWholeFile(source.file), ext);
      if (!conversion.picture) {
        const std::string message = describe(source) + ": the picture cannot be converted: " + conversion.problem;
        // Only a damaged picture may be left out; any other conversion failure, or any failure
        // under --strict, stops the build.
        if (conversion.failure != PictureConversion::Failure::Damaged || options.strict) throw SspackError(message);
        log.warn(message + "; the item is left out");
        ++log.leftOut;
        // Counted as done with no bytes, so the progress line still reaches the total.
        log.fileDone(0);
        continue;
      }
      picture = std::move(conversion.picture->bytes);
      pictureExt = conversion.picture->ext;
      // The converted bytes replace the member and the record's extension, so the record describes
      // what is actually packed.
      item.member = memberOf(picture, source.compress);
      item.record.Ext = pictureExt;
      ++log.converted;
    } else if (IsPicture(type->kind)) {
      picture = readWholeFile(source.file);
      if (std::optional<std::string> problem = PictureProblem(picture, ext)) {
        const std::string message = describe(source) + ": the picture does not decode: " + *problem;
        if (options.strict) throw SspackError(message);
        log.warn(message + " (the show skips it)");
        // The item stays in the package, but it cannot serve as the preview.
        decodes = false;
      }
    }
    // picture stays empty for videos, so only a picture item can give the preview. If
    // DecodeUpright fails, the next picture is tried.
    if (wantPreview && !preview && decodes && !picture.empty()) preview = DecodeUpright(picture, pictureExt, kPreviewSize);
    // Reports the stored member's size, which is the packed size when the member is compressed.
    log.fileDone(item.member.bytes.size());
    kept.push_back(std::move(item));
    keptSources.push_back(source);
  }
  // Reached only when every item was dropped as a damaged picture, since every other problem has
  // already thrown.
  if (kept.empty()) throw SspackError("no item is left to show: every picture was left out");
  plan.content.items = std::move(kept);
  plan.itemSources = std::move(keptSources);
  return preview;
}

namespace {

// One sound or melody: as it is, or converted to MP3.
void checkTrack(std::string& recordExt, PackedMember& member, const ItemSource& source, const BuildOptions& options,
                BuildLog& log) {
  const std::string ext = LowerCase(recordExt);
  const std::optional<MediaType> type = MediaTypeOf(ext);
  if (!type || type->kind != MediaKind::Music) {
    throw SspackError(describe(source) + ": the player does not play \"" + recordExt + "\" files; it plays " +
                      MusicExtensions() + ", and " + ConvertedMusicExtensions() +
                      " sounds are converted to MP3 when the package is built");
  }
  if (type->convertedAtBuild) {
    SoundConversion conversion = ConvertSoundToMp3(source.file);
    if (!conversion.sound) throw SspackError(describe(source) + ": cannot be converted to MP3: " + conversion.problem);
    if (conversion.sound->silent) {
      const std::string message = describe(source) + ": the sound is silent (nothing louder than -60 dB)";
      if (options.strict) throw SspackError(message);
      log.warn(message + "; it is packed as it is");
    }
    // Replaces the member with the MP3 and the extension with ".mp3", so the record matches its
    // bytes.
    member = memberOf(std::move(conversion.sound->mp3), source.compress);
    recordExt = ".mp3";
    ++log.converted;
  }
  // Tracks the player already plays keep their member untouched and only count toward progress.
  log.fileDone(member.bytes.size());
}

}  // namespace

void checkTracks(BuildPlan& plan, const BuildOptions& options, BuildLog& log) {
  // Sounds share indices with soundSources, and melodies share them with melodySources.
  for (size_t i = 0; i < plan.content.sounds.size(); ++i) {
    SoundEntry& sound = plan.content.sounds[i];
    checkTrack(sound.record.Ext, sound.member, plan.soundSources[i], options, log);
  }
  for (size_t i = 0; i < plan.content.melodies.size(); ++i) {
    MelodyEntry& melody = plan.content.melodies[i];
    checkTrack(melody.record.Ext, melody.member, plan.melodySources[i], options, log);
  }
}

std::optional<Bitmap32> previewSourceOf(const ItemSource& source, const BuildOptions& options, BuildLog& log) {
  const std::u8string u8 = source.file.extension().u8string();
  std::string ext = LowerCase(std::string(u8.begin(), u8.end()));
  std::vector<uint8_t> bytes = readWholeFile(source.file);
  std::string problem;
  const std::optional<MediaType> type = MediaTypeOf(ext);
  // Only converted picture kinds go through ConvertPicture; other files are decoded as they are,
  // under their own lowercase extension.
  if (type && type->convertedAtBuild && type->kind == MediaKind::Picture) {
    PictureConversion conversion = ConvertPicture(bytes, ext);
    if (conversion.picture) {
      bytes = std::move(conversion.picture->bytes);
      ext = conversion.picture->ext;
    } else {
      problem = conversion.problem;
    }
  }
  std::optional<Bitmap32> picture;
  if (problem.empty()) {
    picture = DecodeUpright(bytes, ext, kPreviewSize);
    // The two reasons differ because a build without decoders cannot decode any picture at all.
    if (!picture) problem = CanCheckPictures() ? "the picture does not decode" : "this build of sspack has no picture decoders";
  }
  if (!picture) {
    const std::string message = describe(source) + ": no preview picture can be made from it: " + problem;
    if (options.strict) throw SspackError(message);
    log.warn(message + "; it is made from the first picture item that decodes");
  }
  return picture;
}
