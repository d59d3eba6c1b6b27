/*
 * Connects the Windows entry points to the portable playlist code. Each call opens the registry
 * key for the title, then reads or writes through the sound functions. Strings convert between
 * wide and stored UTF-16 form unit by unit. The no-window load keeps empty entries in place for
 * playback; the editor load drops them. A failed key gives an empty list or a false save.
 */
#include "sound/custom_playlist.h"

#include "settings/registry_store.h"

#include <memory>

namespace {

// Each char16_t becomes one wchar_t with no re-encoding, so the stored text comes back unit for
// unit.
std::vector<std::wstring> toWide(const sound::PlaylistEntries& entries) {
  std::vector<std::wstring> wide;
  wide.reserve(entries.size());
  for (const auto& e : entries) wide.emplace_back(e.begin(), e.end());
  return wide;
}

}  // namespace

std::vector<std::wstring> LoadCustomPlayListNoWindow(std::string_view title) {
  std::unique_ptr<SettingsStore> key = createRegistryPlaylist(title);
  return key ? toWide(sound::readPlaylistForShow(*key)) : std::vector<std::wstring>{};
}

std::vector<std::wstring> LoadCustomPlayList(std::string_view title) {
  std::unique_ptr<SettingsStore> key = createRegistryPlaylist(title);
  return key ? toWide(sound::readPlaylistForEditor(*key)) : std::vector<std::wstring>{};
}

bool SaveCustomPlayList(std::string_view title, std::span<const std::wstring> entries) {
  std::unique_ptr<SettingsStore> key = createRegistryPlaylist(title);
  if (!key) return false;
  sound::PlaylistEntries stored;
  stored.reserve(entries.size());
  for (const auto& e : entries) stored.emplace_back(e.begin(), e.end());
  return sound::writePlaylist(stored, *key);
}
