#pragma once

// Field-by-field conversion of the header and the four record types to and from their bytes.
// Decoders read from a cursor positioned at the start of the record and leave it after the record;
// they never fail on content (every byte pattern is a record), only the cursor can fail.
// Encoders throw PackageWriteError when a value does not fit its field.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "package/byte_cursor.h"
#include "package/package_format.h"

class PackageWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TPackageHeader DecodeHeader(ByteCursor& c);
TItemRecord DecodeItemRecord(ByteCursor& c);
TMaskRecord DecodeMaskRecord(ByteCursor& c);
TSoundRecord DecodeSoundRecord(ByteCursor& c);
TMelodyRecord DecodeMelodyRecord(ByteCursor& c);

std::array<uint8_t, kHeaderSize> EncodeHeader(const TPackageHeader& h);
std::array<uint8_t, kItemRecordSize> EncodeItemRecord(const TItemRecord& r);
std::array<uint8_t, kMaskRecordSize> EncodeMaskRecord(const TMaskRecord& r);
std::array<uint8_t, kSoundRecordSize> EncodeSoundRecord(const TSoundRecord& r);
std::array<uint8_t, kMelodyRecordSize> EncodeMelodyRecord(const TMelodyRecord& r);
