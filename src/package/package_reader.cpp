/*
 * Reads a package from the end of a ByteSource: the trailer gives the header, ComputeLayout turns
 * it into positions, and the string list and four tables are then read from those positions. Each
 * step returns null on any inconsistency, and ReadPackage combines them so a caller gets either
 * the whole package or nothing.
 */
#include "package/package_reader.h"

#include <algorithm>
#include <array>

#include "package/package_numbers.h"
#include "package/record_codec.h"

namespace {

template <class R, size_t RecordSize>
std::optional<std::vector<R>> ReadTable(ByteSource& source, int32_t count, const PackageLayout& layout, Section s,
                                        R (*decode)(ByteCursor&)) {
  const int64_t recordSize = static_cast<int64_t>(RecordSize);
  // The length field bounds the count, so a damaged count cannot ask for more than the file has.
  if (count < 0 || count > layout.length(s) / recordSize) return {};
  std::vector<R> records;
  // The check above caps this reservation: a table length of 1700 allows at most 2 item records of
  // 840 bytes, so a count of 3 fails before anything is reserved.
  records.reserve(static_cast<size_t>(count));
  std::array<uint8_t, RecordSize> buffer;
  for (int64_t i = 0; i < count; ++i) {
    // Record i is read from the table's start plus i × recordSize into one fixed buffer; a failed
    // read of the source rejects the whole table.
    if (!source.read(layout.start(s) + i * recordSize, buffer.data(), buffer.size())) return {};
    ByteCursor cursor(buffer.data(), buffer.size());
    records.push_back(decode(cursor));
    // A cursor left not ok after decoding one record rejects the whole table.
    if (!cursor.ok()) return {};
  }
  return records;
}

}  // namespace

std::optional<TPackageHeader> ReadTrailer(ByteSource& source) {
  std::array<uint8_t, kTrailerSize> trailer;
  if (source.size() < kTrailerSize || !source.read(source.size() - kTrailerSize, trailer.data(), trailer.size()))
    return {};
  // The magic is compared at byte 220 of the 230-byte trailer, right after the header; on a
  // mismatch nothing is decoded.
  if (!std::equal(kPackageMagic.begin(), kPackageMagic.end(), trailer.begin() + kHeaderSize)) return {};
  // The cursor spans only the 220 header bytes, so the magic is not part of what DecodeHeader
  // sees.
  ByteCursor cursor(trailer.data(), kHeaderSize);
  TPackageHeader header = DecodeHeader(cursor);
  if (!cursor.ok()) return {};
  // Clamping follows decoding, so every header handed out has LogoX and LogoY within ±32767.
  ClampHeaderNumbers(header);
  return header;
}

bool ReadPackageString(ByteCursor& cursor, std::string& s) {
  if (!cursor.fits(2)) return false;
  const uint16_t length = cursor.u16();
  // The length is checked against what remains of the region before the bytes are taken; a length
  // of 300 with 200 bytes left fails.
  if (!cursor.fits(length)) return false;
  s = cursor.bytes(length);
  return cursor.ok();
}

std::optional<PackageStrings> ReadStringList(ByteSource& source, const PackageLayout& layout) {
  // The list can be no longer than 18 maximal strings, nor reach into the trailer.
  constexpr int64_t kLongestList = kPackageStringCount * (2 + static_cast<int64_t>(kMaxPackageStringLength));
  const int64_t available = layout.trailerStart - layout.stringListStart;
  if (available < 0) return {};
  // The buffer is the smaller of the space before the trailer and the longest possible list, 18 ×
  // 65537 = 1179666 bytes, so a large gap does not cause a large allocation, and a list that would
  // run past trailerStart fails in ReadPackageString.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(available, kLongestList)));
  if (!source.read(layout.stringListStart, buffer.data(), buffer.size())) return {};
  ByteCursor cursor(buffer.data(), buffer.size());
  PackageStrings strings;
  for (std::string& s : strings)
    if (!ReadPackageString(cursor, s)) return {};
  return strings;
}

std::optional<std::vector<TItemRecord>> ReadItemTable(ByteSource& source, const TPackageHeader& h,
                                                      const PackageLayout& layout) {
  return ReadTable<TItemRecord, kItemRecordSize>(source, h.ItemCount, layout, Section::ItemTable,
                                                 [](ByteCursor& c) {
                                                   TItemRecord r = DecodeItemRecord(c);
                                                   // Only item records are clamped; the other record
                                                   // kinds have no clamped fields.
                                                   ClampItemNumbers(r);
                                                   return r;
                                                 });
}

std::optional<std::vector<TMaskRecord>> ReadMaskTable(ByteSource& source, const TPackageHeader& h,
                                                      const PackageLayout& layout) {
  return ReadTable<TMaskRecord, kMaskRecordSize>(source, h.MaskCount, layout, Section::MaskTable, DecodeMaskRecord);
}

std::optional<std::vector<TSoundRecord>> ReadSoundTable(ByteSource& source, const TPackageHeader& h,
                                                        const PackageLayout& layout) {
  return ReadTable<TSoundRecord, kSoundRecordSize>(source, h.SoundCount, layout, Section::SoundTable,
                                                   DecodeSoundRecord);
}

std::optional<std::vector<TMelodyRecord>> ReadMelodyTable(ByteSource& source, const TPackageHeader& h,
                                                          const PackageLayout& layout) {
  return ReadTable<TMelodyRecord, kMelodyRecordSize>(source, h.MelodyCount, layout, Section::MelodyTable,
                                                     DecodeMelodyRecord);
}

std::optional<Package> ReadPackage(ByteSource& source) {
  Package p;
  auto header = ReadTrailer(source);
  if (!header) return {};
  p.header = *header;
  // The layout uses the source's real size, so every later position is bounded by the actual file.
  auto layout = ComputeLayout(p.header, source.size());
  if (!layout) return {};
  p.layout = *layout;
  auto strings = ReadStringList(source, p.layout);
  auto items = ReadItemTable(source, p.header, p.layout);
  auto masks = ReadMaskTable(source, p.header, p.layout);
  auto sounds = ReadSoundTable(source, p.header, p.layout);
  auto melodies = ReadMelodyTable(source, p.header, p.layout);
  // All five reads run before any result is checked; one failure discards the others.
  if (!strings || !items || !masks || !sounds || !melodies) return {};
  p.strings = std::move(*strings);
  p.items = std::move(*items);
  p.masks = std::move(*masks);
  p.sounds = std::move(*sounds);
  p.melodies = std::move(*melodies);
  return p;
}
