#pragma once

// Where the sections and members of a package lie in the file, computed from the real file size
// and the header's length fields (never from counts times record sizes).

#include <array>
#include <cstdint>
#include <optional>

#include "package/package_format.h"

struct PackageLayout {
  int64_t fileSize = 0;
  int64_t packageStart = 0;  // file size - PackageSize
  std::array<int64_t, kLengthSectionCount> sectionStart{};  // absolute file offsets
  std::array<int64_t, kLengthSectionCount> sectionLength{};
  int64_t stringListStart = 0;  // right after the melody table
  int64_t trailerStart = 0;     // file size - 230; the string list and data area end here

  int64_t start(Section s) const { return sectionStart[static_cast<int>(s)]; }
  int64_t length(Section s) const { return sectionLength[static_cast<int>(s)]; }
};

// Null when the header cannot describe a package in a file of this size: a `PackageSize` that
// leaves no room for the trailer or reaches before the file's start, a negative section length,
// or sections that run into the trailer.
std::optional<PackageLayout> ComputeLayout(const TPackageHeader& header, int64_t fileSize);

// One member as the extraction routine takes it.
struct MemberSpan {
  int64_t offset = 0;      // from the start of the file
  int64_t packedSize = 0;  // bytes of the zlib stream; for stored members the same as `size`
  int64_t size = 0;        // bytes of the member's file
  bool compressed = false;

  bool operator==(const MemberSpan&) const = default;
};

// Items, masks and sounds are addressed from PackageStart, melodies from their table's start.
MemberSpan ItemMember(const PackageLayout& layout, const TItemRecord& r);
MemberSpan MaskMember(const PackageLayout& layout, const TMaskRecord& r);
MemberSpan SoundMember(const PackageLayout& layout, const TSoundRecord& r);
MemberSpan MelodyMember(const PackageLayout& layout, const TMelodyRecord& r);

// The picture sections: preview, banner and Flash player are stored (both sizes the section
// length); exit banner, logo and background are zlib streams inflating to their header size.
MemberSpan SectionMember(const PackageLayout& layout, const TPackageHeader& header, Section s);
