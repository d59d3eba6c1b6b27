/*
 * Describes the header and the item, mask, sound and melody records as tables of field offsets and
 * member pointers, and drives one generic decoder and one generic encoder from them. Decode seeks
 * the cursor to each field in turn, fills a value-initialised record and leaves the cursor at the
 * record's end. Encode writes the same fields into a zero-filled array of the record's size, with
 * 32-bit values little-endian. The public Decode and Encode functions only pick the layout, so a
 * new field needs one table entry, used by both directions.
 */
#include "package/record_codec.h"

#include <algorithm>
#include <span>
#include <type_traits>

namespace {

// Where each field of a record sits and which member holds it, one table per kind of field.
// Encoding and decoding both walk these tables, so each layout is written down once.
template <class R, class T>
struct Field {
  // Byte offset of the field from the start of the record.
  int offset;
  // Pointer to the member of R that receives or supplies the value.
  T R::*member;
};
template <class R>
struct TextField {
  int offset;
  // Bytes the field takes; a short string holds at most width - 1 characters after its length
  // byte, an extension up to width characters.
  int width;
  bool shortString;  // length byte first; otherwise NUL-terminated extension
  // The string member written or read as this text.
  std::string R::*member;
};
template <class R>
struct Layout {
  // Used as the prefix of PackageWriteError messages.
  const char* name;
  // Bytes of the whole record; the decoder checks for and steps over exactly this many.
  size_t size;
  // One span per kind of field; an empty span means the record has no field of that kind.
  std::span<const Field<R, int32_t>> ints;
  std::span<const Field<R, uint32_t>> colors;
  std::span<const Field<R, bool>> flags;
  std::span<const Field<R, uint8_t>> bytes;
  std::span<const TextField<R>> texts;
};

using H = TPackageHeader;
namespace ho = header_offset;
const Field<H, int32_t> kHeaderInts[] = {
    {ho::PackageSize, &H::PackageSize},
    {ho::ItemCount, &H::ItemCount},
    {ho::MelodyCount, &H::MelodyCount},
    {ho::MaskCount, &H::MaskCount},
    {ho::Seconds, &H::Seconds},
    {ho::DisplayOrder, &H::DisplayOrder},
    {ho::ItemTableSize, &H::ItemTableSize},
    {ho::BackgroundPackedSize, &H::BackgroundPackedSize},
    {ho::BackgroundSize, &H::BackgroundSize},
    {ho::MaskTableSize, &H::MaskTableSize},
    {ho::PreviewSize, &H::PreviewSize},
    {ho::MelodyTableSize, &H::MelodyTableSize},
    {ho::BannerSize, &H::BannerSize},
    {ho::FlashPlayerSize, &H::FlashPlayerSize},
    {ho::ExitBannerPackedSize, &H::ExitBannerPackedSize},
    {ho::ExitBannerSize, &H::ExitBannerSize},
    {ho::LogoSize, &H::LogoSize},
    {ho::LogoPackedSize, &H::LogoPackedSize},
    {ho::SoundTableSize, &H::SoundTableSize},
    {ho::SoundCount, &H::SoundCount},
    {ho::GradientStyle, &H::GradientStyle},
    {ho::BackgroundPictureMode, &H::BackgroundPictureMode},
    {ho::Stretch, &H::Stretch},
    {ho::EffectSpeed, &H::EffectSpeed},
    {ho::LogoPosition, &H::LogoPosition},
    {ho::LogoX, &H::LogoX},
    {ho::LogoY, &H::LogoY},
};
const Field<H, uint32_t> kHeaderColors[] = {
    {ho::BackColor, &H::BackColor},
    {ho::BackColor2, &H::BackColor2},
    {ho::LogoTransparentColor, &H::LogoTransparentColor},
};
const Field<H, bool> kHeaderFlags[] = {
    {ho::DesktopBackground, &H::DesktopBackground},
    {ho::RandomColors, &H::RandomColors},
    {ho::RandomGradient, &H::RandomGradient},
    {ho::RepaintBackground, &H::RepaintBackground},
    {ho::Loop, &H::Loop},
    {ho::Mute, &H::Mute},
    {ho::ShuffleMelody, &H::ShuffleMelody},
    {ho::DesktopStart, &H::DesktopStart},
    {ho::IntroItem, &H::IntroItem},
    {ho::MuteVideo, &H::MuteVideo},
    {ho::AllowCustomPlaylist, &H::AllowCustomPlaylist},
    {ho::PlayOneRandom, &H::PlayOneRandom},
    {ho::ExitMouseMove, &H::ExitMouseMove},
    {ho::ExitMouseButton, &H::ExitMouseButton},
    {ho::ExitKeyboard, &H::ExitKeyboard},
    {ho::ExitESC, &H::ExitESC},
    {ho::DisableTwoMonitors, &H::DisableTwoMonitors},
    {ho::WallpaperKey, &H::WallpaperKey},
    {ho::HideGeneralTab, &H::HideGeneralTab},
    {ho::HidePositionTab, &H::HidePositionTab},
    {ho::HideEffectsTab, &H::HideEffectsTab},
    {ho::HideSoundTab, &H::HideSoundTab},
    {ho::HideBehaviorTab, &H::HideBehaviorTab},
    {ho::AllowPresentation, &H::AllowPresentation},
};
const TextField<H> kHeaderTexts[] = {
    {ho::BackgroundExt, kExtensionWidth, false, &H::BackgroundExt},
    {ho::ExitBannerExt, kExtensionWidth, false, &H::ExitBannerExt},
    {ho::LogoExt, kExtensionWidth, false, &H::LogoExt},
};
// The header has no single-byte fields, so its bytes span is empty.
const Layout<H> kHeaderLayout{"header", kHeaderSize, kHeaderInts, kHeaderColors, kHeaderFlags, {}, kHeaderTexts};

using I = TItemRecord;
namespace io = item_offset;
const Field<I, int32_t> kItemInts[] = {
    {io::DataOffset, &I::DataOffset},
    {io::DataSize, &I::DataSize},
    {io::PackedSize, &I::PackedSize},
    {io::CaptionPosition, &I::CaptionPosition},
    {io::CaptionX, &I::CaptionX},
    {io::CaptionY, &I::CaptionY},
    {io::CaptionStyle, &I::CaptionStyle},
    {io::CaptionSize, &I::CaptionSize},
    {io::CaptionTransparent, &I::CaptionTransparent},
    {io::CaptionMultiLine, &I::CaptionMultiLine},
    {io::CaptionShadow, &I::CaptionShadow},
    {io::Duration, &I::Duration},
    {io::Stretch, &I::Stretch},
    {io::MaskIndex, &I::MaskIndex},
    {io::SoundIndex, &I::SoundIndex},
    {io::ImageEffects, &I::ImageEffects},
    {io::EffectSpeed, &I::EffectSpeed},
};
const Field<I, uint32_t> kItemColors[] = {
    {io::CaptionColor, &I::CaptionColor},
    {io::CaptionBackColor, &I::CaptionBackColor},
};
const TextField<I> kItemTexts[] = {
    {io::Ext, kExtensionWidth, false, &I::Ext},
    {io::CaptionFont, kCaptionFontWidth, true, &I::CaptionFont},
    {io::Caption, kCaptionWidth, true, &I::Caption},
    {io::Effects, kEffectsWidth, true, &I::Effects},
};
const Layout<I> kItemLayout{"item record", kItemRecordSize, kItemInts, kItemColors, {}, {}, kItemTexts};

using M = TMaskRecord;
const Field<M, int32_t> kMaskInts[] = {
    {mask_offset::DataOffset, &M::DataOffset},
    {mask_offset::DataSize, &M::DataSize},
    {mask_offset::PackedSize, &M::PackedSize},
};
const Field<M, uint8_t> kMaskBytes[] = {{mask_offset::Kind, &M::Kind}};
// Masks have only the three ints and Kind; their empty texts span is never walked, because of
// kHasTexts.
const Layout<M> kMaskLayout{"mask record", kMaskRecordSize, kMaskInts, {}, {}, kMaskBytes, {}};

using S = TSoundRecord;
const Field<S, int32_t> kSoundInts[] = {
    {sound_offset::DataOffset, &S::DataOffset},
    {sound_offset::DataSize, &S::DataSize},
    {sound_offset::PackedSize, &S::PackedSize},
};
// Sound extensions are stored as short strings with a length byte, while melody extensions below
// use the NUL-terminated form.
const TextField<S> kSoundTexts[] = {{sound_offset::Ext, kSoundExtWidth, true, &S::Ext}};
const Layout<S> kSoundLayout{"sound record", kSoundRecordSize, kSoundInts, {}, {}, {}, kSoundTexts};

using L = TMelodyRecord;
const Field<L, int32_t> kMelodyInts[] = {
    {melody_offset::DataOffset, &L::DataOffset},
    {melody_offset::DataSize, &L::DataSize},
    {melody_offset::PackedSize, &L::PackedSize},
};
const TextField<L> kMelodyTexts[] = {{melody_offset::Ext, kExtensionWidth, false, &L::Ext}};
const Layout<L> kMelodyLayout{"melody record", kMelodyRecordSize, kMelodyInts, {}, {}, {}, kMelodyTexts};

// Masks hold no text. Skipping the text loop for them also spares GCC a false -Warray-bounds
// about a string member that the record does not have.
template <class R>
inline constexpr bool kHasTexts = !std::is_same_v<R, TMaskRecord>;

template <class R>
R Decode(ByteCursor& c, const Layout<R>& layout) {
  R r{};
  const size_t start = c.position();
  // A record that runs past the data leaves every field at its value-initialised default.
  if (!c.fits(layout.size)) {
    c.skip(layout.size);  // fails the cursor
    return r;
  }
  // Each field is read after a seek to its own offset, so table order need not follow byte order
  // and bytes between fields are never read.
  for (const auto& f : layout.ints) c.seek(start + f.offset), r.*f.member = c.i32();
  for (const auto& f : layout.colors) c.seek(start + f.offset), r.*f.member = c.u32();
  for (const auto& f : layout.flags) c.seek(start + f.offset), r.*f.member = c.flag();
  for (const auto& f : layout.bytes) c.seek(start + f.offset), r.*f.member = c.u8();
  if constexpr (kHasTexts<R>) {
    for (const auto& f : layout.texts) {
      c.seek(start + f.offset);
      r.*f.member = f.shortString ? c.shortString(f.width) : c.fixedText(f.width);
    }
  }
  // Moves past trailing bytes that no field covers, so consecutive calls step record by record
  // through a table.
  c.seek(start + layout.size);
  return r;
}

// Writes v little-endian: 0x11223344 at offset 8 gives out[8..11] = 44 33 22 11.
void PutU32(std::span<uint8_t> out, int offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Writes one text field, throwing PackageWriteError with the layout name and the text when it does
// not fit.
template <class R>
void PutText(std::span<uint8_t> out, const TextField<R>& f, const std::string& s, const char* what) {
  const size_t width = static_cast<size_t>(f.width);
  if (f.shortString) {
    // For example, width 32 allows 31 characters: 31 gives a length byte of 31 followed by the
    // text, while 32 throws.
    if (s.size() > width - 1)
      throw PackageWriteError(std::string(what) + ": text longer than " + std::to_string(width - 1) +
                              " characters: \"" + s + "\"");
    out[f.offset] = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), out.begin() + f.offset + 1);
  } else {
    // A NUL would end the extension early when it is read back.
    if (s.size() > width || s.find('\0') != std::string::npos)
      throw PackageWriteError(std::string(what) + ": extension must be at most " + std::to_string(width) +
                              " characters without NUL: \"" + s + "\"");
    // A shorter extension leaves the rest of the field zero from the array's initialisation, so
    // "jpg" in a wider field is followed by NULs.
    std::copy(s.begin(), s.end(), out.begin() + f.offset);
  }
}

// Size is the record's byte count, given as a template argument so that each wrapper returns its
// own array type.
template <size_t Size, class R>
std::array<uint8_t, Size> Encode(const R& r, const Layout<R>& layout) {
  std::array<uint8_t, Size> out{};
  // Signed ints are written as their two's-complement bit pattern, so -1 becomes FF FF FF FF.
  for (const auto& f : layout.ints) PutU32(out, f.offset, static_cast<uint32_t>(r.*f.member));
  for (const auto& f : layout.colors) PutU32(out, f.offset, r.*f.member);
  // Flags take one byte each, 1 for true and 0 for false.
  for (const auto& f : layout.flags) out[f.offset] = r.*f.member ? 1 : 0;
  for (const auto& f : layout.bytes) out[f.offset] = r.*f.member;
  if constexpr (kHasTexts<R>) {
    for (const auto& f : layout.texts) PutText(out, f, r.*f.member, layout.name);
  }
  return out;
}

}  // namespace

// The decode wrappers share the cursor rules of Decode; a record that does not fit comes back
// value-initialised.
TPackageHeader DecodeHeader(ByteCursor& c) { return Decode(c, kHeaderLayout); }
TItemRecord DecodeItemRecord(ByteCursor& c) { return Decode(c, kItemLayout); }
TMaskRecord DecodeMaskRecord(ByteCursor& c) { return Decode(c, kMaskLayout); }
TSoundRecord DecodeSoundRecord(ByteCursor& c) { return Decode(c, kSoundLayout); }
TMelodyRecord DecodeMelodyRecord(ByteCursor& c) { return Decode(c, kMelodyLayout); }

// The encode wrappers throw only from PutText, when a text or extension does not fit its field.
std::array<uint8_t, kHeaderSize> EncodeHeader(const TPackageHeader& h) { return Encode<kHeaderSize>(h, kHeaderLayout); }
std::array<uint8_t, kItemRecordSize> EncodeItemRecord(const TItemRecord& r) {
  return Encode<kItemRecordSize>(r, kItemLayout);
}
std::array<uint8_t, kMaskRecordSize> EncodeMaskRecord(const TMaskRecord& r) {
  return Encode<kMaskRecordSize>(r, kMaskLayout);
}
std::array<uint8_t, kSoundRecordSize> EncodeSoundRecord(const TSoundRecord& r) {
  return Encode<kSoundRecordSize>(r, kSoundLayout);
}
std::array<uint8_t, kMelodyRecordSize> EncodeMelodyRecord(const TMelodyRecord& r) {
  return Encode<kMelodyRecordSize>(r, kMelodyLayout);
}
