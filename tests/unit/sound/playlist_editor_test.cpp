/*
 * Checks PlaylistEditorList, a list of rows with a selected index, where -1 means no selection. It
 * also checks the button states UpdateButtons derives from the list. A default
 * PlaylistEditorButtons is what an empty list gives.
 */
#include "sound/playlist_editor.h"

#include <gtest/gtest.h>

using sound::PlaylistEditorButtons;
using sound::PlaylistEditorList;

namespace {
// All six flags on: the state of a non-empty list with a selection, as after append in the first
// test.
const PlaylistEditorButtons kAllEnabled{true, true, true, true, true, true};

PlaylistEditorList listOf(std::vector<std::wstring> rows, int selected) {
  PlaylistEditorList list;
  list.rows = std::move(rows);
  list.selected = selected;
  return list;
}
}  // namespace

TEST(PlaylistEditor, AddingToAnEmptyListSelectsTheFirstRowAndEnablesTheButtons) {
  PlaylistEditorList list;
  EXPECT_EQ(list.UpdateButtons(), PlaylistEditorButtons{});
  // Appending to an empty list also moves the selection to row 0.
  list.append({L"a", L"b"});
  EXPECT_EQ(list.UpdateButtons(), kAllEnabled);
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.rows, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(PlaylistEditor, RemovingSelectsTheRowThatTakesThePlaceOrTheNewLast) {
  struct Case {
    int selected;
    std::vector<std::wstring> left;
    int selectedAfter;
  };
  // Removing row 0 or 1 keeps the index, now on the row that slid in. Removing the last row (2)
  // selects the new last row (1). With -1 nothing is removed.
  for (const Case& c : {Case{0, {L"b", L"c"}, 0}, Case{1, {L"a", L"c"}, 1}, Case{2, {L"a", L"b"}, 1},
                        Case{-1, {L"a", L"b", L"c"}, -1}}) {
    PlaylistEditorList list = listOf({L"a", L"b", L"c"}, c.selected);
    list.removeSelected();
    EXPECT_EQ(list.rows, c.left) << c.selected;
    EXPECT_EQ(list.selected, c.selectedAfter) << c.selected;
  }
}

TEST(PlaylistEditor, RemovingTheOnlyRowOrAllRowsDisablesAllButAddAndClose) {
  PlaylistEditorList one = listOf({L"a"}, 0);
  one.removeSelected();
  EXPECT_EQ(one.UpdateButtons(), PlaylistEditorButtons{});
  PlaylistEditorList three = listOf({L"a", L"b", L"c"}, 1);
  three.clear();
  EXPECT_EQ(three.UpdateButtons(), PlaylistEditorButtons{});
  EXPECT_TRUE(three.rows.empty());
}

TEST(PlaylistEditor, MovesStayInsideTheList) {
  PlaylistEditorList list = listOf({L"a", L"b", L"c"}, 0);
  // Moving row 0 up or the last row down changes nothing; every real move carries the selection
  // with its row.
  list.moveUp();
  EXPECT_EQ(list.rows, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  list.moveDown();
  EXPECT_EQ(list.rows, (std::vector<std::wstring>{L"b", L"a", L"c"}));
  EXPECT_EQ(list.selected, 1);
  list.moveDown();
  list.moveDown();
  EXPECT_EQ(list.rows, (std::vector<std::wstring>{L"b", L"c", L"a"}));
  EXPECT_EQ(list.selected, 2);
  list.moveUp();
  EXPECT_EQ(list.rows, (std::vector<std::wstring>{L"b", L"a", L"c"}));
  EXPECT_EQ(list.selected, 1);
}
