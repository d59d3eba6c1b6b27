/*
 * Checks the binary layout of the package header and of the item, mask, sound and melody records.
 * Each field, set alone, must encode into exactly its own bytes and decode back to the same
 * record. CheckFieldPlacement runs that check from a table of FieldCase entries, each giving an
 * offset, a width and a setter. Further tests pin down how length-prefixed strings and fixed-width
 * extensions are read, which oversized values the encoders refuse with PackageWriteError, and how
 * ByteCursor fails rather than read past its region.
 */
#include "package/record_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets one field to a value whose every byte is non-zero.
template <class R>
struct FieldCase {
  // First byte of the field in the encoded record; the header table gives offsets in hex and the
  // record tables in decimal.
  int offset;
  // Bytes the field occupies, including any length byte, so a 252-byte text field carries at most
  // 251 characters.
  int width;
  // Writes a value whose encoded bytes are all non-zero, so a zero byte inside the field's range
  // shows that the field was shortened or misplaced.
  std::function<void(R&)> set;
};

// Every field of the record, set alone, must fill exactly its bytes and read back unchanged.
template <class R, size_t Size, class Encode, class Decode>
void CheckFieldPlacement(const std::vector<FieldCase<R>>& cases, Encode encode, Decode decode) {
  for (const auto& c : cases) {
    // Names the failing case by its offset, since one loop covers every field of the record.
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    R r{};
    // Start from all zeros so that only the field under test is non-zero.
    std::array<uint8_t, Size> zeros{};
    ByteCursor zc(zeros.data(), zeros.size());
    // Decoding an all-zero buffer gives the record whose every field encodes as zero, so the
    // starting point does not depend on the record type's own defaults.
    r = decode(zc);
    c.set(r);
    const std::array<uint8_t, Size> bytes = encode(r);
    for (int i = 0; i < static_cast<int>(Size); ++i) {
      // Every byte is checked, gaps included: with ItemCount at 0x08 and width 4, bytes 8 to 11
      // must be non-zero and all others zero, such as the unused 0x04 to 0x07. Because each byte
      // of the test constants is non-zero, this holds in either byte order.
      const bool inside = i >= c.offset && i < c.offset + c.width;
      EXPECT_EQ(bytes[i] != 0, inside) << "byte " << i;
    }
    ByteCursor cursor(bytes.data(), bytes.size());
    // Round trip: decoding the encoded bytes must rebuild exactly the record that was encoded.
    EXPECT_EQ(decode(cursor), r);
    EXPECT_TRUE(cursor.ok());
    // The cursor must end without failure exactly at the record's end, so the decoder reads
    // neither fewer nor more than Size bytes.
    EXPECT_EQ(cursor.position(), Size);
  }
}

// Each of the four bytes of both constants is non-zero, so every byte of a four-byte field shows
// up as non-zero.
constexpr int32_t kI = 0x11223344;
constexpr uint32_t kU = 0x55667788;

TEST(RecordCodec, EveryHeaderFieldSitsAtItsOffset) {
  using H = TPackageHeader;
  // Each helper turns an offset and a member pointer into a case; the setter captures the member
  // pointer, so one lambda shape serves every field of that type.
  auto i32 = [](int off, int32_t H::*m) { return FieldCase<H>{off, 4, [m](H& h) { h.*m = kI; }}; };
  auto u32 = [](int off, uint32_t H::*m) { return FieldCase<H>{off, 4, [m](H& h) { h.*m = kU; }}; };
  auto flag = [](int off, bool H::*m) { return FieldCase<H>{off, 1, [m](H& h) { h.*m = true; }}; };
  // Five characters with no terminator fill the five-byte extension field completely.
  auto ext = [](int off, std::string H::*m) { return FieldCase<H>{off, 5, [m](H& h) { h.*m = ".MPEG"; }}; };
  const std::vector<FieldCase<H>> cases = {
      i32(0x00, &H::PackageSize), i32(0x08, &H::ItemCount), i32(0x0C, &H::MelodyCount),
      i32(0x10, &H::MaskCount), i32(0x14, &H::Seconds), i32(0x18, &H::DisplayOrder),
      i32(0x1C, &H::ItemTableSize), i32(0x20, &H::BackgroundPackedSize), i32(0x24, &H::BackgroundSize),
      i32(0x28, &H::MaskTableSize), i32(0x2C, &H::PreviewSize), i32(0x30, &H::MelodyTableSize),
      i32(0x38, &H::BannerSize), i32(0x3C, &H::FlashPlayerSize), i32(0x40, &H::ExitBannerPackedSize),
      i32(0x44, &H::ExitBannerSize), i32(0x48, &H::LogoSize), i32(0x4C, &H::LogoPackedSize),
      i32(0x50, &H::SoundTableSize), i32(0x54, &H::SoundCount), u32(0x58, &H::BackColor),
      u32(0x5C, &H::BackColor2), i32(0x60, &H::GradientStyle), i32(0x64, &H::BackgroundPictureMode),
      flag(0x68, &H::DesktopBackground), flag(0x69, &H::RandomColors), flag(0x6A, &H::RandomGradient),
      flag(0x6B, &H::RepaintBackground), i32(0x6C, &H::Stretch), flag(0x70, &H::Loop), flag(0x71, &H::Mute),
      flag(0x72, &H::ShuffleMelody), flag(0x73, &H::DesktopStart), flag(0x74, &H::IntroItem),
      flag(0x75, &H::MuteVideo), flag(0x76, &H::AllowCustomPlaylist), flag(0x77, &H::PlayOneRandom),
      flag(0x78, &H::ExitMouseMove), flag(0x79, &H::ExitMouseButton), flag(0x7A, &H::ExitKeyboard),
      flag(0x7B, &H::ExitESC), flag(0x7C, &H::DisableTwoMonitors), flag(0x7D, &H::WallpaperKey),
      flag(0x7E, &H::HideGeneralTab), flag(0x7F, &H::HidePositionTab), flag(0x80, &H::HideEffectsTab),
      flag(0x81, &H::HideSoundTab), flag(0x82, &H::HideBehaviorTab), i32(0x84, &H::EffectSpeed),
      ext(0x88, &H::BackgroundExt), ext(0x8D, &H::ExitBannerExt), ext(0x92, &H::LogoExt),
      i32(0xC8, &H::LogoPosition), i32(0xCC, &H::LogoX), i32(0xD0, &H::LogoY),
      u32(0xD4, &H::LogoTransparentColor), flag(0xD8, &H::AllowPresentation),
  };
  // Bytes absent from the table, such as 0x04, 0x34, 0x83 and the run from 0x97 to 0xC7, must
  // therefore stay zero in every case.
  CheckFieldPlacement<H, kHeaderSize>(cases, EncodeHeader, DecodeHeader);
}

TEST(RecordCodec, EveryItemFieldSitsAtItsOffset) {
  using I = TItemRecord;
  auto i32 = [](int off, int32_t I::*m) { return FieldCase<I>{off, 4, [m](I& r) { r.*m = kI; }}; };
  auto u32 = [](int off, uint32_t I::*m) { return FieldCase<I>{off, 4, [m](I& r) { r.*m = kU; }}; };
  auto text = [](int off, int width, std::string I::*m) {
    // Fills all but the length byte: 251 characters for a 252-byte field, the longest text that
    // still encodes.
    return FieldCase<I>{off, width, [m, width](I& r) { r.*m = std::string(width - 1, 'x'); }};
  };
  const std::vector<FieldCase<I>> cases = {
      i32(0, &I::DataOffset), i32(4, &I::DataSize), i32(8, &I::PackedSize),
      FieldCase<I>{12, 5, [](I& r) { r.Ext = ".MPEG"; }},
      i32(20, &I::CaptionPosition), u32(24, &I::CaptionColor), i32(28, &I::CaptionX), i32(32, &I::CaptionY),
      u32(36, &I::CaptionBackColor), text(40, 252, &I::CaptionFont), i32(292, &I::CaptionStyle),
      i32(296, &I::CaptionSize), text(300, 252, &I::Caption), i32(552, &I::CaptionTransparent),
      i32(556, &I::CaptionMultiLine), i32(560, &I::CaptionShadow), i32(564, &I::Duration),
      i32(568, &I::Stretch), i32(572, &I::MaskIndex), i32(576, &I::SoundIndex), i32(580, &I::ImageEffects),
      text(584, 252, &I::Effects), i32(836, &I::EffectSpeed),
  };
  CheckFieldPlacement<I, kItemRecordSize>(cases, EncodeItemRecord, DecodeItemRecord);
}

TEST(RecordCodec, MaskSoundAndMelodyFieldsSitAtTheirOffsets) {
  using M = TMaskRecord;
  // Kind is a single byte at offset 12; 2 serves only as a non-zero value for it.
  CheckFieldPlacement<M, kMaskRecordSize>(
      {{0, 4, [](M& r) { r.DataOffset = kI; }}, {4, 4, [](M& r) { r.DataSize = kI; }},
       {8, 4, [](M& r) { r.PackedSize = kI; }}, {12, 1, [](M& r) { r.Kind = 2; }}},
      EncodeMaskRecord, DecodeMaskRecord);
  using S = TSoundRecord;
  // Seven characters must make all eight bytes of the sound extension non-zero, while the refusal
  // test shows that eight characters do not fit.
  CheckFieldPlacement<S, kSoundRecordSize>(
      {{0, 4, [](S& r) { r.DataOffset = kI; }}, {4, 4, [](S& r) { r.DataSize = kI; }},
       {8, 4, [](S& r) { r.PackedSize = kI; }}, {12, 8, [](S& r) { r.Ext = ".abcdef"; }}},
      EncodeSoundRecord, DecodeSoundRecord);
  using L = TMelodyRecord;
  CheckFieldPlacement<L, kMelodyRecordSize>(
      {{0, 4, [](L& r) { r.DataOffset = kI; }}, {4, 4, [](L& r) { r.DataSize = kI; }},
       {8, 4, [](L& r) { r.PackedSize = kI; }}, {12, 5, [](L& r) { r.Ext = ".MPEG"; }}},
      EncodeMelodyRecord, DecodeMelodyRecord);
}

TEST(RecordCodec, ShortStringsAndExtensionsReadAsTheFormatSays) {
  // Starts from zeros so that each field written below is read on its own.
  std::array<uint8_t, kItemRecordSize> bytes{};
  // Length byte 0 with text behind it: empty.
  bytes[item_offset::Caption] = 0;
  // The 'Z' behind a zero length byte checks that the length byte, not the bytes present, decides
  // the text.
  bytes[item_offset::Caption + 1] = 'Z';
  // Length byte 3: only three characters, the rest ignored.
  const std::string font = "\x03" "ArialBlack";
  std::copy(font.begin(), font.end(), bytes.begin() + item_offset::CaptionFont);
  // A length byte larger than the field is cut to the field.
  bytes[item_offset::Effects] = 255;
  // Five characters fill the extension with no NUL; the next byte (padding) is not part of it.
  const std::string ext = ".MPEGX";
  // The trailing X lands on byte 17, the padding right after the five-byte extension.
  std::copy(ext.begin(), ext.end(), bytes.begin() + item_offset::Ext);
  ByteCursor cursor(bytes.data(), bytes.size());
  const TItemRecord r = DecodeItemRecord(cursor);
  EXPECT_EQ(r.Caption, "");
  EXPECT_EQ(r.CaptionFont, "Ari");
  EXPECT_EQ(r.Effects.size(), 251u);
  EXPECT_EQ(r.Ext, ".MPEG");

  // An extension ends at its first NUL.
  std::array<uint8_t, kMelodyRecordSize> melody{};
  // The explicit length keeps the embedded NUL and the x after it, which a plain literal would cut
  // off.
  const std::string mid = std::string(".mid\0x", 6);
  std::copy(mid.begin(), mid.end(), melody.begin() + melody_offset::Ext);
  ByteCursor mc(melody.data(), melody.size());
  EXPECT_EQ(DecodeMelodyRecord(mc).Ext, ".mid");
}

TEST(RecordCodec, ValuesThatDoNotFitTheirFieldAreRefused) {
  TItemRecord longCaption;
  // 252 characters plus the length byte need 253 bytes, one more than the field holds.
  longCaption.Caption = std::string(252, 'c');
  EXPECT_THROW(EncodeItemRecord(longCaption), PackageWriteError);
  TItemRecord longExt;
  // Six characters for a five-byte extension.
  longExt.Ext = ".JPEG2";
  EXPECT_THROW(EncodeItemRecord(longExt), PackageWriteError);
  TSoundRecord longSoundExt;
  // Eight characters where the sound extension holds at most seven.
  longSoundExt.Ext = ".abcdefg";
  EXPECT_THROW(EncodeSoundRecord(longSoundExt), PackageWriteError);
  TPackageHeader nulExt;
  // Built with an explicit length so the string keeps its NUL; the encoder must refuse it even
  // though four characters would fit.
  nulExt.LogoExt = std::string(".a\0b", 4);
  EXPECT_THROW(EncodeHeader(nulExt), PackageWriteError);
}

TEST(ByteCursor, FailsInsteadOfReadingPastItsRegion) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  ByteCursor c(bytes, 3);  // the region ends before the buffer does
  // Reads are little-endian: bytes 1 then 2 give 0x0201.
  EXPECT_EQ(c.u16(), 0x0201);
  EXPECT_TRUE(c.ok());
  // Only one byte is left in the region, so the four-byte read fails, returns 0 and marks the
  // cursor failed.
  EXPECT_EQ(c.u32(), 0u);
  EXPECT_FALSE(c.ok());
  // Even a one-byte read returns 0 once the cursor has failed.
  EXPECT_EQ(c.u8(), 0);  // stays failed

  ByteCursor s(bytes, 3);
  // Seeking to 4, past the three-byte region, fails the cursor even though the underlying buffer
  // holds five bytes.
  s.seek(4);
  EXPECT_FALSE(s.ok());
}

}  // namespace
