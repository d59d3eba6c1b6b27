#pragma once

#include "settings/settings_store.h"
#include "settings/show_settings.h"

// Lays the stored values over the settings in force. `store` is null when the key does not
// exist; then the package defaults stay. A value of the wrong type or an effect string with a
// character outside 1..120 fails the whole read and leaves `inForce` untouched.
bool readSettings(const SettingsStore* store, TShowSettings& inForce);

// Writes all sixteen values. The effect string is stored normalised (ascending, no repeats,
// only effect numbers), as the panel's check list would produce it. Returns false when any
// value could not be written.
bool writeSettings(const TShowSettings& s, SettingsStore& store);
