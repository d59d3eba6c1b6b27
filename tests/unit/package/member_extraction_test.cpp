/*
 * Tests for writing one package member to a file. ExtractMemberFrom reads the span's bytes from a
 * ByteSource and either inflates them as a zlib stream or copies them as stored bytes. On failure
 * an existing destination keeps its old content, and an incomplete copy is removed. Each test gets
 * its own temp folder, and FileWith puts the member behind 100 filler bytes, so the spans used
 * here start at offset 100. RecordingSource wraps a memory source to log read lengths and to fail
 * one chosen read.
 */
#include "package/member_extraction.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "package_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A source that remembers the length of every read.
class RecordingSource final : public ByteSource {
 public:
  explicit RecordingSource(std::span<const uint8_t> bytes) : inner_(bytes) {}
  int64_t size() const override { return inner_.size(); }
  bool read(int64_t offset, void* dst, size_t length) override {
    reads.push_back(length);
    // After the push, reads.size() is the 1-based number of this read, so failingRead = 2 fails
    // the second read. The value 0 never matches.
    return reads.size() != failingRead && inner_.read(offset, dst, length);
  }
  std::vector<size_t> reads;
  size_t failingRead = 0;  // 1-based; 0 = none fails

 private:
  MemoryByteSource inner_;
};

class Extraction : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name includes the test name so tests never share files; remove_all clears any
    // leftovers from an earlier run.
    dir = fs::temp_directory_path() /
          ("sss_extract_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    dest = dir / "SSIMG.jpg";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file of `lead` filler bytes followed by `member`.
  static std::vector<uint8_t> FileWith(const std::vector<uint8_t>& member, size_t lead = 100) {
    // Filler from a seed the members do not use, so a read at the wrong offset returns different
    // bytes.
    std::vector<uint8_t> file = Pattern(lead, 77);
    file.insert(file.end(), member.begin(), member.end());
    return file;
  }
  bool Extract(const std::vector<uint8_t>& file, const MemberSpan& span) {
    MemoryByteSource source(file);
    return ExtractMemberFrom(source, dest, span);
  }

  fs::path dir, dest;
};

TEST_F(Extraction, CompressedMemberIsCutToSizeOrKeepsWhatItProduced) {
  const std::vector<uint8_t> content = Pattern(10000, 3);
  const PackedMember packed = CompressMember(content);
  const std::vector<uint8_t> file = FileWith(packed.bytes);
  const int64_t n = static_cast<int64_t>(packed.bytes.size());

  // Span fields are offset 100, packed length n, output size 10000, and the flag that selects
  // inflation.
  ASSERT_TRUE(Extract(file, {100, n, 10000, true}));
  EXPECT_EQ(ReadFile(dest), content);

  // Inflates to more than Size: exactly Size bytes.
  ASSERT_TRUE(Extract(file, {100, n, 4000, true}));
  EXPECT_EQ(ReadFile(dest), std::vector<uint8_t>(content.begin(), content.begin() + 4000));

  // Inflates to fewer: the produced length.
  ASSERT_TRUE(Extract(file, {100, n, 50000, true}));
  EXPECT_EQ(ReadFile(dest), content);

  // A size field far beyond what the stream holds costs no allocation of that size.
  ASSERT_TRUE(Extract(file, {100, n, INT32_MAX, true}));
  EXPECT_EQ(ReadFile(dest).size(), 10000u);
}

TEST_F(Extraction, DamagedStreamLeavesAnOlderFileUntouched) {
  const std::vector<uint8_t> older = Bytes("older picture");
  PackedMember packed = CompressMember(Pattern(5000, 4));
  const int64_t n = static_cast<int64_t>(packed.bytes.size());

  std::vector<uint8_t> damaged = packed.bytes;
  // Flips every bit of one byte in the middle of the deflate data.
  damaged[n / 2] ^= 0xFF;
  std::vector<uint8_t> badHeader = packed.bytes;
  // Zeroes the first byte of the zlib header.
  badHeader[0] = 0x00;
  const std::vector<uint8_t> truncated(packed.bytes.begin(), packed.bytes.begin() + n / 2);

  for (const auto& [name, stream] : std::vector<std::pair<std::string, std::vector<uint8_t>>>{
           {"flipped byte", damaged}, {"bad zlib header", badHeader}, {"truncated", truncated}}) {
    // Rewritten before each case, so the check shows that this case left the older file alone.
    WriteFile(dest, older);
    EXPECT_FALSE(Extract(FileWith(stream), {100, static_cast<int64_t>(stream.size()), 5000, true})) << name;
    EXPECT_EQ(ReadFile(dest), older) << name;
  }
}

// Damage that lies beyond the first `Size` bytes of output, or in the checksum alone, still
// makes the member damaged: the stream is read to its end and its checksum compared.
TEST_F(Extraction, AStreamIsGoodOnlyWhenItEndsWithItsChecksum) {
  const std::vector<uint8_t> content = Pattern(20000, 9);
  const std::vector<uint8_t> good = CompressMember(content).bytes;
  const size_t n = good.size();
  std::vector<uint8_t> lateDamage = good;
  lateDamage[n - 12] ^= 0x55;  // deflate data near the end: output far past the first 4000 bytes
  std::vector<uint8_t> wrongChecksum = good;
  wrongChecksum[n - 1] ^= 0x01;
  // Drops the 4-byte Adler-32 trailer that ends a zlib stream.
  const std::vector<uint8_t> noChecksum(good.begin(), good.end() - 4);
  const std::vector<uint8_t> endsEarly(good.begin(), good.end() - 40);
  const std::vector<uint8_t> older = Bytes("older picture");

  // Sizes below, equal to and at zero relative to the 20000 bytes of content; a damaged stream
  // must fail at every one.
  for (const int64_t size : {int64_t{4000}, int64_t{20000}, int64_t{0}}) {
    for (const auto& [name, stream] : std::vector<std::pair<std::string, std::vector<uint8_t>>>{
             {"damaged after Size bytes", lateDamage},
             {"wrong checksum", wrongChecksum},
             {"checksum missing", noChecksum},
             {"ends early", endsEarly}}) {
      SCOPED_TRACE(name + ", Size " + std::to_string(size));
      std::vector<uint8_t> out = Bytes("left over");
      EXPECT_FALSE(InflateMember(stream, size, out));
      // On failure the output vector is cleared, not left holding earlier bytes.
      EXPECT_TRUE(out.empty());
      WriteFile(dest, older);
      EXPECT_FALSE(Extract(FileWith(stream), {100, static_cast<int64_t>(stream.size()), size, true}));
      EXPECT_EQ(ReadFile(dest), older);
    }
    // The sound stream, longer than Size, is cut at Size and good.
    std::vector<uint8_t> out;
    ASSERT_TRUE(InflateMember(good, size, out)) << size;
    // With Size 0 the expected output is empty, yet the whole stream must still verify.
    EXPECT_EQ(out, std::vector<uint8_t>(content.begin(), content.begin() + size));
  }
}

TEST_F(Extraction, StoredMemberIsCopiedInBlocksOf512KiB) {
  // 1048577 = 2 * 524288 + 1, so the copy takes two full 512 KiB blocks and one final byte.
  const std::vector<uint8_t> content = Pattern(1048577, 5);
  const std::vector<uint8_t> file = FileWith(content);
  RecordingSource source(file);
  ASSERT_TRUE(ExtractMemberFrom(source, dest, {100, 1048577, 1048577, false}));
  EXPECT_EQ(source.reads, (std::vector<size_t>{524288, 524288, 1}));
  EXPECT_EQ(ReadFile(dest), content);

  // A read error in the middle removes the incomplete copy.
  RecordingSource failing(file);
  // The second of the three reads fails, after the first block has already been written.
  failing.failingRead = 2;
  EXPECT_FALSE(ExtractMemberFrom(failing, dest, {100, 1048577, 1048577, false}));
  EXPECT_FALSE(fs::exists(dest));
}

TEST_F(Extraction, SameNameIsReplacedAndAnEmptyStoredMemberGivesAnEmptyFile) {
  const std::vector<uint8_t> file = FileWith(Bytes("second"));
  WriteFile(dest, Bytes("a much longer first member"));
  // The shorter member must replace the longer file completely, with no bytes of the first content
  // left after it.
  ASSERT_TRUE(Extract(file, {100, 6, 6, false}));
  EXPECT_EQ(ReadFile(dest), Bytes("second"));
  // A stored member of length 0 still creates the destination, as an empty file.
  ASSERT_TRUE(Extract(file, {100, 0, 0, false}));
  EXPECT_TRUE(fs::exists(dest));
  EXPECT_EQ(fs::file_size(dest), 0u);
}

TEST_F(Extraction, MembersOutsideTheFileCreateNothing) {
  const std::vector<uint8_t> packedBytes = CompressMember(Pattern(100, 6)).bytes;
  const std::vector<uint8_t> file = FileWith(packedBytes);
  const int64_t size = static_cast<int64_t>(file.size());
  // The spans: negative offset, reaching past the end (size - 5 + 10), negative lengths, offset or
  // length near INT64_MAX so the sum overflows, compressed with packed length 0 or negative,
  // packed length past the end from offset 100, negative offset, and negative output size.
  const std::vector<MemberSpan> bad = {
      {-1, 10, 10, false},        {size - 5, 10, 10, false},   {0, -5, -5, false},
      {INT64_MAX, 10, 10, false}, {10, INT64_MAX, INT64_MAX, false},
      {100, 0, 100, true},        {100, -3, 100, true},        {100, size, 100, true},
      {-100, 20, 100, true},      {100, 20, -1, true},         {100, INT64_MAX, 100, true},
  };
  WriteFile(dest, Bytes("older"));
  for (const MemberSpan& m : bad) {
    EXPECT_FALSE(Extract(file, m)) << m.offset << " " << m.packedSize << " " << m.size;
    EXPECT_EQ(ReadFile(dest), Bytes("older"));
  }
}

TEST_F(Extraction, ExtractMemberWorksOnFilesAndSwallowsErrors) {
  const std::vector<uint8_t> content = Pattern(2000, 8);
  const PackedMember packed = CompressMember(content);
  const fs::path source = dir / "saver.scr";
  WriteFile(source, FileWith(packed.bytes));
  // Arguments are source path, destination, inflate flag, offset, packed length and output size.
  // There is no result, so success is checked through the destination file.
  ExtractMember(source, dest, true, 100, static_cast<int64_t>(packed.bytes.size()), 2000);
  EXPECT_EQ(ReadFile(dest), content);

  // A missing source produces no output file.
  ExtractMember(dir / "missing.scr", dir / "out.bin", false, 0, 10, 10);
  EXPECT_FALSE(fs::exists(dir / "out.bin"));
  // A destination that cannot be created (its folder is missing) is simply not made.
  ExtractMember(source, dir / "no" / "such" / "file.bin", false, 0, 10, 10);
  EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
