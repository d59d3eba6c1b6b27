/*
 * Tests for ReadPackage. Packages built by the writer from the fixture content are placed behind a
 * fake template, read back and compared field by field, and every member span is checked by
 * copying its bytes. The DamagedPackage tests truncate the file, cut it from the front, or
 * overwrite one header field, and require that reading fails.
 */
#include "package/package_reader.h"

#include <gtest/gtest.h>

#include "package/member_extraction.h"
#include "package_fixture.h"

namespace {

// Collects a member's bytes in memory.
struct MemorySink final : ByteSink {
  bool opened = false;
  std::vector<uint8_t> bytes;
  // Records that open() was called and always succeeds.
  bool open() override { return opened = true; }
  bool write(const uint8_t* d, size_t n) override {
    bytes.insert(bytes.end(), d, d + n);
    return true;
  }
};

std::vector<uint8_t> Member(const std::vector<uint8_t>& file, const MemberSpan& span) {
  MemoryByteSource source(file);
  MemorySink sink;
  // EXPECT_ rather than ASSERT_, so a failed copy marks the test and the bytes collected so far
  // are still returned for comparison.
  EXPECT_TRUE(CopyMember(source, span, sink));
  return sink.bytes;
}

std::optional<Package> Read(const std::vector<uint8_t>& file) {
  MemoryByteSource source(file);
  return ReadPackage(source);
}

TEST(PackageReader, ReadsBackWhatTheWriterWrote) {
  const PackageContent content = FullContent();
  const std::vector<uint8_t> file = WithTemplate(WritePackage(content));
  auto p = Read(file);
  ASSERT_TRUE(p);
  // WithTemplate puts 1234 template bytes before the package by default, so the package starts
  // there.
  EXPECT_EQ(p->layout.packageStart, 1234);
  EXPECT_EQ(p->strings, content.strings);
  EXPECT_EQ(p->header.Seconds, 7);
  EXPECT_EQ(p->header.BackColor, 0x00112233u);
  EXPECT_EQ(p->header.LogoExt, ".gif");
  EXPECT_EQ(p->header.ItemCount, 2);
  // Two melody records at 840 bytes each; the table length comes from the records, not from a
  // count.
  EXPECT_EQ(p->header.MelodyTableSize, 2 * 840);
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[0].Caption, "First");
  EXPECT_EQ(p->items[1].Ext, ".MPEG");
  EXPECT_EQ(p->items[1].Duration, 12);
  EXPECT_EQ(p->masks.at(0).Kind, 1);
  EXPECT_EQ(p->sounds.at(0).Ext, ".wav");
  ASSERT_EQ(p->melodies.size(), 2u);

  // Every member comes back byte for byte from where the records and sections point.
  EXPECT_EQ(Member(file, ItemMember(p->layout, p->items[0])), Pattern(5000, 10));
  EXPECT_EQ(Member(file, ItemMember(p->layout, p->items[1])), Pattern(3000, 11));
  EXPECT_EQ(Member(file, MaskMember(p->layout, p->masks[0])), Pattern(400, 12));
  EXPECT_EQ(Member(file, SoundMember(p->layout, p->sounds[0])), Pattern(300, 13));
  EXPECT_EQ(Member(file, MelodyMember(p->layout, p->melodies[0])), Pattern(900, 14));
  EXPECT_EQ(Member(file, MelodyMember(p->layout, p->melodies[1])), Pattern(1000, 15));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::FlashPlayer)), Pattern(33, 1));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::Preview)), Pattern(44, 2));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::Banner)), Pattern(55, 3));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::ExitBanner)), Pattern(600, 4));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::Logo)), Pattern(700, 5));
  EXPECT_EQ(Member(file, SectionMember(p->layout, p->header, Section::Background)), Pattern(800, 6));
}

TEST(PackageReader, EmptyPackageHoldsHeaderTrailerAndStrings) {
  PackageContent c;
  const std::vector<uint8_t> package = WritePackage(c);
  // An empty package is the 230-byte block that HeaderFieldAt measures from the file's end, plus
  // 18 empty strings of 2 length bytes each.
  EXPECT_EQ(package.size(), 230u + 18 * 2);
  auto p = Read(WithTemplate(package, 0));  // a package alone is a file too
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->items.empty());
  EXPECT_TRUE(p->melodies.empty());
  EXPECT_EQ(p->strings, PackageStrings{});
}

TEST(PackageReader, TableLengthsNotCountsLocateTheStrings) {
  // A melody table longer than its records moves the string list behind it.
  PackageContent c = FullContent();
  // Slack adds unused bytes after a table's records, so the reader has to skip tables by their
  // declared length.
  c.melodyTableSlack = 100;
  c.itemTableSlack = 3;
  const std::vector<uint8_t> file = WithTemplate(WritePackage(c));
  auto p = Read(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->header.MelodyTableSize, 2 * 840 + 100);
  EXPECT_EQ(p->strings, c.strings);
  // The mask table follows the item table at its two 840-byte records plus 3 slack bytes.
  EXPECT_EQ(p->layout.start(Section::MaskTable), p->layout.start(Section::ItemTable) + 2 * 840 + 3);
  EXPECT_EQ(Member(file, MelodyMember(p->layout, p->melodies[1])), Pattern(1000, 15));
}

TEST(PackageReader, MelodyOffsetsCountFromTheirTableItemOffsetsFromThePackage) {
  auto p = Read(WithTemplate(WritePackage(FullContent())));
  ASSERT_TRUE(p);
  TItemRecord item;
  item.DataSize = 10;
  TMelodyRecord melody;
  melody.DataSize = 10;
  EXPECT_EQ(ItemMember(p->layout, item).offset, p->layout.packageStart);
  EXPECT_EQ(MelodyMember(p->layout, melody).offset, p->layout.start(Section::MelodyTable));
  EXPECT_NE(p->layout.start(Section::MelodyTable), p->layout.packageStart);
}

TEST(PackageReader, PackedSizeAloneDecidesCompression) {
  PackageLayout layout;
  layout.packageStart = 100;
  TItemRecord r;
  r.DataOffset = 5;
  r.DataSize = 50;
  // A packed size of zero or less means a stored member: packed length = DataSize = 50, at 100 +
  // 5.
  for (int32_t packed : {0, -1, -100}) {
    r.PackedSize = packed;
    EXPECT_EQ(ItemMember(layout, r), (MemberSpan{105, 50, 50, false}));
  }
  r.PackedSize = 20;
  // A positive packed size selects inflation, reading 20 bytes to produce 50.
  EXPECT_EQ(ItemMember(layout, r), (MemberSpan{105, 20, 50, true}));
}

// Every damaged file must end in the one failure, without a crash or a huge allocation.
class DamagedPackage : public ::testing::Test {
 protected:
  // Each test starts from its own copy of the intact file.
  std::vector<uint8_t> good = WithTemplate(WritePackage(FullContent()));
  void ExpectFailure(const std::vector<uint8_t>& file, const std::string& what) {
    EXPECT_FALSE(Read(file)) << what;
  }
  void ExpectHeaderFieldFails(int fieldOffset, int32_t value) {
    std::vector<uint8_t> file = good;
    // The field offset is relative to the 230-byte block at the end of the file.
    PutI32(file, HeaderFieldAt(file, fieldOffset), value);
    ExpectFailure(file, "field 0x" + std::to_string(fieldOffset) + " = " + std::to_string(value));
  }
};

TEST_F(DamagedPackage, TruncatedAnywhere) {
  ASSERT_TRUE(Read(good));
  // Every prefix of the first 300 bytes is tried, then every 97th; each must fail, including the
  // empty file.
  for (size_t cut = 0; cut < good.size(); cut += (cut < 300 ? 1 : 97)) {
    std::vector<uint8_t> file(good.begin(), good.begin() + cut);
    ExpectFailure(file, "truncated to " + std::to_string(cut));
  }
  // Cut from the front: the trailer is intact but the package start moves before the file.
  for (size_t cut : {1234u + 1u, 1234u + 500u, static_cast<unsigned>(good.size() - 230)})
    ExpectFailure(std::vector<uint8_t>(good.begin() + cut, good.end()), "front cut " + std::to_string(cut));
}

TEST_F(DamagedPackage, MagicMustMatchExactly) {
  // Wrong case, one changed character and all zero bytes, each written over the last 10 bytes of
  // the file.
  for (std::string magic : std::vector<std::string>{"dozevavuvo", "DOZEVAVUVO", "DOZEvavuvO", "DOZEvavuv ", std::string(10, '\0')}) {
    std::vector<uint8_t> file = good;
    std::copy(magic.begin(), magic.end(), file.end() - 10);
    ExpectFailure(file, magic);
  }
}

TEST_F(DamagedPackage, NegativeOrOversizedLengths) {
  namespace ho = header_offset;
  for (int field : {ho::FlashPlayerSize, ho::PreviewSize, ho::BannerSize, ho::ExitBannerPackedSize,
                    ho::LogoPackedSize, ho::ItemTableSize, ho::MaskTableSize, ho::SoundTableSize,
                    ho::BackgroundPackedSize, ho::MelodyTableSize}) {
    ExpectHeaderFieldFails(field, -1);
    ExpectHeaderFieldFails(field, INT32_MIN);
    ExpectHeaderFieldFails(field, INT32_MAX);
    // A length equal to the whole file can never fit behind the template.
    ExpectHeaderFieldFails(field, static_cast<int32_t>(good.size()));
  }
  // 229 is one byte less than the header and trailer block.
  for (int32_t size : {-1, 0, 229, static_cast<int32_t>(good.size() + 1), INT32_MAX})
    ExpectHeaderFieldFails(ho::PackageSize, size);
}

TEST_F(DamagedPackage, CountsImpossibleForTheTableLengths) {
  namespace ho = header_offset;
  for (int field : {ho::ItemCount, ho::MaskCount, ho::SoundCount, ho::MelodyCount}) {
    ExpectHeaderFieldFails(field, -1);
    // 3 exceeds the records each of these tables holds in FullContent: 2 items, 1 mask, 1 sound
    // and 2 melodies.
    ExpectHeaderFieldFails(field, 3);  // one more record than the table holds
    ExpectHeaderFieldFails(field, INT32_MAX);
  }
}

TEST_F(DamagedPackage, StringListRunningIntoTheTrailer) {
  auto p = Read(good);
  ASSERT_TRUE(p);
  std::vector<uint8_t> file = good;
  // The last string claims more bytes than are left before the trailer.
  size_t at = static_cast<size_t>(p->layout.stringListStart);
  // Each string is a 2-byte little-endian length followed by its bytes; skipping 17 of them lands
  // on the length of the 18th and last.
  for (int i = 0; i < 17; ++i) at += 2 + (file[at] | file[at + 1] << 8);
  // 0xFFFF declares 65535 bytes, more than are left before the trailer.
  file[at] = 0xFF;
  file[at + 1] = 0xFF;
  ExpectFailure(file, "string length");
}

}  // namespace
