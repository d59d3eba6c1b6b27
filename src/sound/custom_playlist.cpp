#include "sound/custom_playlist.h"

#include <optional>

namespace sound {

namespace {

// Walks the values up to the first missing index. A value that is not a string (the registry
// lets anyone write one) counts as an empty entry rather than ending the list.
template <class Visit>
void forEachStoredEntry(const SettingsStore& key, Visit visit) {
  for (std::size_t n = 0;; ++n) {
    std::optional<StoredValue> value = key.read(playlistValueName(n));
    if (!value) return;
    visit(value->kind == StoredValue::Kind::Text ? value->text : std::u16string());
  }
}

}  // namespace

std::string playlistValueName(std::size_t index) { return "item" + std::to_string(index); }

PlaylistEntries readPlaylistForEditor(const SettingsStore& key) {
  PlaylistEntries entries;
  forEachStoredEntry(key, [&](std::u16string text) {
    if (!text.empty()) entries.push_back(std::move(text));
  });
  return entries;
}

PlaylistEntries readPlaylistForShow(const SettingsStore& key) {
  PlaylistEntries entries;
  forEachStoredEntry(key, [&](std::u16string text) { entries.push_back(std::move(text)); });
  return entries;
}

bool writePlaylist(std::span<const std::u16string> entries, SettingsStore& key) {
  bool all = true;
  for (std::size_t i = 0; i < entries.size(); ++i) all = key.writeText(playlistValueName(i), entries[i]) && all;
  return key.remove(playlistValueName(entries.size())) && all;
}

}  // namespace sound
