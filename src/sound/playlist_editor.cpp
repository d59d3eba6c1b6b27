/*
 * Keeps the editor's rows and selected index in step. Each move and remove checks the index
 * against the row count first, so an out-of-range selection makes them do nothing. UpdateButtons
 * is where an invalid selection is repaired.
 */
#include "sound/playlist_editor.h"

#include <utility>

namespace sound {

PlaylistEditorButtons PlaylistEditorList::UpdateButtons() {
  if (rows.empty()) {
    selected = -1;
    return {};
  }
  // A stale index such as 7 with three rows resets to row 0.
  if (selected < 0 || selected >= static_cast<int>(rows.size())) selected = 0;
  return {true, true, true, true, true, true};
}

void PlaylistEditorList::append(const std::vector<std::wstring>& paths) {
  rows.insert(rows.end(), paths.begin(), paths.end());
}

void PlaylistEditorList::removeSelected() {
  if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
  rows.erase(rows.begin() + selected);
  // Removing index 2 of three rows leaves two, so the selection moves to 1; removing the only row
  // leaves -1.
  if (selected >= static_cast<int>(rows.size())) selected = static_cast<int>(rows.size()) - 1;
}

void PlaylistEditorList::clear() {
  rows.clear();
  selected = -1;
}

void PlaylistEditorList::moveUp() {
  // Row 0 cannot move up; the selection follows the moved row.
  if (selected <= 0 || selected >= static_cast<int>(rows.size())) return;
  std::swap(rows[static_cast<size_t>(selected)], rows[static_cast<size_t>(selected - 1)]);
  --selected;
}

void PlaylistEditorList::moveDown() {
  if (selected < 0 || selected + 1 >= static_cast<int>(rows.size())) return;
  std::swap(rows[static_cast<size_t>(selected)], rows[static_cast<size_t>(selected + 1)]);
  ++selected;
}

}  // namespace sound
