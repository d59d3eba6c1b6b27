#include "app/panel_layout.h"

#include <cstddef>

int panelClientHeight(bool hasBanner) {
  return kPanelHeight - kCreditLineHeight - (hasBanner ? 0 : kBannerStripHeight);
}

PlaylistGroupShape playlistGroupShape(bool allowCustomPlaylist, int melodyCount) {
  PlaylistGroupShape shape;
  if (!allowCustomPlaylist) {
    shape.height = 95;
    shape.sourceChoiceVisible = false;
  }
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
