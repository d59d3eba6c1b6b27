/*
 * Moves settings between a store and a TShowSettings by walking the descriptor table; each row's
 * field-pointer alternative decides how its value is checked on read and encoded on write. A read
 * works on a copy and commits only when every present value applies.
 */
#include "settings/settings_io.h"

#include "settings/effect_list.h"

#include <optional>

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17, used for fuzzing).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Each code unit must be an effect number from 1 to kEffectCount, so a NUL or a larger unit
// rejects the string. An empty string is accepted as no effects.
std::optional<std::string> effectStringFromStored(std::u16string_view text) {
  std::string s;
  for (char16_t c : text) {
    if (c < 1 || c > kEffectCount) return std::nullopt;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

// Applies one stored value to its field; false when the value has the wrong type or content.
bool apply(const SettingDescriptor& d, const StoredValue& v, TShowSettings& s) {
  return std::visit(
      Overloaded{
          [&](int32_t TShowSettings::*f) {
            if (v.kind != StoredValue::Kind::Dword) return false;
            // The DWORD is reinterpreted, so 0xFFFFFFFF reads as -1. Nothing here checks the panel
            // bounds.
            s.*f = static_cast<int32_t>(v.dword);
            return true;
          },
          [&](bool TShowSettings::*f) {
            if (v.kind != StoredValue::Kind::Dword) return false;
            s.*f = v.dword != 0;
            return true;
          },
          [&](std::string TShowSettings::*f) {
            if (v.kind != StoredValue::Kind::Text) return false;
            auto effects = effectStringFromStored(v.text);
            if (!effects) return false;
            s.*f = std::move(*effects);
            return true;
          },
      },
      d.field);
}

bool write(const SettingDescriptor& d, const TShowSettings& s, SettingsStore& store) {
  return std::visit(
      Overloaded{
          [&](int32_t TShowSettings::*f) { return store.writeDword(d.name, static_cast<uint32_t>(s.*f)); },
          [&](bool TShowSettings::*f) { return store.writeDword(d.name, s.*f ? 1u : 0u); },
          [&](std::string TShowSettings::*f) {
            // Normalises by going through the check list and back before storing.
            EffectChecks checks;
            StringToEffects(s.*f, checks);
            std::string normal = EffectsToString(checks);
            return store.writeText(d.name, std::u16string(normal.begin(), normal.end()));
          },
      },
      d.field);
}

bool readOne(const SettingDescriptor& d, const SettingsStore& store, TShowSettings& s) {
  auto v = store.read(d.name);
  // A missing value is no error: the field keeps its value.
  return !v || apply(d, *v, s);
}

}  // namespace

bool readSettings(const SettingsStore* store, TShowSettings& inForce) {
  if (!store) return true;
  TShowSettings s = inForce;
  // The values held in the package header come first; the playlist choice, which only the
  // panel holds, last.
  for (bool packageValues : {true, false}) {
    for (const auto& d : settingDescriptors()) {
      // Runs in two passes, rows with a package default first. Any failing row returns before the
      // commit below.
      if (hasPackageDefault(d) == packageValues && !readOne(d, *store, s)) return false;
    }
  }
  inForce = std::move(s);
  return true;
}

bool writeSettings(const TShowSettings& s, SettingsStore& store) {
  bool all = true;
  // `all` is on the right, so every value is still written after an earlier one fails.
  for (const auto& d : settingDescriptors()) all = write(d, s, store) && all;
  return all;
}
