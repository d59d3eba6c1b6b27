/*
 * Checks how a playlist is stored as consecutive text values item0, item1, and so on in a settings
 * store, and how writing a shorter list cuts the stored one short. It also checks how the editor
 * and the show read the list back differently. storeOf builds its values through
 * playlistValueName, so these tests rely on the writer, the readers and that naming function
 * agreeing.
 */
#include "sound/custom_playlist.h"

#include <gtest/gtest.h>

namespace {

// Fills indexes from 0 upward, so {"a", "b"} becomes item0 and item1.
MemorySettingsStore storeOf(std::initializer_list<std::u16string> values) {
  MemorySettingsStore store;
  std::size_t i = 0;
  for (const auto& v : values) store.put(sound::playlistValueName(i++), StoredValue::ofText(v));
  return store;
}

}  // namespace

TEST(CustomPlaylist, ValueNamesCountFromZeroWithoutLeadingZeros) {
  EXPECT_EQ(sound::playlistValueName(0), "item0");
  EXPECT_EQ(sound::playlistValueName(10), "item10");
  EXPECT_EQ(sound::playlistValueName(999), "item999");
}

// Writing two entries over five overwrites item0 and item1 and deletes item2. That alone ends the
// list, because readers stop at the first missing index. item3 and item4 stay in the store but are
// never reached.
TEST(CustomPlaylist, SavingTwoAfterFiveWritesTwoDeletesTheThirdAndLeavesTheRest) {
  MemorySettingsStore store = storeOf({u"a", u"b", u"c", u"d", u"e"});
  const std::vector<std::u16string> two{u"x", u"y"};
  ASSERT_TRUE(sound::writePlaylist(two, store));
  EXPECT_EQ(store.read("item0")->text, u"x");
  EXPECT_EQ(store.read("item1")->text, u"y");
  EXPECT_FALSE(store.read("item2"));
  EXPECT_EQ(store.read("item3")->text, u"d");
  EXPECT_EQ(store.read("item4")->text, u"e");
  EXPECT_EQ(sound::readPlaylistForEditor(store), two);
  EXPECT_EQ(sound::readPlaylistForShow(store), two);
}

TEST(CustomPlaylist, SavingAnEmptyListEndsTheStoredListAtOnce) {
  MemorySettingsStore store = storeOf({u"a", u"b"});
  ASSERT_TRUE(sound::writePlaylist({}, store));
  EXPECT_TRUE(sound::readPlaylistForEditor(store).empty());
  EXPECT_TRUE(sound::readPlaylistForShow(store).empty());
}

TEST(CustomPlaylist, AnEmptyValueIsDroppedByTheEditorAndKeptByTheShow) {
  MemorySettingsStore store = storeOf({u"C:\\a.mp3", u"", u"C:\\c.wav"});
  EXPECT_EQ(sound::readPlaylistForEditor(store), (sound::PlaylistEntries{u"C:\\a.mp3", u"C:\\c.wav"}));
  EXPECT_EQ(sound::readPlaylistForShow(store), (sound::PlaylistEntries{u"C:\\a.mp3", u"", u"C:\\c.wav"}));
}

// item2 is absent, so item3 is never read even though it exists.
TEST(CustomPlaylist, ReadingStopsAtTheFirstMissingIndex) {
  MemorySettingsStore store = storeOf({u"a", u"b"});
  store.put("item3", StoredValue::ofText(u"behind the gap"));
  EXPECT_EQ(sound::readPlaylistForEditor(store), (sound::PlaylistEntries{u"a", u"b"}));
  EXPECT_EQ(sound::readPlaylistForShow(store), (sound::PlaylistEntries{u"a", u"b"}));
}

// A number at item1 does not end the list. The show reads it as an empty entry and the editor
// drops it, just as it does with empty text.
TEST(CustomPlaylist, AValueThatIsNotTextCountsAsEmptyAndDoesNotEndTheList) {
  MemorySettingsStore store = storeOf({u"a"});
  store.put("item1", StoredValue::ofDword(7));
  store.put("item2", StoredValue::ofText(u"c"));
  EXPECT_EQ(sound::readPlaylistForEditor(store), (sound::PlaylistEntries{u"a", u"c"}));
  EXPECT_EQ(sound::readPlaylistForShow(store), (sound::PlaylistEntries{u"a", u"", u"c"}));
}

TEST(CustomPlaylist, AThousandEntriesRoundTrip) {
  sound::PlaylistEntries entries;
  for (int i = 0; i < 1000; ++i) entries.push_back(u"C:\\music\\" + std::u16string(1, u'a' + i % 26) + u".mp3");
  MemorySettingsStore store;
  ASSERT_TRUE(sound::writePlaylist(entries, store));
  EXPECT_EQ(sound::readPlaylistForShow(store), entries);
}
