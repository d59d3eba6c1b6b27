// Writes small valid packages and members as seed inputs for the fuzz targets:
// make_seeds READER_DIR EXTRACTION_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "package/package_writer.h"

namespace {

void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

void PutField(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

std::vector<uint8_t> ExtractionInput(bool compressed, int32_t offset, int32_t packed, int32_t size,
                                     const std::vector<uint8_t>& file) {
  std::vector<uint8_t> in{static_cast<uint8_t>(compressed ? 1 : 0)};
  PutField(in, offset);
  PutField(in, packed);
  PutField(in, size);
  in.insert(in.end(), file.begin(), file.end());
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds READER_DIR EXTRACTION_DIR\n");
    return 2;
  }
  const std::filesystem::path readerDir = argv[1], extractionDir = argv[2];
  std::filesystem::create_directories(readerDir);
  std::filesystem::create_directories(extractionDir);

  PackageContent empty;
  Write(readerDir / "empty", WritePackage(empty));

  PackageContent c;
  c.strings[psTitle] = "Seed";
  c.strings[psEffect] = "\x01\x02";
  c.preview = Text("BMpreview");
  c.logo = CompressMember(Text("logo logo logo"));
  c.background = CompressMember(Text("background"));
  TItemRecord item;
  item.Ext = ".jpg";
  item.Caption = "cap";
  c.items.push_back({item, CompressMember(Text("picture picture picture"))});
  TMaskRecord mask;
  c.masks.push_back({mask, StoreMember(Text("mask"))});
  TSoundRecord sound;
  sound.Ext = ".wav";
  c.sounds.push_back({sound, StoreMember(Text("RIFF"))});
  TMelodyRecord melody;
  melody.Ext = ".mid";
  c.melodies.push_back({melody, CompressMember(Text("MThd music"))});
  c.melodyTableSlack = 4;
  std::vector<uint8_t> full = Text("MZ template");
  const std::vector<uint8_t> package = WritePackage(c);
  full.insert(full.end(), package.begin(), package.end());
  Write(readerDir / "full", full);

  const PackedMember packed = CompressMember(Text("a member that inflates to some bytes, some bytes, some bytes"));
  const int32_t n = static_cast<int32_t>(packed.bytes.size());
  Write(extractionDir / "compressed", ExtractionInput(true, 0, n, static_cast<int32_t>(packed.size), packed.bytes));
  Write(extractionDir / "compressed_cut", ExtractionInput(true, 0, n, 10, packed.bytes));
  Write(extractionDir / "stored", ExtractionInput(false, 2, 5, 5, Text("..stored..")));
  return 0;
}
