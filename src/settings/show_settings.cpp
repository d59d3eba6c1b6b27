/*
 * Holds the one table that ties each setting to its registry name, its field, where the package
 * keeps its default, and the panel's range. The lookups and the two-way copies between settings
 * and package are derived from it. Both copy directions share one walk that visits the field and
 * package alternatives together and acts only on matching type pairs, so rows without a package
 * field are skipped both ways.
 */
#include "settings/show_settings.h"

#include <array>
#include <type_traits>

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17, used for fuzzing).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

using S = TShowSettings;
using H = TPackageHeader;

// Row order is write order. UseCustomPlaylist has no package field, so readSettings reads it in
// its second pass.
const std::array<SettingDescriptor, 16> kDescriptors{{
    {"Seconds", &S::Seconds, &H::Seconds, 1, 60},
    {"Stretch", &S::Stretch, &H::Stretch, 0, 5},
    {"DisplayOrder", &S::DisplayOrder, &H::DisplayOrder, 0, 2},
    {"DesktopStart", &S::DesktopStart, &H::DesktopStart},
    {"Loop", &S::Loop, &H::Loop},
    {"Mute", &S::Mute, &H::Mute},
    {"ShuffleMelody", &S::ShuffleMelody, &H::ShuffleMelody},
    {"Effect", &S::Effect, psEffect},
    {"EffectSpeed", &S::EffectSpeed, &H::EffectSpeed, 1, 10},
    {"PlayOneRandom", &S::PlayOneRandom, &H::PlayOneRandom},
    {"ExitMouseMove", &S::ExitMouseMove, &H::ExitMouseMove},
    {"ExitMouseButton", &S::ExitMouseButton, &H::ExitMouseButton},
    {"ExitKeyboard", &S::ExitKeyboard, &H::ExitKeyboard},
    {"ExitESC", &S::ExitESC, &H::ExitESC},
    {"UseCustomPlaylist", &S::UseCustomPlaylist, {}},
    {"DisableTwoMonitors", &S::DisableTwoMonitors, &H::DisableTwoMonitors},
}};

}  // namespace

std::span<const SettingDescriptor> settingDescriptors() { return kDescriptors; }

// Linear scan by exact name. An unknown name gives null.
const SettingDescriptor* findSetting(std::string_view name) {
  for (const auto& d : kDescriptors) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

bool hasPackageDefault(const SettingDescriptor& d) {
  return !std::holds_alternative<std::monostate>(d.packageField);
}

namespace {

// Copies between a setting and its package field when their types match; the table pairs
// them, so a mismatch cannot occur for a row that has a package field.
template <class Copy>
void forEachPackageField(Copy copy) {
  for (const auto& d : kDescriptors) {
    std::visit(
        [&](auto setting, auto package) {
          using Setting = decltype(setting);
          using Package = decltype(package);
          // Pairs that match none of these branches compile to nothing, so a monostate package
          // field is skipped.
          if constexpr (std::is_same_v<Setting, int32_t S::*> && std::is_same_v<Package, int32_t H::*>) {
            copy(setting, package);
          } else if constexpr (std::is_same_v<Setting, bool S::*> && std::is_same_v<Package, bool H::*>) {
            copy(setting, package);
          } else if constexpr (std::is_same_v<Setting, std::string S::*> &&
                               std::is_same_v<Package, PackageString>) {
            copy(setting, package);
          }
        },
        d.field, d.packageField);
  }
}

}  // namespace

TShowSettings settingsFromPackage(const TPackageHeader& header, const PackageStrings& strings) {
  TShowSettings s;
  // Set explicitly because no package field supplies it. For string rows, the lambda taking a
  // PackageString is the better overload match.
  s.UseCustomPlaylist = false;
  forEachPackageField(Overloaded{
      [&](std::string S::*f, PackageString i) { s.*f = strings[i]; },
      [&](auto f, auto h) { s.*f = header.*h; },
  });
  return s;
}

void applySettingsToPackage(const TShowSettings& s, TPackageHeader& header, PackageStrings& strings) {
  forEachPackageField(Overloaded{
      [&](std::string S::*f, PackageString i) { strings[i] = s.*f; },
      [&](auto f, auto h) { header.*h = s.*f; },
  });
}

void forcePresentationExits(TShowSettings& s) {
  s.ExitMouseMove = false;
  s.ExitMouseButton = false;
  s.ExitKeyboard = false;
  s.ExitESC = true;
}
