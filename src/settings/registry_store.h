#pragma once

#include "settings/settings_store.h"

#include <memory>
#include <string>
#include <string_view>

// Every screen saver keeps its settings under a key of its own, named by the package's title,
// below the current user's root.
inline std::string settingsKeyPath(std::string_view title) {
  std::string path = "Software\\Vistamoor";
  if (!title.empty()) path.append("\\").append(title);
  return path;
}

// The user's own music playlist lives in a subkey of the settings key.
inline std::string playlistKeyPath(std::string_view title) { return settingsKeyPath(title) + "\\PlayList"; }

// Windows only (registry_store_win.cpp). `title` is ANSI text as the package holds it.
// Opening does not create the key: null when it does not exist or cannot be opened.
std::unique_ptr<SettingsStore> openRegistrySettings(std::string_view title);
// Opens the key for writing, creating it when missing; null when that fails.
std::unique_ptr<SettingsStore> createRegistrySettings(std::string_view title);
// Opens the playlist subkey for reading and writing, creating it when missing; null when that fails.
std::unique_ptr<SettingsStore> createRegistryPlaylist(std::string_view title);
