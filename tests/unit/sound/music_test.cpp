/*
 * Exercises TrackOrder, Music and ItemSound against FakeHost, a SoundHost that plays nothing and
 * records every extraction, play, close and file removal. TrackOrder.Next picks the next track
 * index from a track count and the shuffle and loop flags, drawing on a seeded Random so each run
 * repeats exactly. Music takes its settings, a built-in track count and an optional own playlist.
 * Start plays the first track, each SndPlayNotify(true) moves on, and built-in tracks are
 * extracted to files that go once they are done. ItemSound plays one extracted sound at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sound/item_sound.h"
#include "sound/music.h"
#include "sound/track_order.h"

namespace {

using std::filesystem::path;
using sound::Music;
using sound::MusicSettings;
using sound::TrackOrder;

// Plays nothing: remembers what was started, closed and deleted, and which files exist.
class FakeHost : public sound::SoundHost {
 public:
  // ExtractTrack and ExtractItemSound add to this set and RemoveFile erases from it; tests fill it
  // in advance so that FileExists finds own-playlist files.
  std::set<path> files;             // files that exist
  // One set serves both track and item-sound indexes, so a listed index fails for either kind.
  std::set<int> unextractable;      // track or sound indexes whose extraction fails
  std::vector<path> musicPlayed;    // every PlayMusic
  std::vector<path> soundsPlayed;   // every PlayItemSound
  std::vector<path> removed;
  int musicCloses = 0, soundCloses = 0;

  // Built-in tracks are named SSSND<index>.wav; trackNumbers reads the index back from after that
  // five-character prefix.
  std::optional<path> ExtractTrack(int index) override {
    if (unextractable.count(index)) return std::nullopt;
    path file = "SSSND" + std::to_string(index) + ".wav";
    files.insert(file);
    return file;
  }
  // Item sounds use the prefix SSESND, so their files never share a name with a track's.
  std::optional<path> ExtractItemSound(int index) override {
    if (unextractable.count(index)) return std::nullopt;
    path file = "SSESND" + std::to_string(index) + ".wav";
    files.insert(file);
    return file;
  }
  bool FileExists(const path& file) override { return files.count(file) > 0; }
  void RemoveFile(const path& file) override {
    removed.push_back(file);
    files.erase(file);
  }
  // Always reports success, so Music never sees a failed start from this host.
  bool PlayMusic(const path& file) override {
    musicPlayed.push_back(file);
    return true;
  }
  void CloseMusic() override { ++musicCloses; }
  bool PlayItemSound(const path& file) override {
    soundsPlayed.push_back(file);
    return true;
  }
  void CloseItemSound() override { ++soundCloses; }

  // The built-in track numbers played, in order.
  std::vector<int> trackNumbers() const {
    std::vector<int> n;
    // substr(5) skips "SSSND", so this parses only built-in track names; tests with own playlists
    // read musicPlayed directly.
    for (const path& p : musicPlayed) n.push_back(std::stoi(p.stem().string().substr(5)));
    return n;
  }
};

// Runs the music for `ends` successful track ends after the start.
std::vector<int> play(FakeHost& host, Music& music, int ends) {
  // Returns the whole history, so a track that starts again is listed again.
  music.Start();
  // Each true notification is a track that finished normally; with Start playing the first, `ends`
  // ends give at most ends + 1 plays.
  for (int i = 0; i < ends; ++i) music.SndPlayNotify(true);
  return host.trackNumbers();
}

TEST(TrackOrder, SequentialPlaysOnceOrLoops) {
  struct Case {
    bool loop;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{false, {1, 2, 3, 4}}, Case{true, {1, 2, 0, 1}}}) {
    Random random(1);
    TrackOrder order;
    std::vector<int> seen;
    // A fresh TrackOrder stands at track 0, so the first Next already gives 1. Without loop it
    // keeps counting to 3 and 4; with loop, 3 wraps to 0.
    for (int i = 0; i < 4; ++i) seen.push_back(order.Next(3, false, c.loop, random));
    EXPECT_EQ(seen, c.expected) << "loop " << c.loop;  // 3 and 4 lie past the list: silence
  }
}

TEST(TrackOrder, EveryShufflePassHoldsEveryTrackOnce) {
  for (uint32_t seed : {1u, 7u, 12345u}) {
    Random random(seed);
    TrackOrder order;
    std::vector<std::vector<int>> passes;
    for (int pass = 0; pass < 4; ++pass) {
      std::vector<int> tracks;
      // Five calls per pass over five tracks, sorted, must give 0 to 4, so no track repeats or
      // goes missing within a pass, over four passes and three seeds.
      for (int i = 0; i < 5; ++i) tracks.push_back(order.Next(5, true, true, random));
      std::sort(tracks.begin(), tracks.end());
      EXPECT_EQ(tracks, (std::vector<int>{0, 1, 2, 3, 4})) << "seed " << seed << " pass " << pass;
    }
  }
}

TEST(TrackOrder, ShuffleWithoutLoopEndsAfterOnePass) {
  Random random(3);
  TrackOrder order;
  std::set<int> tracks;
  for (int i = 0; i < 3; ++i) tracks.insert(order.Next(3, true, false, random));
  EXPECT_EQ(tracks, (std::set<int>{0, 1, 2}));
  // Once the single pass is used up, shuffleDone is set and Next returns -1 from then on.
  EXPECT_TRUE(order.shuffleDone);
  EXPECT_EQ(order.Next(3, true, false, random), -1);
  EXPECT_EQ(order.Next(3, true, false, random), -1) << "no new pass once done";
}

TEST(TrackOrder, ShufflePassesDiffer) {
  // Over many passes the bag is not one fixed order.
  Random random(99);
  TrackOrder order;
  std::set<std::vector<int>> orders;
  for (int pass = 0; pass < 20; ++pass) {
    std::vector<int> tracks;
    for (int i = 0; i < 4; ++i) tracks.push_back(order.Next(4, true, true, random));
    orders.insert(tracks);
  }
  // Four tracks have 24 possible orders; more than 3 distinct orders over 20 passes shows the bag
  // is not reused as one fixed order.
  EXPECT_GT(orders.size(), 3u);
}

TEST(Music, SequentialBuiltInTracksPlayInOrderAndDeleteTheirFiles) {
  FakeHost host;
  Random random(1);
  // As these tests use them, the settings are, in order, mute, loop, shuffle and play one random.
  // With no own playlist (nullopt), the 3 built-in tracks are extracted.
  Music music(host, random, MusicSettings{false, false, false, false}, 3, std::nullopt);
  // Without loop, the fourth end finds no next track, so only three plays happen.
  EXPECT_EQ(play(host, music, 4), (std::vector<int>{0, 1, 2}));
  // Each track's file went when the track ended; nothing is left.
  EXPECT_TRUE(host.files.empty());
  EXPECT_EQ(host.removed.size(), 3u);
}

TEST(Music, LoopStartsOverAfterTheLastTrack) {
  FakeHost host;
  Random random(1);
  Music music(host, random, MusicSettings{false, true, false, false}, 2, std::nullopt);
  // Two tracks and four ends give five plays, wrapping 0, 1, 0, 1, 0.
  EXPECT_EQ(play(host, music, 4), (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST(Music, ShuffleStartPicksTheFirstTrackFromTheBag) {
  FakeHost host;
  Random random(5);
  Music music(host, random, MusicSettings{false, true, true, false}, 3, std::nullopt);
  // Five ends give six plays: two passes of three, and the first pass includes the track Start
  // chose.
  const std::vector<int> tracks = play(host, music, 5);
  ASSERT_EQ(tracks.size(), 6u);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> p(tracks.begin() + 3 * pass, tracks.begin() + 3 * pass + 3);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, (std::vector<int>{0, 1, 2}));
  }
}

TEST(Music, PlayOneRandomKeepsOneTrack) {
  struct Case {
    int tracks;
    bool loop, shuffle;
    size_t plays;  // after the start and three ends
  };
  // Without loop, the kept track plays once and the first end stops the music; with loop it
  // restarts at each end, 1 + 3 = 4 plays. Shuffle changes neither count.
  for (const Case& c : {Case{1, false, false, 1}, Case{1, true, false, 4}, Case{3, false, false, 1},
                        Case{3, true, false, 4}, Case{3, true, true, 4}, Case{3, false, true, 1}}) {
    FakeHost host;
    Random random(11);
    Music music(host, random, MusicSettings{false, c.loop, c.shuffle, true}, c.tracks, std::nullopt);
    // Only one track is kept, so the count is 1 even when three exist.
    EXPECT_EQ(music.MelodyCount(), 1);
    const std::vector<int> played = play(host, music, 3);
    ASSERT_EQ(played.size(), c.plays) << c.tracks << " tracks, loop " << c.loop << ", shuffle " << c.shuffle;
    EXPECT_TRUE(std::all_of(played.begin(), played.end(), [&](int t) { return t == played[0]; }));
    EXPECT_LT(played[0], c.tracks);
  }
}

TEST(Music, PlayOneRandomPicksAnyOfThreeTracks) {
  std::set<int> picks;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    FakeHost host;
    Random random(seed);
    Music music(host, random, MusicSettings{false, false, false, true}, 3, std::nullopt);
    // Takes the track Start played for each of forty seeds; all three indexes must turn up.
    picks.insert(play(host, music, 0).at(0));
  }
  EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
}

TEST(Music, MuteAndEmptyListsPlayNothing) {
  for (int tracks : {0, 2}) {
    FakeHost host;
    Random random(1);
    // Zero tracks without mute, then two tracks with mute, each with loop, shuffle and one random
    // on, so both kinds of silence are covered.
    const bool mute = tracks > 0;
    Music music(host, random, MusicSettings{mute, true, true, true}, tracks, std::nullopt);
    music.Start();
    EXPECT_TRUE(host.musicPlayed.empty()) << tracks << " tracks";
  }
  FakeHost host;
  Random random(1);
  // An empty own playlist takes the place of the 3 built-in tracks: the count is 0 and neither
  // Start nor an end plays anything.
  Music own(host, random, MusicSettings{}, 3, std::vector<path>{});
  EXPECT_EQ(own.MelodyCount(), 0);
  own.Start();
  own.SndPlayNotify(true);
  EXPECT_TRUE(host.musicPlayed.empty());
}

TEST(Music, OnlyASuccessfulEndStartsTheNextTrack) {
  FakeHost host;
  Random random(1);
  Music music(host, random, MusicSettings{false, true, false, false}, 2, std::nullopt);
  music.Start();
  // A false notification does not advance, so track 0 stays the only play and its extracted file
  // is not removed.
  music.SndPlayNotify(false);  // aborted by the end of the show, superseded or failed
  EXPECT_EQ(host.trackNumbers(), (std::vector<int>{0}));
  EXPECT_EQ(host.files.size(), 1u) << "the playing track's file stays";
}

TEST(Music, ATrackThatCannotBeExtractedStopsTheMusic) {
  FakeHost host;
  // Track 1 fails to extract, so after track 0 ends nothing plays.
  host.unextractable = {1};
  Random random(1);
  Music music(host, random, MusicSettings{false, true, false, false}, 3, std::nullopt);
  EXPECT_EQ(play(host, music, 1), (std::vector<int>{0}));
  // No track plays, so no end arrives: nothing more happens.
  EXPECT_EQ(host.trackNumbers(), (std::vector<int>{0}));
}

TEST(Music, OwnPlaylistPlaysExistingFilesAndNeverDeletesThem) {
  FakeHost host;
  host.files = {"C:/music/a.mp3", "C:/music/c.wav"};
  Random random(1);
  Music music(host, random, MusicSettings{false, false, false, false}, 5,
              std::vector<path>{"C:/music/a.mp3", "", "C:/music/c.wav"});
  EXPECT_EQ(music.MelodyCount(), 3);
  music.Start();
  ASSERT_EQ(host.musicPlayed, (std::vector<path>{"C:/music/a.mp3"}));
  music.SndPlayNotify(true);  // entry 1 is empty: the music stops there
  EXPECT_EQ(host.musicPlayed.size(), 1u);
  // Finish leaves own-playlist files alone: nothing is removed and both stay.
  music.Finish();
  EXPECT_TRUE(host.removed.empty());
  EXPECT_EQ(host.files.size(), 2u);
}

TEST(Music, OwnPlaylistFileGoneStopsTheMusic) {
  FakeHost host;
  Random random(1);
  // The only entry is not in host.files, so FileExists fails and Start plays nothing.
  Music music(host, random, MusicSettings{}, 0, std::vector<path>{"C:/gone.mp3"});
  music.Start();
  EXPECT_TRUE(host.musicPlayed.empty());
}

TEST(Music, FinishClosesThePlayerAndDeletesTheBuiltInTrack) {
  FakeHost host;
  Random random(1);
  Music music(host, random, MusicSettings{}, 2, std::nullopt);
  music.Start();
  ASSERT_EQ(host.files.size(), 1u);
  // Counts closes before Finish, so only closes made by Finish itself are checked.
  const int closes = host.musicCloses;
  music.Finish();
  EXPECT_GT(host.musicCloses, closes);
  EXPECT_TRUE(host.files.empty());
}

TEST(ItemSound, ANewSoundCutsOffTheLastAndDeletesItsFile) {
  FakeHost host;
  // Index 5 cannot be extracted.
  host.unextractable = {5};
  sound::ItemSound sound(host);
  sound.LoadEnterSound(0);
  sound.LoadEnterSound(1);
  EXPECT_EQ(host.soundsPlayed, (std::vector<path>{"SSESND0.wav", "SSESND1.wav"}));
  // Each load closes the player first, so two loads give two closes. The second load also removes
  // the first sound's file.
  EXPECT_EQ(host.removed, (std::vector<path>{"SSESND0.wav"}));
  EXPECT_EQ(host.soundCloses, 2);
  sound.LoadEnterSound(5);  // cannot be extracted: the last one still stops, nothing new plays
  EXPECT_EQ(host.soundsPlayed.size(), 2u);
  EXPECT_EQ(host.soundCloses, 3);
  // Finish removes the last sound's file, SSESND1.wav, leaving nothing.
  sound.Finish();
  EXPECT_TRUE(host.files.empty());
}

}  // namespace
