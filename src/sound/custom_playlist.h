#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "settings/settings_store.h"

// The user's own music playlist, kept as one string value per entry ("item0", "item1", ...) in
// playlist order. A list ends at the first index without a value.
namespace sound {

using PlaylistEntries = std::vector<std::u16string>;

std::string playlistValueName(std::size_t index);

// What the editor shows: empty values are dropped, so the next save closes the gap.
PlaylistEntries readPlaylistForEditor(const SettingsStore& key);

// What the show plays: an empty value stays an empty entry in its place.
PlaylistEntries readPlaylistForShow(const SettingsStore& key);

// Writes every entry and deletes the one value behind the last, which ends the stored list
// there for every reader; older values further behind are left. False when a write failed.
bool writePlaylist(std::span<const std::u16string> entries, SettingsStore& key);

}  // namespace sound

// Windows only (custom_playlist_win.cpp): the list kept in the registry beside the settings
// of the screen saver named `title` (ANSI text as the package holds it). A key that cannot be
// opened or created reads as an empty list and stores nothing.
std::vector<std::wstring> LoadCustomPlayListNoWindow(std::string_view title);
std::vector<std::wstring> LoadCustomPlayList(std::string_view title);
bool SaveCustomPlayList(std::string_view title, std::span<const std::wstring> entries);
