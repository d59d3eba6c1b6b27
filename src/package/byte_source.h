#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

// Random access to the bytes of a file image, so that a large executable is read in the pieces
// that are needed instead of being loaded whole.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t size() const = 0;
  // Exactly `length` bytes at `offset`; false when the range leaves the source or the read fails.
  virtual bool read(int64_t offset, void* dst, size_t length) = 0;

 protected:
  bool inRange(int64_t offset, size_t length) const {
    return offset >= 0 && offset <= size() && length <= static_cast<uint64_t>(size() - offset);
  }
};

// A file image in memory (tests, fuzzing). The bytes must outlive the source.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  bool read(int64_t offset, void* dst, size_t length) override;

 private:
  std::span<const uint8_t> bytes_;
};

// A file opened for reading only; others may read it at the same time. 64-bit offsets.
class FileByteSource final : public ByteSource {
 public:
  // Null when the file cannot be opened or its size cannot be found.
  static std::unique_ptr<FileByteSource> Open(const std::filesystem::path& path);

  int64_t size() const override { return size_; }
  bool read(int64_t offset, void* dst, size_t length) override;

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  FileByteSource(std::unique_ptr<std::FILE, Closer> file, int64_t size) : file_(std::move(file)), size_(size) {}

  std::unique_ptr<std::FILE, Closer> file_;
  int64_t size_;
};
