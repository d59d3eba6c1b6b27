#pragma once

// The byte layout of the data package that is appended to the template executable.
//
// From `PackageStart` (file size - `PackageSize`) the package holds, back to back:
//   1 Flash player file      FlashPlayerSize        stored
//   2 preview picture        PreviewSize            stored BMP
//   3 panel banner picture   BannerSize             stored BMP
//   4 exit banner picture    ExitBannerPackedSize   zlib stream -> ExitBannerSize bytes
//   5 logo picture           LogoPackedSize         zlib stream -> LogoSize bytes
//   6 item table             ItemTableSize          ItemCount x TItemRecord
//   7 mask table             MaskTableSize          MaskCount x TMaskRecord
//   8 sound table            SoundTableSize         SoundCount x TSoundRecord
//   9 background picture     BackgroundPackedSize   zlib stream -> BackgroundSize bytes
//  10 melody table           MelodyTableSize        MelodyCount x TMelodyRecord
//  11 string list            18 x (uint16 length, bytes)
//  12 data area              the members the records address
// and the file ends with the 230-byte trailer: the 220-byte header and the magic "DOZEvavuvo".
//
// Integers are 32-bit signed little-endian; a flag is one byte (non-zero = true); a short string
// is a length byte and up to (field width - 1) characters; an extension field is 5 characters
// ending at the first NUL. Item, mask and sound members are addressed from `PackageStart`,
// melody members from the start of the melody table. A record member whose `PackedSize` > 0 is a
// zlib stream of `PackedSize` bytes inflating to `DataSize` bytes; otherwise `DataSize` stored bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int64_t kHeaderSize = 220;
inline constexpr int64_t kMagicSize = 10;
inline constexpr int64_t kTrailerSize = kHeaderSize + kMagicSize;  // 230
inline constexpr std::string_view kPackageMagic = "DOZEvavuvo";

inline constexpr int64_t kItemRecordSize = 840;
inline constexpr int64_t kMaskRecordSize = 16;
inline constexpr int64_t kSoundRecordSize = 20;
inline constexpr int64_t kMelodyRecordSize = 840;

inline constexpr int kExtensionWidth = 5;
inline constexpr int kCaptionFontWidth = 252;  // short strings of the item record
inline constexpr int kCaptionWidth = 252;
inline constexpr int kEffectsWidth = 252;
inline constexpr int kSoundExtWidth = 8;

// Windows colour value meaning "no colour" (the logo's transparent colour when there is none).
inline constexpr uint32_t kColorNone = 0x1FFFFFFF;

// Byte offsets inside the 220-byte header. Offsets not named here are not interpreted by the
// player; a writer fills them with zeros.
namespace header_offset {
inline constexpr int PackageSize = 0x00;
inline constexpr int ItemCount = 0x08;
inline constexpr int MelodyCount = 0x0C;
inline constexpr int MaskCount = 0x10;
inline constexpr int Seconds = 0x14;
inline constexpr int DisplayOrder = 0x18;
inline constexpr int ItemTableSize = 0x1C;
inline constexpr int BackgroundPackedSize = 0x20;
inline constexpr int BackgroundSize = 0x24;
inline constexpr int MaskTableSize = 0x28;
inline constexpr int PreviewSize = 0x2C;
inline constexpr int MelodyTableSize = 0x30;
inline constexpr int BannerSize = 0x38;
inline constexpr int FlashPlayerSize = 0x3C;
inline constexpr int ExitBannerPackedSize = 0x40;
inline constexpr int ExitBannerSize = 0x44;
inline constexpr int LogoSize = 0x48;  // stands before its packed length, unlike the other pairs
inline constexpr int LogoPackedSize = 0x4C;
inline constexpr int SoundTableSize = 0x50;
inline constexpr int SoundCount = 0x54;
inline constexpr int BackColor = 0x58;
inline constexpr int BackColor2 = 0x5C;
inline constexpr int GradientStyle = 0x60;
inline constexpr int BackgroundPictureMode = 0x64;
inline constexpr int DesktopBackground = 0x68;
inline constexpr int RandomColors = 0x69;
inline constexpr int RandomGradient = 0x6A;
inline constexpr int RepaintBackground = 0x6B;
inline constexpr int Stretch = 0x6C;
inline constexpr int Loop = 0x70;
inline constexpr int Mute = 0x71;
inline constexpr int ShuffleMelody = 0x72;
inline constexpr int DesktopStart = 0x73;
inline constexpr int IntroItem = 0x74;
inline constexpr int MuteVideo = 0x75;
inline constexpr int AllowCustomPlaylist = 0x76;
inline constexpr int PlayOneRandom = 0x77;
inline constexpr int ExitMouseMove = 0x78;
inline constexpr int ExitMouseButton = 0x79;
inline constexpr int ExitKeyboard = 0x7A;
inline constexpr int ExitESC = 0x7B;
inline constexpr int DisableTwoMonitors = 0x7C;
inline constexpr int WallpaperKey = 0x7D;
inline constexpr int HideGeneralTab = 0x7E;
inline constexpr int HidePositionTab = 0x7F;
inline constexpr int HideEffectsTab = 0x80;
inline constexpr int HideSoundTab = 0x81;
inline constexpr int HideBehaviorTab = 0x82;
inline constexpr int EffectSpeed = 0x84;
inline constexpr int BackgroundExt = 0x88;
inline constexpr int ExitBannerExt = 0x8D;
inline constexpr int LogoExt = 0x92;
inline constexpr int LogoPosition = 0xC8;
inline constexpr int LogoX = 0xCC;
inline constexpr int LogoY = 0xD0;
inline constexpr int LogoTransparentColor = 0xD4;
inline constexpr int AllowPresentation = 0xD8;
}  // namespace header_offset

namespace item_offset {
inline constexpr int DataOffset = 0;
inline constexpr int DataSize = 4;
inline constexpr int PackedSize = 8;
inline constexpr int Ext = 12;
inline constexpr int CaptionPosition = 20;
inline constexpr int CaptionColor = 24;
inline constexpr int CaptionX = 28;
inline constexpr int CaptionY = 32;
inline constexpr int CaptionBackColor = 36;
inline constexpr int CaptionFont = 40;
inline constexpr int CaptionStyle = 292;
inline constexpr int CaptionSize = 296;
inline constexpr int Caption = 300;
inline constexpr int CaptionTransparent = 552;
inline constexpr int CaptionMultiLine = 556;
inline constexpr int CaptionShadow = 560;
inline constexpr int Duration = 564;
inline constexpr int Stretch = 568;
inline constexpr int MaskIndex = 572;
inline constexpr int SoundIndex = 576;
inline constexpr int ImageEffects = 580;
inline constexpr int Effects = 584;
inline constexpr int EffectSpeed = 836;
}  // namespace item_offset

namespace mask_offset {
inline constexpr int DataOffset = 0;
inline constexpr int DataSize = 4;
inline constexpr int PackedSize = 8;
inline constexpr int Kind = 12;
}  // namespace mask_offset

namespace sound_offset {
inline constexpr int DataOffset = 0;
inline constexpr int DataSize = 4;
inline constexpr int PackedSize = 8;
inline constexpr int Ext = 12;
}  // namespace sound_offset

namespace melody_offset {
inline constexpr int DataOffset = 0;
inline constexpr int DataSize = 4;
inline constexpr int PackedSize = 8;
inline constexpr int Ext = 12;
}  // namespace melody_offset

// The header fields the player interprets. Colours are Windows colour values (0x00BBGGRR or a
// system colour). Extensions keep their leading dot and hold at most 5 characters.
struct TPackageHeader {
  int32_t PackageSize = 0;
  int32_t ItemCount = 0;
  int32_t MelodyCount = 0;
  int32_t MaskCount = 0;
  int32_t Seconds = 0;
  int32_t DisplayOrder = 0;
  int32_t ItemTableSize = 0;
  int32_t BackgroundPackedSize = 0;
  int32_t BackgroundSize = 0;
  int32_t MaskTableSize = 0;
  int32_t PreviewSize = 0;
  int32_t MelodyTableSize = 0;
  int32_t BannerSize = 0;
  int32_t FlashPlayerSize = 0;
  int32_t ExitBannerPackedSize = 0;
  int32_t ExitBannerSize = 0;
  int32_t LogoSize = 0;
  int32_t LogoPackedSize = 0;
  int32_t SoundTableSize = 0;
  int32_t SoundCount = 0;
  uint32_t BackColor = 0;
  uint32_t BackColor2 = 0;
  int32_t GradientStyle = 0;
  int32_t BackgroundPictureMode = 0;
  bool DesktopBackground = false;
  bool RandomColors = false;
  bool RandomGradient = false;
  bool RepaintBackground = false;
  int32_t Stretch = 0;
  bool Loop = false;
  bool Mute = false;
  bool ShuffleMelody = false;
  bool DesktopStart = false;
  bool IntroItem = false;
  bool MuteVideo = false;
  bool AllowCustomPlaylist = false;
  bool PlayOneRandom = false;
  bool ExitMouseMove = false;
  bool ExitMouseButton = false;
  bool ExitKeyboard = false;
  bool ExitESC = false;
  bool DisableTwoMonitors = false;
  bool WallpaperKey = false;
  bool HideGeneralTab = false;
  bool HidePositionTab = false;
  bool HideEffectsTab = false;
  bool HideSoundTab = false;
  bool HideBehaviorTab = false;
  int32_t EffectSpeed = 0;
  std::string BackgroundExt;
  std::string ExitBannerExt;
  std::string LogoExt;
  int32_t LogoPosition = 0;
  int32_t LogoX = 0;
  int32_t LogoY = 0;
  uint32_t LogoTransparentColor = kColorNone;
  bool AllowPresentation = false;

  bool operator==(const TPackageHeader&) const = default;
};

// One item of the show (840 bytes in the file).
struct TItemRecord {
  int32_t DataOffset = 0;  // from PackageStart
  int32_t DataSize = 0;
  int32_t PackedSize = 0;  // > 0: zlib stream of this many bytes
  std::string Ext;         // decides the kind of item
  int32_t CaptionPosition = 0;
  uint32_t CaptionColor = 0;
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  uint32_t CaptionBackColor = 0;
  std::string CaptionFont;  // empty = the default font
  int32_t CaptionStyle = 0;
  int32_t CaptionSize = 0;
  std::string Caption;  // empty = no caption
  int32_t CaptionTransparent = 0;
  int32_t CaptionMultiLine = 0;
  int32_t CaptionShadow = 0;
  int32_t Duration = 0;
  int32_t Stretch = -1;     // -1 = the setting "Stretch"
  int32_t MaskIndex = -1;   // negative = no mask
  int32_t SoundIndex = -1;  // negative = no sound
  int32_t ImageEffects = 0;
  std::string Effects;      // one character per effect number 1..120
  int32_t EffectSpeed = -1;  // -1 = the settings "Effect" and "EffectSpeed"

  bool operator==(const TItemRecord&) const = default;
};

struct TMaskRecord {
  int32_t DataOffset = 0;  // from PackageStart
  int32_t DataSize = 0;
  int32_t PackedSize = 0;
  uint8_t Kind = 0;  // 0 BMP, 1 PNG, other GIF

  bool operator==(const TMaskRecord&) const = default;
};

struct TSoundRecord {
  int32_t DataOffset = 0;  // from PackageStart
  int32_t DataSize = 0;
  int32_t PackedSize = 0;
  std::string Ext;  // short string of up to 7 characters

  bool operator==(const TSoundRecord&) const = default;
};

struct TMelodyRecord {
  int32_t DataOffset = 0;  // from the start of the melody table
  int32_t DataSize = 0;
  int32_t PackedSize = 0;
  std::string Ext;

  bool operator==(const TMelodyRecord&) const = default;
};

// The 18 strings of the string list, by position. Positions without a name are kept but not
// interpreted by the player.
inline constexpr int kPackageStringCount = 18;
using PackageStrings = std::array<std::string, kPackageStringCount>;
enum PackageString : int {
  psTitle = 0,
  psAboutText = 1,
  psWebsiteUrl = 2,
  psF1Link = 10,
  psExitLink = 11,
  psBannerLink = 12,
  psExitBannerLink = 13,
  psEffect = 16,
  psInterfaceTexts = 17,
};
inline constexpr size_t kMaxPackageStringLength = 0xFFFF;  // 2-byte length prefix

// The sections in file order; section k starts after the lengths of sections 1..k-1.
enum class Section : int {
  FlashPlayer = 0,
  Preview,
  Banner,
  ExitBanner,
  Logo,
  ItemTable,
  MaskTable,
  SoundTable,
  Background,
  MelodyTable,
};
inline constexpr int kLengthSectionCount = 10;  // sections with a length field; strings follow

// The length field of each section, in file order.
inline int32_t SectionLength(const TPackageHeader& h, Section s) {
  switch (s) {
    case Section::FlashPlayer: return h.FlashPlayerSize;
    case Section::Preview: return h.PreviewSize;
    case Section::Banner: return h.BannerSize;
    case Section::ExitBanner: return h.ExitBannerPackedSize;
    case Section::Logo: return h.LogoPackedSize;
    case Section::ItemTable: return h.ItemTableSize;
    case Section::MaskTable: return h.MaskTableSize;
    case Section::SoundTable: return h.SoundTableSize;
    case Section::Background: return h.BackgroundPackedSize;
    case Section::MelodyTable: return h.MelodyTableSize;
  }
  return 0;
}
