// Writes small valid inputs as seeds for every fuzz target, into CORPUS_ROOT/<target>:
// make_seeds CORPUS_ROOT

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/gif_bytes.h"
#include "fixtures/swf_movie.h"
#include "fixtures/swf_test_movies.h"
#include "package/package_writer.h"

namespace {

// Opens the file in binary mode, so every byte, NUL included, is written as it is, and a seed left
// from an earlier run with the same name is overwritten.
void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters one byte each, with no terminator; "RIFF" gives four bytes.
std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Appends v as a 32-bit little-endian field, lowest byte first, through uint32_t so negative
// values keep their two's complement bits: 5 gives 05 00 00 00 and -1 gives FF FF FF FF.
void PutField(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Builds the layout the member_extraction target reads back. Byte 0 is the flag, whose bit 0 means
// compressed. Then come offset, packed size and size, four bytes each, 13 bytes in all, and then
// the file image.
std::vector<uint8_t> ExtractionInput(bool compressed, int32_t offset, int32_t packed, int32_t size,
                                     const std::vector<uint8_t>& file) {
  std::vector<uint8_t> in{static_cast<uint8_t>(compressed ? 1 : 0)};
  PutField(in, offset);
  PutField(in, packed);
  PutField(in, size);
  in.insert(in.end(), file.begin(), file.end());
  return in;
}


// A member the show's host reads as a small picture: its first two bytes give its size.
std::vector<uint8_t> Picture(uint8_t w, uint8_t h, uint8_t shade) { return {w, h, shade, 0x40, 0x80, 0xFF, 0x10}; }

// Widens each byte to a UTF-16 little-endian unit with a zero high byte, as the command_line
// target pairs bytes; "/s" gives 2F 00 73 00.
std::vector<uint8_t> Utf16(const std::string& s) {
  std::vector<uint8_t> out;
  for (unsigned char ch : s) out.insert(out.end(), {ch, 0});
  return out;
}

// A show with every kind of section and field the show reads: captions, masks, sounds, logo,
// background, an opening item, own effects and speeds.
std::vector<uint8_t> ShowPackage(int32_t displayOrder, bool introItem, int32_t stretch) {
  PackageContent c;
  c.header.Seconds = 2;
  c.header.DisplayOrder = displayOrder;
  c.header.IntroItem = introItem;
  c.header.Stretch = stretch;
  c.header.EffectSpeed = 7;
  c.header.GradientStyle = 5;
  c.header.RandomColors = c.header.RandomGradient = c.header.RepaintBackground = true;
  c.header.BackgroundPictureMode = 2;
  c.header.LogoPosition = 5;
  c.header.LogoX = c.header.LogoY = 3;
  c.header.LogoTransparentColor = 0x00FFFFFF;
  c.header.BackgroundExt = c.header.LogoExt = ".bmp";
  c.strings[psTitle] = "Seed show";
  c.strings[psEffect] = "\x01\x17\x41\x45\x4D\x60\x66\x70\x78";
  c.strings[psInterfaceTexts] = "Screen Saver\r\nGeneral=Allgemein\r\n";
  c.logo = CompressMember(Picture(4, 3, 0x11));
  c.background = CompressMember(Picture(5, 5, 0x22));
  const char* exts[] = {".jpg", ".gif", ".png", ".swf", ".avi"};
  // Odd items get a caption and mask 0 and are stored; even ones have no mask and are compressed.
  // Item 2 takes sound 0, item 3 its own effects and speed, and item 0 stretch -1.
  for (int i = 0; i < 5; ++i) {
    TItemRecord item;
    item.Ext = exts[i];
    item.Caption = i % 2 ? "Caption" : "";
    item.CaptionPosition = i;
    item.CaptionSize = 10;
    item.CaptionTransparent = i % 2;
    item.Stretch = i == 0 ? -1 : i;
    item.MaskIndex = i % 2 ? 0 : -1;
    item.SoundIndex = i == 2 ? 0 : -1;
    item.ImageEffects = i;
    item.Duration = i;
    if (i == 3) {
      item.Effects = "\x73\x74";
      item.EffectSpeed = 1;
    }
    // Pictures shrink in height as they grow in width: item 0 is 6 by 9, item 4 is 10 by 5.
    const std::vector<uint8_t> picture = Picture(static_cast<uint8_t>(6 + i), static_cast<uint8_t>(9 - i), uint8_t(i));
    c.items.push_back({item, i % 2 ? StoreMember(picture) : CompressMember(picture)});
  }
  TMaskRecord mask;
  c.masks.push_back({mask, CompressMember(Picture(3, 3, 0x80))});
  TSoundRecord sound;
  sound.Ext = ".wav";
  c.sounds.push_back({sound, StoreMember(Text("RIFF"))});
  // The show target turns these three bytes into a 41 by 31 frame (1 + 40 % 80, 1 + 30 % 60) with
  // presentation mode off (0 & 1). They also start the 96 bytes its stored settings come from.
  std::vector<uint8_t> full = {40, 30, 0};  // the template's place: frame size and mode
  const std::vector<uint8_t> package = WritePackage(c);
  full.insert(full.end(), package.begin(), package.end());
  return full;
}

}  // namespace

// Exactly one argument is required; anything else prints the usage line and exits with 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds CORPUS_ROOT\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // create_directories makes missing parents and does nothing when the folder exists, so a rerun
  // into the same root works.
  auto dir = [&](const char* target) {
    std::filesystem::create_directories(root / target);
    return root / target;
  };
  const std::filesystem::path readerDir = dir("package_reader"), extractionDir = dir("member_extraction");

  // A package from default content, the smallest input the writer makes.
  PackageContent empty;
  Write(readerDir / "empty", WritePackage(empty));
  // One member in every table and section the writer takes, melodies included, so each extraction
  // path in the reader target has something to copy.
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
  // The package is appended after other leading bytes, and this same image seeds the show target
  // below.
  std::vector<uint8_t> full = Text("MZ template");
  const std::vector<uint8_t> package = WritePackage(c);
  full.insert(full.end(), package.begin(), package.end());
  Write(readerDir / "full", full);

  // n is the packed length; "compressed" asks for the whole unpacked size.
  const PackedMember packed = CompressMember(Text("a member that inflates to some bytes, some bytes, some bytes"));
  const int32_t n = static_cast<int32_t>(packed.bytes.size());
  Write(extractionDir / "compressed", ExtractionInput(true, 0, n, static_cast<int32_t>(packed.size), packed.bytes));
  // Asks for only 10 bytes of a stream that inflates to more, so the target's check that output
  // never passes the member's size has a case to meet.
  Write(extractionDir / "compressed_cut", ExtractionInput(true, 0, n, 10, packed.bytes));
  // A stored member at offset 2 with 5 bytes, which is "store" within "..stored..".
  Write(extractionDir / "stored", ExtractionInput(false, 2, 5, 5, Text("..stored..")));

  const std::filesystem::path showDir = dir("show");
  Write(showDir / "full", full);
  // The three variants differ in display order (0, 1, 2), in whether there is an opening item and
  // in stretch.
  Write(showDir / "sequential", ShowPackage(0, false, 0));
  Write(showDir / "random_intro", ShowPackage(1, true, 3));
  Write(showDir / "shuffle", ShowPackage(2, false, 5));

  const std::filesystem::path textsDir = dir("interface_texts");
  // The first line names the section the interface_texts target looks for, here "Screen Saver".
  Write(textsDir / "panel", Text("Screen Saver\r\nGeneral=Allgemein\r\nOK=Gut\r\nTwo#13lines=Zwei#13Zeilen\r\n"));
  // The first line is "Other", so that section is the one searched, among lines ending in \n, \r
  // and \r\n and a value that starts with '='.
  Write(textsDir / "sections", Text("Other\nx=y\nScreen Saver\rAbout=Info\r\nScreen Saver\nClose==Done"));

  const std::filesystem::path effectsDir = dir("effect_list");
  Write(effectsDir / "some", Text("\x01\x05\x78"));
  std::string all;
  // Each of the values 1 to 120 once, in order, one byte each.
  for (int e = 1; e <= 120; ++e) all.push_back(static_cast<char>(e));
  Write(effectsDir / "all", Text(all));
  // The length is given, so the leading zero byte stays; a plain C string would end there.
  Write(effectsDir / "invalid", Text(std::string("\x00\x79\xFF\x03", 4)));

  const std::filesystem::path lineDir = dir("command_line");
  // Utf16 only widens bytes, so these lines hold only single-byte characters.
  Write(lineDir / "saver", Utf16("C:\\WINDOWS\\ssplayer.scr /s"));
  Write(lineDir / "preview", Utf16("ssplayer.scr /p 1234"));
  // Quotes keep a path with spaces as one parameter.
  Write(lineDir / "config", Utf16("\"C:\\My Shows\\x.scr\" /c:-55"));
  // The "" is an empty quoted parameter, the only kind the command_line target lets be empty, and
  // the handle sits at the top of the 32-bit unsigned range.
  Write(lineDir / "presentation", Utf16("\"D:\\Show.EXE\" \"\" /a 4294967295"));

  const std::filesystem::path manifestDir = dir("manifest");
  // Only bare file names, so the manifest target's separator and dot-name filter lets it through.
  // Each name is one that target's media folder holds, and the last item is given as a plain
  // string.
  Write(manifestDir / "example", Text(R"({"Template": "template.scr", "CompressMembers": true,
    "Header": {"Seconds": 8, "DisplayOrder": 2, "EffectSpeed": 5, "Stretch": 4, "BackColor": "#000040",
               "GradientStyle": 3, "LogoPosition": 8, "LogoX": 10, "LogoY": -10, "Loop": true},
    "Strings": {"Title": "Seed", "Effect": "1-22,115-120", "InterfaceTexts": ["Screen Saver", "About=Info"]},
    "Logo": "logo.gif", "Masks": ["b.png"], "Sounds": ["s.wav"], "Melodies": ["m.mid"],
    "Items": [{"File": "a.jpg", "Caption": "Seed", "CaptionPosition": 7, "CaptionSize": 18},
              {"File": "b.png", "MaskIndex": 0, "SoundIndex": 0, "Duration": 12},
              {"File": "a.jpg", "ImageEffects": 4, "Effects": "115-120", "EffectSpeed": 2}, "b.png"]})"));
  const std::filesystem::path swfDir = dir("swf_header");
  const fixtures::SwfMovieSpec movies[] = {
      {11000, 8000, 15}, {11000, 8000, 15, 12 << 8, 18, 'C'}, {11000, 8000, 15, 12 << 8, 1, 'Z'},
      {0x7FFFFFFF, 20, 31}, {0, 0, 0}, {640, 480, 11, 0x1880, 75, 'C'},
  };
  // Seeds are named by their index, movie0 through movie5.
  for (size_t i = 0; i < std::size(movies); ++i) Write(swfDir / ("movie" + std::to_string(i)), fixtures::swfMovie(movies[i]));

  // Whole movies of our own writing: the vector movie plain and packed, and one with a sprite,
  // frame actions and a clip layer.
  const std::filesystem::path movieDir = dir("swf_movie");
  Write(movieDir / "vector", fixtures::vector_movie::write('F'));
  Write(movieDir / "vector_packed", fixtures::vector_movie::write('C'));
  {
    fixtures::SwfWriter inner(2000, 2000, 12);
    inner.place(1, 1, 0, 0);
    inner.showFrame();
    inner.place(1, -1, 300, 0, true);
    inner.showFrame();
    fixtures::SwfWriter w(4000, 3000, 12);
    w.rectangle(1, 800, 600, {200, 20, 20});
    w.sprite(2, inner);
    w.place(1, 1, 0, 0, false, 1, -1, 3);
    w.place(2, 2, 100, 100);
    w.label("loop");
    // The actions go to the label set on this same frame and play, so the one-frame movie returns
    // to it.
    w.actions({fixtures::swf_action::gotoLabel("loop"), fixtures::swf_action::play()});
    w.showFrame();
    Write(movieDir / "sprite_clip_actions", w.finish());
  }

  // A JPEG start with an EXIF block (orientation 6, Intel order) and a TIFF header (Motorola).
  const std::filesystem::path exifDir = dir("exif_orientation");
  Write(exifDir / "jpeg6", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I',
                                                42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0,
                                                0, 0, 0, 0, 0xFF, 0xDA, 0x00, 0x02});
  Write(exifDir / "tiff8", std::vector<uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 8,
                                                0, 0, 0, 0, 0, 0});

  // GIFs as ImageMagick and gifsicle write them, and one with every kind of extension.
  const std::filesystem::path gifDir = dir("gif_file");
  // SSS_GIF_FIXTURES is a folder path the build supplies; overwrite_existing keeps copy_file from
  // throwing when a rerun finds the file already there.
  for (const auto& entry : std::filesystem::directory_iterator(SSS_GIF_FIXTURES))
    if (entry.path().extension() == ".gif")
      std::filesystem::copy_file(entry.path(), gifDir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  gif_bytes::Builder gif(6, 4);
  gif.Loop().Control(2, 5, 3).Comment("c").PlainText().Filled(6, 4, 1).Control(3, 5).Image(1, 1, 3, 2, {0, 1, 2, 3, 2, 1});
  Write(gifDir / "extensions", gif.Bytes());
  return 0;
}
