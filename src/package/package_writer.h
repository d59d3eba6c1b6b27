#pragma once

// Builds the bytes of a data package, ready to be appended to a copy of the template executable.
//
// Usage:
//   PackageContent c;
//   c.header.Seconds = 5; ...                      // settings defaults, flags, colours, logo place
//   c.strings[psTitle] = "My Show";
//   c.items.push_back({record, CompressMember(fileBytes)});
//   std::vector<uint8_t> package = WritePackage(c);  // append to the template
//
// The writer lays the sections out in file order, puts the members into the data area in the
// order items, masks, sounds, melodies, and fills in everything that follows from the layout:
// every section length, count and inflated size of the header, `PackageSize`, and `DataOffset`,
// `DataSize` and `PackedSize` of every record. All other fields are written as given.
// Errors (a text or extension too long for its field, a picture section that must be compressed
// but is not, a package beyond the 32-bit limits) throw PackageWriteError with a readable message.

#include <cstdint>
#include <span>
#include <vector>

#include "package/package_format.h"
#include "package/record_codec.h"

// One member as it is put into the data area.
struct PackedMember {
  std::vector<uint8_t> bytes;  // the stored file, or its zlib stream
  bool compressed = false;
  int64_t size = 0;  // size of the member's file (the inflated size when compressed)

  bool empty() const { return bytes.empty(); }
};

// The member as is.
PackedMember StoreMember(std::vector<uint8_t> bytes);
// The member as a zlib stream (RFC 1950). `level` is a zlib level 0..9.
PackedMember CompressMember(std::span<const uint8_t> bytes, int level = 9);

struct ItemEntry {
  TItemRecord record;
  PackedMember member;
};
struct MaskEntry {
  TMaskRecord record;
  PackedMember member;
};
struct SoundEntry {
  TSoundRecord record;
  PackedMember member;
};
struct MelodyEntry {
  TMelodyRecord record;
  PackedMember member;
};

struct PackageContent {
  // Fields that follow from the layout are overwritten; see above.
  TPackageHeader header;
  PackageStrings strings;

  std::vector<uint8_t> flashPlayer;  // section 1, stored; empty = none
  std::vector<uint8_t> preview;      // section 2, stored BMP; empty = none
  std::vector<uint8_t> banner;       // section 3, stored BMP; empty = none
  PackedMember exitBanner;           // section 4, must be compressed; empty = none
  PackedMember logo;                 // section 5, must be compressed; empty = none
  PackedMember background;           // section 9, must be compressed; empty = none

  std::vector<ItemEntry> items;
  std::vector<MaskEntry> masks;
  std::vector<SoundEntry> sounds;
  std::vector<MelodyEntry> melodies;

  // Zero bytes written after the records of a table and counted in its length field. Readers
  // find the next section by the length, so a table may be longer than its records.
  int32_t itemTableSlack = 0;
  int32_t maskTableSlack = 0;
  int32_t soundTableSlack = 0;
  int32_t melodyTableSlack = 0;
};

// The package bytes: sections, string list, data area, header and magic.
std::vector<uint8_t> WritePackage(const PackageContent& content);
