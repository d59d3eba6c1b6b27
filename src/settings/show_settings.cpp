#include "settings/show_settings.h"

#include <array>

namespace {

using S = TShowSettings;

const std::array<SettingDescriptor, 16> kDescriptors{{
    {"Seconds", &S::Seconds, true, 1, 60},
    {"Stretch", &S::Stretch, true, 0, 5},
    {"DisplayOrder", &S::DisplayOrder, true, 0, 2},
    {"DesktopStart", &S::DesktopStart, true},
    {"Loop", &S::Loop, true},
    {"Mute", &S::Mute, true},
    {"ShuffleMelody", &S::ShuffleMelody, true},
    {"Effect", &S::Effect, true},
    {"EffectSpeed", &S::EffectSpeed, true, 1, 10},
    {"PlayOneRandom", &S::PlayOneRandom, true},
    {"ExitMouseMove", &S::ExitMouseMove, true},
    {"ExitMouseButton", &S::ExitMouseButton, true},
    {"ExitKeyboard", &S::ExitKeyboard, true},
    {"ExitESC", &S::ExitESC, true},
    {"UseCustomPlaylist", &S::UseCustomPlaylist, false},
    {"DisableTwoMonitors", &S::DisableTwoMonitors, true},
}};

}  // namespace

std::span<const SettingDescriptor> settingDescriptors() { return kDescriptors; }

const SettingDescriptor* findSetting(std::string_view name) {
  for (const auto& d : kDescriptors) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

void forcePresentationExits(TShowSettings& s) {
  s.ExitMouseMove = false;
  s.ExitMouseButton = false;
  s.ExitKeyboard = false;
  s.ExitESC = true;
}
