#pragma once

// The order in which the program reads its package at start-up, for the show (and the
// presentation) and for the configuration panel. What later pieces do with the package (panel
// banner, interface texts, stored settings, panel controls, background, logo, playlist) is
// called through ReadDataHooks. Reading has one failure path: any error in the steps ends in
// ReportFailure with the message below, after which the caller ends the program.

#include <filesystem>
#include <string>
#include <string_view>

#include "package/byte_source.h"
#include "package/package_reader.h"

inline constexpr std::string_view kReadFailureText =
    "The screen saver can not run because of one of the following reasons:\r\n\r\n"
    "* The file is corrupted\r\n"
    "* Your computer is out of resources\r\n"
    "* Windows error";
// The application's title until the package's `Title` is applied.
inline constexpr std::string_view kStartupTitle = "Screen Saver";

enum class MessageIcon { Error };

struct ReadFailureMessage {
  std::string text;
  std::string caption;  // kStartupTitle, or the package's Title once it was applied
  MessageIcon icon = MessageIcon::Error;
};

// Each hook runs at its step. A hook that throws, or returns false where it returns a bool, fails
// the reading, except the panel banner and the logo, whose errors are ignored.
class ReadDataHooks {
 public:
  virtual ~ReadDataHooks() = default;
  // Configuration only, before the strings are read: extract and show the panel banner.
  virtual void ShowPanelBanner(const Package&) {}
  // The package string InterfaceTexts, applied to the panel.
  virtual void ApplyInterfaceTexts(const std::string&) {}
  // Lays the stored settings over the package defaults held in `header` and `strings`.
  virtual bool ReadStoredSettings(Package&) { return true; }
  // Panel controls from the settings in force, application title and caption from Title, the
  // website button, hidden pages.
  virtual void ApplySettingsAndTitle(const Package&) {}
  // Show only, from here on. Window colour, random colours and gradient style.
  virtual void PrepareWindowColors(Package&) {}
  virtual std::filesystem::path TempFolder();  // GetTempFolder()
  // Paints the background, with the background picture when the package has one; false when
  // that picture cannot be loaded.
  virtual bool PaintBackground(const Package&, const std::filesystem::path& /*tempFolder*/) { return true; }
  virtual void LoadLogo(const Package&) {}
  // The user's own playlist and the choice of one random track (may change MelodyCount).
  virtual void ApplyPlaylist(Package&) {}
  // Presentation mode, after reading: mouse and keyboard exits off, Esc on.
  virtual void ForcePresentationExits(Package&) {}
  // Shows the message (the caller then makes the cursor visible and ends the program).
  virtual void ReportFailure(const ReadFailureMessage& message) = 0;
};

struct ReadDataOptions {
  bool configMode = false;        // the configuration panel: no tables, no background
  bool presentationMode = false;  // the stand-alone presentation
};

// Reads the package of `source` into `package` through the steps, calling the hooks. Returns
// whether reading succeeded; on failure ReportFailure has been called.
bool ReadData(ByteSource& source, const ReadDataOptions& options, Package& package, ReadDataHooks& hooks);

// The same on the program's own file, opened for reading only and closed in every case.
bool ReadData(const std::filesystem::path& ownFile, const ReadDataOptions& options, Package& package,
              ReadDataHooks& hooks);
