#pragma once

#include <string>
#include <vector>

// The rows and the selection of the playlist editor, and the rules of its buttons. The window
// shows the rows; every change goes through here.
namespace sound {

struct PlaylistEditorButtons {
  bool remove = false, removeAll = false, up = false, down = false, play = false, stop = false;
  bool operator==(const PlaylistEditorButtons&) const = default;
};

class PlaylistEditorList {
 public:
  std::vector<std::wstring> rows;
  int selected = -1;  // -1: no row selected

  // With rows, selects row 0 when none is selected; the six buttons follow whether there are rows.
  PlaylistEditorButtons UpdateButtons();
  void append(const std::vector<std::wstring>& paths);
  // Deletes the selected row; the row now at its index is selected, or the new last row.
  void removeSelected();
  void clear();
  void moveUp();
  void moveDown();
};

}  // namespace sound
