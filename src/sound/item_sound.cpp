/*
 * Plays each item's sound from an extracted temporary file. The previous sound's player is closed
 * and its file removed before the next is extracted, so only one such file is tracked at a time.
 */
#include "sound/item_sound.h"

#include <optional>

namespace sound {

void ItemSound::CloseAndDelete() {
  host_.CloseItemSound();
  if (!file_.empty()) {
    host_.RemoveFile(file_);
    file_.clear();
  }
}

void ItemSound::LoadEnterSound(int index) {
  CloseAndDelete();
  const std::optional<std::filesystem::path> file = host_.ExtractItemSound(index);
  if (!file) return;
  file_ = *file;
  host_.PlayItemSound(*file);
}

void ItemSound::Finish() { CloseAndDelete(); }

}  // namespace sound
