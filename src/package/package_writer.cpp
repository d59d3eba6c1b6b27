/*
 * Builds the bytes of a package, meant to follow a template executable, from PackageContent.
 * StoreMember and CompressMember prepare members; WritePackage fills the header's sizes and counts
 * from the content, assigns each record's DataOffset by walking the data area in the same order it
 * later appends the bytes, and ends with the encoded header and the magic. A value that does not
 * fit a non-negative 32-bit field, or content the format cannot carry, throws PackageWriteError
 * instead of giving a package.
 */
#include "package/package_writer.h"

#include <zlib.h>

#include <limits>
#include <string>

namespace {

int32_t ToField(int64_t v, const char* what) {
  // Negative values are refused as well, since the reader treats a negative length or count as
  // damage.
  if (v < 0 || v > std::numeric_limits<int32_t>::max())
    throw PackageWriteError(std::string(what) + " does not fit a 32-bit field: " + std::to_string(v));
  return static_cast<int32_t>(v);
}

int32_t Count(size_t n, const char* what) { return ToField(static_cast<int64_t>(n), what); }

void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// n is not negative here: TableSize has already thrown for a negative slack.
void AppendZeros(std::vector<uint8_t>& out, int64_t n) { out.resize(out.size() + static_cast<size_t>(n), 0); }

// Sets the inflated and packed sizes of a record member from what is actually written.
template <class R>
void SetMemberSizes(R& record, const PackedMember& m, const char* what) {
  // Example: 1000 zlib bytes inflating to 4000 give DataSize 4000 and PackedSize 1000; a stored
  // 4000-byte member gives DataSize 4000 and PackedSize 0.
  record.DataSize = ToField(m.compressed ? m.size : static_cast<int64_t>(m.bytes.size()), what);
  record.PackedSize = m.compressed ? ToField(static_cast<int64_t>(m.bytes.size()), what) : 0;
  // A compressed member without bytes would be written with PackedSize 0, which the reader takes
  // as a stored member, so it is refused.
  if (m.compressed && m.bytes.empty()) throw PackageWriteError(std::string(what) + ": compressed member without bytes");
}

void CheckCompressedSection(const PackedMember& m, const char* what) {
  // Exit banner, logo and background sections are always read back as zlib streams, so non-empty
  // stored bytes there are refused.
  if (!m.empty() && !m.compressed) throw PackageWriteError(std::string(what) + " must be stored as a zlib stream");
}

int64_t StringListSize(const PackageStrings& strings) {
  int64_t size = 0;
  for (size_t i = 0; i < strings.size(); ++i) {
    if (strings[i].size() > kMaxPackageStringLength)
      throw PackageWriteError("package string " + std::to_string(i) + " is longer than 65535 bytes");
    size += 2 + static_cast<int64_t>(strings[i].size());
  }
  return size;
}

void AppendStrings(std::vector<uint8_t>& out, const PackageStrings& strings) {
  for (const std::string& s : strings) {
    // The length goes low byte first: 300 becomes 0x2C, 0x01.
    out.push_back(static_cast<uint8_t>(s.size() & 0xFF));
    out.push_back(static_cast<uint8_t>(s.size() >> 8));
    out.insert(out.end(), s.begin(), s.end());
  }
}

int32_t TableSize(size_t count, int64_t recordSize, int32_t slack, const char* what) {
  if (slack < 0) throw PackageWriteError(std::string(what) + ": negative table slack");
  // Slack is extra zero bytes after the records, counted in the table's length field; the reader
  // only needs that length to hold at least count × record size.
  return ToField(static_cast<int64_t>(count) * recordSize + slack, what);
}

}  // namespace

PackedMember StoreMember(std::vector<uint8_t> bytes) {
  PackedMember m;
  m.size = static_cast<int64_t>(bytes.size());
  m.bytes = std::move(bytes);
  return m;
}

PackedMember CompressMember(std::span<const uint8_t> bytes, int level) {
  // compressBound gives the largest output compress2 can need for this input; the vector is shrunk
  // to the real length afterwards.
  uLongf packedLength = compressBound(static_cast<uLong>(bytes.size()));
  PackedMember m;
  m.bytes.resize(packedLength);
  int rc = compress2(m.bytes.data(), &packedLength, bytes.data(), static_cast<uLong>(bytes.size()), level);
  // Any return other than Z_OK throws; the level is passed to compress2 unchanged.
  if (rc != Z_OK) throw PackageWriteError("zlib compression failed (code " + std::to_string(rc) + ")");
  m.bytes.resize(packedLength);
  m.compressed = true;
  m.size = static_cast<int64_t>(bytes.size());
  return m;
}

std::vector<uint8_t> WritePackage(const PackageContent& c) {
  CheckCompressedSection(c.exitBanner, "exit banner");
  CheckCompressedSection(c.logo, "logo");
  CheckCompressedSection(c.background, "background picture");

  TPackageHeader h = c.header;
  h.FlashPlayerSize = Count(c.flashPlayer.size(), "Flash player file");
  h.PreviewSize = Count(c.preview.size(), "preview picture");
  h.BannerSize = Count(c.banner.size(), "panel banner");
  h.ExitBannerPackedSize = Count(c.exitBanner.bytes.size(), "exit banner");
  // An empty member gets inflated size 0, so the header describes no picture at all.
  h.ExitBannerSize = c.exitBanner.empty() ? 0 : ToField(c.exitBanner.size, "exit banner");
  h.LogoPackedSize = Count(c.logo.bytes.size(), "logo");
  h.LogoSize = c.logo.empty() ? 0 : ToField(c.logo.size, "logo");
  h.ItemCount = Count(c.items.size(), "item count");
  h.MaskCount = Count(c.masks.size(), "mask count");
  h.SoundCount = Count(c.sounds.size(), "sound count");
  h.MelodyCount = Count(c.melodies.size(), "melody count");
  h.ItemTableSize = TableSize(c.items.size(), kItemRecordSize, c.itemTableSlack, "item table");
  h.MaskTableSize = TableSize(c.masks.size(), kMaskRecordSize, c.maskTableSlack, "mask table");
  h.SoundTableSize = TableSize(c.sounds.size(), kSoundRecordSize, c.soundTableSlack, "sound table");
  h.BackgroundPackedSize = Count(c.background.bytes.size(), "background picture");
  h.BackgroundSize = c.background.empty() ? 0 : ToField(c.background.size, "background picture");
  h.MelodyTableSize = TableSize(c.melodies.size(), kMelodyRecordSize, c.melodyTableSlack, "melody table");

  // Section starts relative to PackageStart, added in file order.
  int64_t melodyTableStart = 0;
  // Sums FlashPlayer through Background, the same order as SectionLength and as the appends below,
  // giving the melody table's offset from PackageStart.
  for (int s = 0; s < static_cast<int>(Section::MelodyTable); ++s) melodyTableStart += SectionLength(h, Section(s));
  const int64_t stringListStart = melodyTableStart + h.MelodyTableSize;
  // Member bytes start right after the string list; dataPos counts from PackageStart, as item,
  // mask and sound offsets do.
  int64_t dataPos = stringListStart + StringListSize(c.strings);

  std::vector<TItemRecord> items;
  for (const ItemEntry& e : c.items) {
    TItemRecord r = e.record;
    SetMemberSizes(r, e.member, "item");
    r.DataOffset = ToField(dataPos, "item offset");
    dataPos += static_cast<int64_t>(e.member.bytes.size());
    items.push_back(r);
  }
  std::vector<TMaskRecord> masks;
  for (const MaskEntry& e : c.masks) {
    TMaskRecord r = e.record;
    SetMemberSizes(r, e.member, "mask");
    r.DataOffset = ToField(dataPos, "mask offset");
    dataPos += static_cast<int64_t>(e.member.bytes.size());
    masks.push_back(r);
  }
  std::vector<TSoundRecord> sounds;
  for (const SoundEntry& e : c.sounds) {
    TSoundRecord r = e.record;
    SetMemberSizes(r, e.member, "sound");
    r.DataOffset = ToField(dataPos, "sound offset");
    dataPos += static_cast<int64_t>(e.member.bytes.size());
    sounds.push_back(r);
  }
  std::vector<TMelodyRecord> melodies;
  for (const MelodyEntry& e : c.melodies) {
    TMelodyRecord r = e.record;
    SetMemberSizes(r, e.member, "melody");
    // Example: melody table at 5000 and member at 9000 give DataOffset 4000; the reader adds the
    // table's start back.
    r.DataOffset = ToField(dataPos - melodyTableStart, "melody offset");  // melodies count from their table
    dataPos += static_cast<int64_t>(e.member.bytes.size());
    melodies.push_back(r);
  }
  // The trailer is part of PackageSize, so the reader's fileSize - PackageSize lands on the first
  // byte appended below.
  h.PackageSize = ToField(dataPos + kTrailerSize, "package size");

  std::vector<uint8_t> out;
  // The final length equals PackageSize, since every appended piece was counted above.
  out.reserve(static_cast<size_t>(h.PackageSize));
  Append(out, c.flashPlayer);
  Append(out, c.preview);
  Append(out, c.banner);
  Append(out, c.exitBanner.bytes);
  Append(out, c.logo.bytes);
  for (const TItemRecord& r : items) Append(out, EncodeItemRecord(r));
  AppendZeros(out, c.itemTableSlack);
  for (const TMaskRecord& r : masks) Append(out, EncodeMaskRecord(r));
  AppendZeros(out, c.maskTableSlack);
  for (const TSoundRecord& r : sounds) Append(out, EncodeSoundRecord(r));
  AppendZeros(out, c.soundTableSlack);
  Append(out, c.background.bytes);
  for (const TMelodyRecord& r : melodies) Append(out, EncodeMelodyRecord(r));
  AppendZeros(out, c.melodyTableSlack);
  AppendStrings(out, c.strings);
  // Member bytes follow in the same order, item, mask, sound, melody, as their offsets were
  // assigned above; reordering either side shifts every later offset.
  for (const ItemEntry& e : c.items) Append(out, e.member.bytes);
  for (const MaskEntry& e : c.masks) Append(out, e.member.bytes);
  for (const SoundEntry& e : c.sounds) Append(out, e.member.bytes);
  for (const MelodyEntry& e : c.melodies) Append(out, e.member.bytes);
  Append(out, EncodeHeader(h));
  out.insert(out.end(), kPackageMagic.begin(), kPackageMagic.end());
  return out;
}
