/*
 * Derives the configuration panel's areas from its 96-DPI design lengths and decides which
 * playlist controls and pages show.
 */
#include "app/panel_layout.h"

#include <cstddef>

int panelClientHeight(bool hasBanner) {
  return kPanelHeight - kCreditLineHeight - (hasBanner ? 0 : kBannerStripHeight);
}

int scaledToDpi(int designPixels, int dpi) {
  const long long product = static_cast<long long>(designPixels) * dpi;
  // Example: 69 design pixels at 144 DPI give 9936; (9936 + 48) / 96 = 104, so 103.5 rounds up. A
  // negative length rounds the same way mirrored: -69 gives -104.
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

PanelParts panelParts(bool hasBanner, int dpi) {
  auto s = [dpi](int designPixels) { return scaledToDpi(designPixels, dpi); };
  const int width = s(kPanelWidth), height = s(panelClientHeight(hasBanner));
  const int strip = hasBanner ? s(kBannerStripHeight) : 0;
  PanelParts parts;
  parts.box = {0, 0, width, height};
  parts.bannerStrip = {0, 0, width, s(kBannerStripHeight)};
  // Each length is scaled on its own before adding, as in the rest of the layout.
  parts.bannerFrame = {s(21), s(3), s(21) + s(470), s(3) + s(62)};
  // Without a banner the strip height is zero, so the controls start at the top of the box.
  parts.controlsArea = {0, strip, width, height};
  return parts;
}

PlaylistGroupShape playlistGroupShape(bool allowCustomPlaylist, int melodyCount) {
  PlaylistGroupShape shape;
  if (!allowCustomPlaylist) {
    shape.height = 95;
    shape.sourceChoiceVisible = false;
  }
  // With no built-in melodies the own playlist is forced and built-in music disabled, whether or
  // not a custom playlist is allowed.
  if (melodyCount == 0) {
    shape.playMyOwnForced = true;
    shape.builtInEnabled = false;
  }
  if (melodyCount == 1 && !allowCustomPlaylist) {
    shape.shuffleAndOneRandomVisible = false;
    shape.height = 111;
  }
  return shape;
}

std::vector<int> visiblePages(const std::array<bool, 5>& hidden) {
  std::vector<int> pages;
  for (int i = 0; i < 5; ++i) {
    if (!hidden[static_cast<std::size_t>(i)]) pages.push_back(i);
  }
  return pages;
}
