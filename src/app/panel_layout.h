#pragma once

#include <array>
#include <vector>

#include "core/rect.h"

// The configuration panel's shape rules, in pixels at 96 DPI.
inline constexpr int kPanelWidth = 513;
inline constexpr int kPanelHeight = 381;
inline constexpr int kBannerStripHeight = 69;
// Room of a credit line that this panel does not show: the window is this much lower always.
inline constexpr int kCreditLineHeight = 15;

// The client height of the panel window, with or without the banner strip.
int panelClientHeight(bool hasBanner);

// A design length at `dpi` dots per inch, rounded to the nearest pixel (halves away from zero).
int scaledToDpi(int designPixels, int dpi);

// The panel's areas at a DPI, each in its parent's client pixels. Every one comes from the
// 96-DPI design, so a panel moved to a monitor of another DPI is laid out exactly as one that
// opened there.
struct PanelParts {
  Rect box;           // the whole panel: the window's client area
  Rect bannerStrip;   // in the box
  Rect bannerFrame;   // in the strip
  Rect controlsArea;  // in the box, below the strip when there is a banner

  bool operator==(const PanelParts&) const = default;
};
PanelParts panelParts(bool hasBanner, int dpi);

inline constexpr int kPlaylistGroupHeight = 168;

// Which parts of the music playlist group show, by what the package carries.
struct PlaylistGroupShape {
  int height = kPlaylistGroupHeight;
  bool sourceChoiceVisible = true;           // built-in / own playlist buttons and the editor button
  bool shuffleAndOneRandomVisible = true;
  bool playMyOwnForced = false;              // no built-in music: the own playlist is checked
  bool builtInEnabled = true;

  bool operator==(const PlaylistGroupShape&) const = default;
};
PlaylistGroupShape playlistGroupShape(bool allowCustomPlaylist, int melodyCount);

// The five pages in order (general, position, effects, sound, behaviour): the indexes of those
// not hidden.
std::vector<int> visiblePages(const std::array<bool, 5>& hidden);
