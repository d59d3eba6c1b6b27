/*
 * Turns a header and the real file size into absolute section positions, and records into
 * MemberSpans for extraction. ComputeLayout walks the ten length fields in file order from
 * packageStart; the member helpers only add an offset to a base and pick sizes, leaving range
 * checks to the extraction code.
 */
#include "package/package_layout.h"

namespace {

MemberSpan RecordMember(int64_t base, int32_t dataOffset, int32_t dataSize, int32_t packedSize) {
  const bool compressed = packedSize > 0;
  // A stored member's packed size equals its data size: PackedSize 0 and DataSize 500 give {base +
  // offset, 500, 500, false}, while PackedSize 120 gives {base + offset, 120, 500, true}.
  return {base + dataOffset, compressed ? packedSize : dataSize, dataSize, compressed};
}

}  // namespace

std::optional<PackageLayout> ComputeLayout(const TPackageHeader& header, int64_t fileSize) {
  // Example: fileSize 10000 and PackageSize 3000 give packageStart 7000 and trailerStart 9770.
  if (fileSize < kTrailerSize || header.PackageSize < kTrailerSize || header.PackageSize > fileSize) return {};
  PackageLayout layout;
  layout.fileSize = fileSize;
  layout.packageStart = fileSize - header.PackageSize;
  layout.trailerStart = fileSize - kTrailerSize;
  int64_t pos = layout.packageStart;  // 64-bit: ten 32-bit lengths cannot overflow it
  for (int s = 0; s < kLengthSectionCount; ++s) {
    const int32_t length = SectionLength(header, Section(s));
    if (length < 0) return {};
    layout.sectionStart[s] = pos;
    layout.sectionLength[s] = length;
    pos += length;
  }
  // Sections may end exactly at the trailer; the string list and data area then lie between pos
  // and trailerStart.
  if (pos > layout.trailerStart) return {};
  layout.stringListStart = pos;
  return layout;
}

MemberSpan ItemMember(const PackageLayout& l, const TItemRecord& r) {
  return RecordMember(l.packageStart, r.DataOffset, r.DataSize, r.PackedSize);
}
MemberSpan MaskMember(const PackageLayout& l, const TMaskRecord& r) {
  return RecordMember(l.packageStart, r.DataOffset, r.DataSize, r.PackedSize);
}
MemberSpan SoundMember(const PackageLayout& l, const TSoundRecord& r) {
  return RecordMember(l.packageStart, r.DataOffset, r.DataSize, r.PackedSize);
}
MemberSpan MelodyMember(const PackageLayout& l, const TMelodyRecord& r) {
  return RecordMember(l.start(Section::MelodyTable), r.DataOffset, r.DataSize, r.PackedSize);
}

MemberSpan SectionMember(const PackageLayout& l, const TPackageHeader& h, Section s) {
  const int64_t start = l.start(s), length = l.length(s);
  switch (s) {
    case Section::ExitBanner: return {start, length, h.ExitBannerSize, true};
    case Section::Logo: return {start, length, h.LogoSize, true};
    case Section::Background: return {start, length, h.BackgroundSize, true};
    default: return {start, length, length, false};
  }
}
