/*
 * Reads the program's package at start-up in a fixed order: trailer and header, layout, string
 * list, then hook calls for interface texts, stored settings and title. Outside configuration mode
 * it goes on to window colours, the item, mask and sound tables, the background, the logo, the
 * melody table and the playlist. ReadSteps fills the Package step by step and stops at the first
 * false. ReadData turns any exception into that same false. Finish applies the presentation exits
 * and reports the single failure message, using the caption that ReadSteps updates once the title
 * is in force.
 */
#include "package/read_data.h"

#include "package/temp_files.h"

namespace {

// The panel banner and the logo swallow their own errors.
template <class F>
void IgnoringErrors(F&& step) {
  // Catches everything, so a failing banner or logo neither ends the reading nor reaches
  // ReadData's own catch.
  try {
    step();
  } catch (...) {
  }
}

// Steps 2 to 8; false (or a throw) is the one failure. `caption` follows the title.
bool ReadSteps(ByteSource& source, const ReadDataOptions& options, Package& p, ReadDataHooks& hooks,
               std::string& caption) {
  auto header = ReadTrailer(source);
  if (!header) return false;
  p.header = *header;
  auto layout = ComputeLayout(p.header, source.size());
  if (!layout) return false;
  p.layout = *layout;

  if (options.configMode) IgnoringErrors([&] { hooks.ShowPanelBanner(p); });

  auto strings = ReadStringList(source, p.layout);
  if (!strings) return false;
  p.strings = std::move(*strings);

  hooks.ApplyInterfaceTexts(p.strings[psInterfaceTexts]);
  if (!hooks.ReadStoredSettings(p)) return false;
  hooks.ApplySettingsAndTitle(p);
  // Taken right after the title is applied, so any later failure is reported under the package's
  // Title instead of kStartupTitle.
  caption = p.strings[psTitle];
  // The panel needs only the header, the strings and the settings; the tables and pictures are not
  // read in this mode.
  if (options.configMode) return true;

  hooks.PrepareWindowColors(p);
  const std::filesystem::path tempFolder = hooks.TempFolder();
  auto items = ReadItemTable(source, p.header, p.layout);
  if (!items) return false;
  p.items = std::move(*items);
  auto masks = ReadMaskTable(source, p.header, p.layout);
  if (!masks) return false;
  p.masks = std::move(*masks);
  auto sounds = ReadSoundTable(source, p.header, p.layout);
  if (!sounds) return false;
  p.sounds = std::move(*sounds);
  // Runs after the item, mask and sound tables are in place, and before the logo and the melody
  // table are read.
  if (!hooks.PaintBackground(p, tempFolder)) return false;
  IgnoringErrors([&] { hooks.LoadLogo(p); });
  auto melodies = ReadMelodyTable(source, p.header, p.layout);
  if (!melodies) return false;
  p.melodies = std::move(*melodies);
  hooks.ApplyPlaylist(p);
  return true;
}

bool Finish(bool ok, const ReadDataOptions& options, Package& p, ReadDataHooks& hooks, const std::string& caption) {
  // Runs whether or not reading succeeded, and before any failure is reported.
  if (options.presentationMode) hooks.ForcePresentationExits(p);
  if (!ok) hooks.ReportFailure({std::string(kReadFailureText), caption, MessageIcon::Error});
  return ok;
}

}  // namespace

std::filesystem::path ReadDataHooks::TempFolder() { return GetTempFolder(); }

bool ReadData(ByteSource& source, const ReadDataOptions& options, Package& package, ReadDataHooks& hooks) {
  std::string caption(kStartupTitle);
  bool ok = false;
  try {
    ok = ReadSteps(source, options, package, hooks, caption);
  } catch (...) {
    ok = false;
  }
  return Finish(ok, options, package, hooks, caption);
}

bool ReadData(const std::filesystem::path& ownFile, const ReadDataOptions& options, Package& package,
              ReadDataHooks& hooks) {
  // A file that cannot be opened takes the same failure path, reported under kStartupTitle.
  std::unique_ptr<FileByteSource> source = FileByteSource::Open(ownFile);
  if (!source) return Finish(false, options, package, hooks, std::string(kStartupTitle));
  return ReadData(*source, options, package, hooks);
}
