// Every number of the header and the records at INT_MIN, -1, 0 and INT_MAX in turn, through
// the whole portable show: the package must end in the one message or in a running show. Built
// with SSS_SANITIZE, undefined behaviour anywhere on the way fails the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "package/package_reader.h"
#include "package/package_writer.h"
#include "settings/show_settings.h"
#include "portable_show.h"

namespace {

namespace ho = header_offset;
namespace io = item_offset;

// Turns a brace list of bytes into a vector, so it can be passed to StoreMember.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return b; }

// A small picture member: its first two bytes give 8 x 6 pixels.
std::vector<uint8_t> Picture(uint8_t shade) { return {8, 6, shade, 0x40, 0x80, 0xFF}; }

// Two picture items with captions, masks and sounds, a logo and a background picture.
std::vector<uint8_t> ShowFile() {
  // The header sets a logo at position 4, a background picture in mode 1, gradient style 3 and
  // repainting, each with its own member where one is needed.
  PackageContent c;
  c.header.Seconds = 3;
  c.header.EffectSpeed = 10;
  c.header.GradientStyle = 3;
  c.header.LogoPosition = 4;
  c.header.LogoTransparentColor = 0x00FFFFFF;
  c.header.BackgroundPictureMode = 1;
  c.header.RepaintBackground = true;
  c.header.BackgroundExt = c.header.LogoExt = ".bmp";
  c.strings[psTitle] = "Extremes";
  c.strings[psEffect] = "\x05\x4A\x73";
  c.strings[psInterfaceTexts] = "Screen Saver\r\nGeneral=Allgemein\r\n";
  c.logo = CompressMember(Picture(0x11));
  c.background = CompressMember(Picture(0x22));
  // Item 0 is compressed and carries -1 for Stretch and EffectSpeed; item 1 is stored as is, with
  // Stretch 3 and speed 1.
  for (int i = 0; i < 2; ++i) {
    TItemRecord item;
    item.Ext = ".png";
    item.Caption = "Caption";
    item.CaptionSize = 12;
    item.CaptionTransparent = 0;
    item.Stretch = i == 0 ? -1 : 3;
    // Both indexes point to the only mask and sound added below, so damaging those tables touches
    // items that are shown.
    item.MaskIndex = 0;
    item.SoundIndex = 0;
    item.ImageEffects = 7;
    item.Effects = "\x01\x60";
    item.EffectSpeed = i == 0 ? -1 : 1;
    c.items.push_back({item, i == 0 ? CompressMember(Picture(0x33)) : StoreMember(Picture(0x44))});
  }
  TMaskRecord mask;
  c.masks.push_back({mask, CompressMember(Picture(0x80))});
  TSoundRecord sound;
  sound.Ext = ".wav";
  c.sounds.push_back({sound, StoreMember(Bytes({'R', 'I', 'F', 'F'}))});
  TMelodyRecord melody;
  melody.Ext = ".mid";
  c.melodies.push_back({melody, StoreMember(Bytes({'M', 'T', 'h', 'd'}))});
  // The package is appended after an MZ start, so its trailer ends the file; the header test finds
  // header fields by counting back kTrailerSize bytes from the end.
  std::vector<uint8_t> file = {'M', 'Z'};
  const std::vector<uint8_t> package = WritePackage(c);
  file.insert(file.end(), package.begin(), package.end());
  return file;
}

// Stores v as four little-endian bytes at byte offset at; going through uint32_t keeps the shifts
// well defined for negative values. Example: -1 gives FF FF FF FF and INT32_MIN gives 00 00 00 80.
void Put(std::vector<uint8_t>& file, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// name labels the trace and is matched against kNeverDamaging; offset counts from the start of the
// header trailer or of a record.
struct Field {
  const char* name;
  int offset;
};

// Each of these header numbers is overwritten in turn with every value of kExtremes.
const Field kHeaderFields[] = {
    {"PackageSize", ho::PackageSize}, {"ItemCount", ho::ItemCount}, {"MelodyCount", ho::MelodyCount},
    {"MaskCount", ho::MaskCount}, {"Seconds", ho::Seconds}, {"DisplayOrder", ho::DisplayOrder},
    {"ItemTableSize", ho::ItemTableSize}, {"BackgroundPackedSize", ho::BackgroundPackedSize},
    {"BackgroundSize", ho::BackgroundSize}, {"MaskTableSize", ho::MaskTableSize}, {"PreviewSize", ho::PreviewSize},
    {"MelodyTableSize", ho::MelodyTableSize}, {"BannerSize", ho::BannerSize},
    {"FlashPlayerSize", ho::FlashPlayerSize}, {"ExitBannerPackedSize", ho::ExitBannerPackedSize},
    {"ExitBannerSize", ho::ExitBannerSize}, {"LogoSize", ho::LogoSize}, {"LogoPackedSize", ho::LogoPackedSize},
    {"SoundTableSize", ho::SoundTableSize}, {"SoundCount", ho::SoundCount}, {"BackColor", ho::BackColor},
    {"BackColor2", ho::BackColor2}, {"GradientStyle", ho::GradientStyle},
    {"BackgroundPictureMode", ho::BackgroundPictureMode}, {"Stretch", ho::Stretch},
    {"EffectSpeed", ho::EffectSpeed}, {"LogoPosition", ho::LogoPosition}, {"LogoX", ho::LogoX},
    {"LogoY", ho::LogoY}, {"LogoTransparentColor", ho::LogoTransparentColor},
};

const Field kItemFields[] = {
    {"DataOffset", io::DataOffset}, {"DataSize", io::DataSize}, {"PackedSize", io::PackedSize},
    {"CaptionPosition", io::CaptionPosition}, {"CaptionColor", io::CaptionColor}, {"CaptionX", io::CaptionX},
    {"CaptionY", io::CaptionY}, {"CaptionBackColor", io::CaptionBackColor}, {"CaptionStyle", io::CaptionStyle},
    {"CaptionSize", io::CaptionSize}, {"CaptionTransparent", io::CaptionTransparent},
    {"CaptionMultiLine", io::CaptionMultiLine}, {"CaptionShadow", io::CaptionShadow}, {"Duration", io::Duration},
    {"Stretch", io::Stretch}, {"MaskIndex", io::MaskIndex}, {"SoundIndex", io::SoundIndex},
    {"ImageEffects", io::ImageEffects}, {"EffectSpeed", io::EffectSpeed},
};

// Numbers that say how the show looks, never where its bytes are: the show must run with any.
const std::vector<std::string> kNeverDamaging = {
    "Seconds", "DisplayOrder", "BackColor", "BackColor2", "GradientStyle", "BackgroundPictureMode", "Stretch",
    "EffectSpeed", "LogoPosition", "LogoX", "LogoY", "LogoTransparentColor", "CaptionPosition", "CaptionColor",
    "CaptionX", "CaptionY", "CaptionBackColor", "CaptionStyle", "CaptionSize", "CaptionTransparent",
    "CaptionMultiLine", "CaptionShadow", "Duration", "ImageEffects", "MaskIndex", "SoundIndex"};

// The four values written into each field: both ends of the int32_t range, -1 and 0.
constexpr int32_t kExtremes[] = {INT32_MIN, -1, 0, INT32_MAX};

// Each damaged file runs three times: with default options, on a 1 x 1 frame in presentation mode,
// and on an 800 x 3 frame for 3 ticks. A failed read must give exactly one failure message and a
// successful one none. Fields in kNeverDamaging must also read and show at least one item, while
// others may fail, but only with that single message.
void ExpectMessageOrRunningShow(const std::vector<uint8_t>& file, const std::string& field, int32_t value) {
  for (const portable_show::Options& options :
       {portable_show::Options{}, portable_show::Options{.frameWidth = 1, .frameHeight = 1, .presentationMode = true},
        portable_show::Options{.frameWidth = 800, .frameHeight = 3, .ticks = 3}}) {
    SCOPED_TRACE(field + " = " + std::to_string(value) + " on " + std::to_string(options.frameWidth) + " x " +
                 std::to_string(options.frameHeight));
    const portable_show::Outcome outcome = portable_show::Run(file, options);
    EXPECT_EQ(outcome.failureMessages, outcome.read ? 0 : 1);
    // Matching is by name, so Stretch and EffectSpeed count as never damaging in both the header
    // and the item record.
    const bool mustRun = std::find(kNeverDamaging.begin(), kNeverDamaging.end(), field) != kNeverDamaging.end();
    if (mustRun) {
      EXPECT_TRUE(outcome.read);
      EXPECT_GE(outcome.itemsShown, 1);
    }
  }
}

}  // namespace

// The untouched file is the reference: it reads without a message, shows at least 8 items and
// makes exactly 2 transitions.
TEST(ExtremeValues, TheUntouchedShowRunsWithTransitions) {
  const portable_show::Outcome outcome = portable_show::Run(ShowFile(), {});
  EXPECT_TRUE(outcome.read);
  EXPECT_EQ(outcome.failureMessages, 0);
  EXPECT_GE(outcome.itemsShown, 8);
  EXPECT_EQ(outcome.transitions, 2);
}

TEST(ExtremeValues, HeaderNumbersEndInTheMessageOrARunningShow) {
  const std::vector<uint8_t> good = ShowFile();
  for (const Field& f : kHeaderFields)
    for (int32_t value : kExtremes) {
      // A fresh copy per value, so each run damages one field only.
      std::vector<uint8_t> file = good;
      Put(file, file.size() - kTrailerSize + f.offset, value);
      ExpectMessageOrRunningShow(file, f.name, value);
    }
}

TEST(ExtremeValues, RecordNumbersEndInTheMessageOrARunningShow) {
  const std::vector<uint8_t> good = ShowFile();
  // The intact package is read once to learn where each table lies; the damaged copies are then
  // edited at those offsets.
  MemoryByteSource source(good);
  const std::optional<Package> p = ReadPackage(source);
  ASSERT_TRUE(p);
  struct Table {
    Section section;
    int64_t recordSize;
    std::vector<Field> fields;
  };
  // Mask, sound and melody records share these three leading fields, at byte offsets 0, 4 and 8.
  const std::vector<Field> member = {{"DataOffset", 0}, {"DataSize", 4}, {"PackedSize", 8}};
  const Table tables[] = {{Section::ItemTable, kItemRecordSize, {std::begin(kItemFields), std::end(kItemFields)}},
                          {Section::MaskTable, kMaskRecordSize, member},
                          {Section::SoundTable, kSoundRecordSize, member},
                          {Section::MelodyTable, kMelodyRecordSize, member}};
  for (const Table& t : tables)
    for (const Field& f : t.fields)
      for (int32_t value : kExtremes) {
        std::vector<uint8_t> file = good;
        // The last record of the table: item 1 is shown after the start.
        const int64_t records = p->layout.length(t.section) / t.recordSize;
        // With two items, records is 2 and the offset is start + 1 * kItemRecordSize + the field
        // offset; for the single-record tables it is the table start plus the field offset.
        Put(file, static_cast<size_t>(p->layout.start(t.section) + (records - 1) * t.recordSize + f.offset), value);
        ExpectMessageOrRunningShow(file, f.name, value);
      }
}

// Every setting, loaded through StoreFromBytes and set to the same extreme value, must still leave
// a package that reads and shows at least one item.
TEST(ExtremeValues, StoredNumbersOfAnyValueLeaveTheShowRunning) {
  const std::vector<uint8_t> good = ShowFile();
  for (int32_t value : kExtremes) {
    std::vector<uint8_t> bytes;
    for (const SettingDescriptor& d : settingDescriptors()) {
      const bool text = d.name == "Effect";
      // Six bytes per descriptor, in descriptor order: a kind byte (2 for Effect, 1 otherwise),
      // four value bytes, and a last byte of 1 for Effect and 0 otherwise; dword values go in
      // little-endian.
      bytes.push_back(text ? 2 : 1);
      for (int b = 0; b < 4; ++b) bytes.push_back(text ? 0x05 : static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b)));
      bytes.push_back(text ? 1 : 0);
    }
    const MemorySettingsStore store = portable_show::StoreFromBytes(bytes);
    // One value per descriptor shows that no setting was lost while the bytes were parsed.
    ASSERT_EQ(store.values().size(), settingDescriptors().size());
    portable_show::Options options;
    options.store = &store;
    SCOPED_TRACE(value);
    const portable_show::Outcome outcome = portable_show::Run(good, options);
    EXPECT_TRUE(outcome.read);
    EXPECT_GE(outcome.itemsShown, 1);
  }
}
