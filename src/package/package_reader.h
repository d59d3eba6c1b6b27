#pragma once

// Reading the package from the end of a file image. Every position and length is checked against
// the real size of the source before anything is allocated or read; a package that does not add
// up gives no result, never a partial one.

#include <optional>
#include <string>
#include <vector>

#include "package/byte_cursor.h"
#include "package/byte_source.h"
#include "package/package_format.h"
#include "package/package_layout.h"

struct Package {
  TPackageHeader header;
  PackageLayout layout;
  PackageStrings strings;
  std::vector<TItemRecord> items;
  std::vector<TMaskRecord> masks;
  std::vector<TSoundRecord> sounds;
  std::vector<TMelodyRecord> melodies;
};

// The header of the trailer at size - 230, when the 10 bytes after it are exactly the magic;
// its margins clamped (package_numbers.h), as are those of the item records read below.
std::optional<TPackageHeader> ReadTrailer(ByteSource& source);

// One string of the string list: a 2-byte length, then the bytes. False when it does not fit
// the cursor's region.
bool ReadPackageString(ByteCursor& cursor, std::string& s);

// The 18 strings from the start of the string list; they must end before the trailer.
std::optional<PackageStrings> ReadStringList(ByteSource& source, const PackageLayout& layout);

// A table's records: the count from the header, each record read whole from the table's start.
// Null when the count is negative or its records do not fit the table's length field.
std::optional<std::vector<TItemRecord>> ReadItemTable(ByteSource& source, const TPackageHeader& h,
                                                      const PackageLayout& layout);
std::optional<std::vector<TMaskRecord>> ReadMaskTable(ByteSource& source, const TPackageHeader& h,
                                                      const PackageLayout& layout);
std::optional<std::vector<TSoundRecord>> ReadSoundTable(ByteSource& source, const TPackageHeader& h,
                                                        const PackageLayout& layout);
std::optional<std::vector<TMelodyRecord>> ReadMelodyTable(ByteSource& source, const TPackageHeader& h,
                                                          const PackageLayout& layout);

// Trailer, layout, strings and all four tables.
std::optional<Package> ReadPackage(ByteSource& source);
