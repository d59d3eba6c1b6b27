#pragma once

// Copies one package member into a file of its own, inflating it when it is a zlib stream.
//
// Compressed: the packed bytes and the inflated bytes are held in memory; the destination is
// created only after inflation succeeded, so a damaged stream leaves an older file untouched.
// A stream that inflates to more than `size` bytes gives exactly `size` bytes; one that ends
// earlier gives what it produced. Either way the stream is inflated to its end, and a member
// whose stream is damaged anywhere, ends early or fails its checksum counts as damaged. Stored: copied in blocks of kCopyBlockSize through one buffer.
// Every position and size is checked against the real size of the source first; nothing is
// allocated or created for a member that lies outside it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "package/byte_source.h"
#include "package/package_layout.h"

inline constexpr size_t kCopyBlockSize = 0x80000;  // 512 KiB

// Where an extracted member goes. `open` is called once, just before the first byte would be
// written (also for an empty member); `write` then receives the bytes in order.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool open() = 0;
  virtual bool write(const uint8_t* data, size_t length) = 0;
};

// Inflates a zlib stream (RFC 1950) into at most `size` bytes, inflating and dropping what lies
// beyond. True only when the whole stream is sound and ends with a correct checksum; false (and
// `out` empty) for a damaged, truncated or wrongly summed stream.
bool InflateMember(std::span<const uint8_t> packed, int64_t size, std::vector<uint8_t>& out);

// The member's bytes into `sink`. False on any failure; `sink` is then not opened when the
// failure came before the first write (bad range, damaged stream).
bool CopyMember(ByteSource& source, const MemberSpan& member, ByteSink& sink);

// CopyMember into `destFile`, replacing it. A destination left incomplete by a failing write or
// read is removed again. Returns success (ExtractMember itself reports nothing).
bool ExtractMemberFrom(ByteSource& source, const std::filesystem::path& destFile, const MemberSpan& member);

// Copies one member of `sourceFile` (the program's own executable) into `destFile`. Never
// reports an error: a caller finds out about a failure only when it opens `destFile`.
void ExtractMember(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile, bool compressed,
                   int64_t offset, int64_t packedSize, int64_t size);
