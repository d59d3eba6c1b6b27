// The user's own playlist in the real registry: the layout below the settings key that the show
// and the editor both read.
#include <gtest/gtest.h>

#include <vector>

#include "settings_key.h"
#include "sound/custom_playlist.h"

namespace {
constexpr char kTitle[] = "Playlist Store Test";
constexpr wchar_t kPlayList[] = L"PlayList";
}  // namespace

TEST(CustomPlaylistStore, SavesOneValuePerEntryAndDeletesTheOneBehindTheLast) {
  SettingsKey key(kTitle);
  const std::vector<std::wstring> five{L"C:\\a.wav", L"C:\\b.wav", L"C:\\c.wav", L"C:\\d.wav", L"C:\\e.wav"};
  ASSERT_TRUE(SaveCustomPlayList(kTitle, five));
  const std::vector<std::wstring> two{L"C:\\music\\x y.mp3", L"D:\\z.mid"};
  // Saving two entries after five rewrites item0 and item1 and is expected to delete only item2,
  // the value just behind the new last entry.
  ASSERT_TRUE(SaveCustomPlayList(kTitle, two));

  auto item0 = key.read(L"item0", kPlayList);
  ASSERT_TRUE(item0);
  EXPECT_EQ(item0->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(item0->text, two[0]);
  EXPECT_EQ(key.read(L"item1", kPlayList)->text, two[1]);
  // Because item2 is gone, loading stops after two entries, while item3 still holds five[3] from
  // the first save.
  EXPECT_FALSE(key.read(L"item2", kPlayList));
  EXPECT_EQ(key.read(L"item3", kPlayList)->text, five[3]);
  EXPECT_EQ(LoadCustomPlayList(kTitle), two);
  // With no empty entry, both loaders return the same list.
  EXPECT_EQ(LoadCustomPlayListNoWindow(kTitle), two);
}

TEST(CustomPlaylistStore, TheShowKeepsAnEmptyEntryThatTheEditorDrops) {
  SettingsKey key(kTitle);
  key.setText(L"item0", L"C:\\a.wav", kPlayList);
  key.setText(L"item1", L"", kPlayList);
  key.setText(L"item2", L"C:\\c.wav", kPlayList);
  key.setText(L"item4", L"C:\\behind the gap.wav", kPlayList);
  // Reading stops at the missing item3, so item4 is never seen. The show loader keeps the empty
  // item1 as an entry, but the editor loader skips it.
  EXPECT_EQ(LoadCustomPlayListNoWindow(kTitle), (std::vector<std::wstring>{L"C:\\a.wav", L"", L"C:\\c.wav"}));
  EXPECT_EQ(LoadCustomPlayList(kTitle), (std::vector<std::wstring>{L"C:\\a.wav", L"C:\\c.wav"}));
}

TEST(CustomPlaylistStore, NoKeyReadsAsAnEmptyList) {
  SettingsKey key(kTitle);
  // Nothing is written under PlayList in this test, and both loaders return an empty list.
  EXPECT_TRUE(LoadCustomPlayListNoWindow(kTitle).empty());
  EXPECT_TRUE(LoadCustomPlayList(kTitle).empty());
}
