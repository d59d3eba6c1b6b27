// Fuzzes the package reader on whole file images: trailer, layout, strings, tables, the ReadData
// steps in both flavours, and the extraction of every member the records address.

#include <cstddef>
#include <cstdint>

#include "package/member_extraction.h"
#include "package/package_reader.h"
#include "package/read_data.h"

namespace {

// Accepts and counts every byte, so members are copied to the end without being kept.
struct CountingSink final : ByteSink {
  size_t bytes = 0;
  bool open() override { return true; }
  bool write(const uint8_t*, size_t n) override {
    bytes += n;
    return true;
  }
};

// An empty temporary folder and no reporting, so ReadData's failure paths run with no side
// effects.
struct QuietHooks final : ReadDataHooks {
  std::filesystem::path TempFolder() override { return {}; }
  void ReportFailure(const ReadFailureMessage&) override {}
};

// Every record of each table and the six sections are copied, and each result is ignored: only
// reading inside the bytes is checked.
void ExtractAll(ByteSource& source, const Package& p) {
  CountingSink sink;
  for (const auto& r : p.items) CopyMember(source, ItemMember(p.layout, r), sink);
  for (const auto& r : p.masks) CopyMember(source, MaskMember(p.layout, r), sink);
  for (const auto& r : p.sounds) CopyMember(source, SoundMember(p.layout, r), sink);
  for (const auto& r : p.melodies) CopyMember(source, MelodyMember(p.layout, r), sink);
  for (Section s : {Section::FlashPlayer, Section::Preview, Section::Banner, Section::ExitBanner, Section::Logo,
                    Section::Background})
    CopyMember(source, SectionMember(p.layout, p.header, s), sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryByteSource source({data, size});
  // Members are extracted only from a package the reader accepted.
  if (auto package = ReadPackage(source)) ExtractAll(source, *package);
  // ReadData runs in both modes on the same bytes even when ReadPackage refused them, each time
  // into a fresh Package.
  for (bool configMode : {false, true}) {
    QuietHooks hooks;
    Package p;
    ReadData(source, {configMode, false}, p, hooks);
  }
  return 0;
}
