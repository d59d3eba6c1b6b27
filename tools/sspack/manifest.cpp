/*
 * Turns a JSON manifest into a BuildPlan, and turns package values back into manifest JSON.
 * parseManifest parses the text and runs ManifestReader. The reader checks every key against fixed
 * lists, converts values with small checked helpers and loads each named file. It throws
 * SspackError at the first bad value, tagged with a path like "Items[2].Caption". Header and item
 * records are filled from FieldSpec tables that pair a manifest name, a value kind and a member
 * pointer. headerJson and itemFieldsJson walk the same tables in reverse, so the names and forms
 * they write are ones the reader accepts.
 */
#include "manifest.h"
#include "manifest_json.h"

#include "ansi_text.h"
#include "file_io.h"
#include "sspack_error.h"
#include "settings/effect_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <variant>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Used as the full signed 32-bit range of the item field Duration and as the upper bound of the
// index fields.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// Bounds, in both directions, of the LogoX, LogoY, CaptionX and CaptionY offsets.
constexpr int64_t kMarginLimit = 32767;
// The show timer runs for Seconds x 1000 milliseconds, a 32-bit value.
constexpr int64_t kMaxSeconds = kInt32Max / 1000;

// Every manifest error goes through here, giving messages such as "Header.Seconds: 0 is out of
// range 1..2147483", where `where` is the dotted path of the value.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
  throw SspackError(where + ": " + message);
}

// ---- values ------------------------------------------------------------------------------

int64_t integerOf(const json& v, const std::string& where) {
  // nlohmann keeps non-negative literals as unsigned, so these are checked first; a value above
  // the int64 maximum is refused rather than wrapped to a negative number.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) fail(where, "number too large");
    return static_cast<int64_t>(u);
  }
  // Floating-point values such as 5.0 fail here, as do strings, booleans and null.
  if (!v.is_number_integer()) fail(where, "expected a whole number, got " + v.dump());
  return v.get<int64_t>();
}

// Both bounds are inclusive. Callers narrow the result to int32_t or uint8_t after this check, so
// the bounds must fit the target field.
int64_t integerIn(const json& v, int64_t min, int64_t max, const std::string& where) {
  int64_t n = integerOf(v, where);
  if (n < min || n > max) {
    fail(where, std::to_string(n) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
  }
  return n;
}

bool flagOf(const json& v, const std::string& where) {
  if (!v.is_boolean()) fail(where, "expected true or false, got " + v.dump());
  return v.get<bool>();
}

std::string textOf(const json& v, const std::string& where) {
  if (!v.is_string()) fail(where, "expected a string, got " + v.dump());
  return v.get<std::string>();
}

// A package text: UTF-8 in the manifest, Windows-1252 in the package, at most `maxBytes`.
std::string ansiTextOf(const json& v, size_t maxBytes, const std::string& where) {
  // The length limit applies after conversion, so it counts Windows-1252 bytes, not UTF-8 bytes:
  // "é" is two bytes in the manifest but one byte here.
  std::string s = utf8ToAnsi(textOf(v, where), where);
  if (s.size() > maxBytes) {
    fail(where, "text of " + std::to_string(s.size()) + " characters is longer than " + std::to_string(maxBytes));
  }
  return s;
}

// A Windows colour value: a number, "#RRGGBB" or "none".
uint32_t colourOf(const json& v, const std::string& where) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s == "none") return kColorNone;
    // Only exactly seven characters pass, '#' and six hex digits. "#FFF" and "FF8000" are refused,
    // while "#ff8000" is accepted because isxdigit takes lower case.
    bool hex = s.size() == 7 && s[0] == '#' &&
               std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex) fail(where, "expected a number, \"#RRGGBB\" or \"none\", got \"" + s + "\"");
    uint32_t rgb = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    // The red and blue bytes are swapped. "#FF8000" gives rgb 0xFF8000, which becomes 0x0080FF.
    // colourJson undoes this.
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;  // Windows keeps 0x00BBGGRR
  }
  // A plain number is taken as an already encoded 32-bit value, so special values above 0x00FFFFFF
  // pass through unchanged.
  return static_cast<uint32_t>(integerIn(v, 0, 0xFFFFFFFF, where));
}

// One effect number or range of a list like "1-5,9,120".
void addEffectRange(std::string_view part, EffectChecks& checks, const std::string& where) {
  // At most three digits are allowed, so std::stoi can never overflow. An empty side, as in "3-",
  // "-3" or an empty part between two commas, is rejected here.
  auto number = [&](std::string_view digits) {
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
      fail(where, "\"" + std::string(part) + "\" is not an effect number or range");
    }
    int n = std::stoi(std::string(digits));
    if (n < 1 || n > kEffectCount) fail(where, std::to_string(n) + " is out of range 1..120");
    return n;
  };
  // Only the first dash splits the part. In "1-2-3" the second side "2-3" then fails the digit
  // check.
  size_t dash = part.find('-');
  int first = number(part.substr(0, dash));
  int last = dash == std::string_view::npos ? first : number(part.substr(dash + 1));
  // Ranges are inclusive and "7-7" is allowed. Repeated or overlapping ranges just set the same
  // checks again.
  if (last < first) fail(where, "range \"" + std::string(part) + "\" runs backwards");
  for (int n = first; n <= last; ++n) checks[static_cast<size_t>(n - 1)] = true;
}

// An effect selection: "all", a list of numbers and ranges like "1-5,9,120" ("" selects none),
// or an array of effect numbers.
std::string effectsOf(const json& v, const std::string& where) {
  EffectChecks checks{};
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Spaces are dropped first, so "1 - 5, 9" is read as "1-5,9". Other whitespace is not removed.
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    if (s == "all") {
      checks.fill(true);
    } else {
      // An empty string runs no parts and selects nothing. A trailing comma, as in "1,", ends the
      // loop without an empty part.
      for (size_t start = 0; start < s.size();) {
        size_t comma = std::min(s.find(',', start), s.size());
        addEffectRange(std::string_view(s).substr(start, comma - start), checks, where);
        start = comma + 1;
      }
    }
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) {
      // Array elements must be whole numbers; a string such as "3" fails. Each error path names
      // its index, e.g. "Items[0].Effects[2]".
      int64_t n = integerIn(v[i], 1, kEffectCount, where + "[" + std::to_string(i) + "]");
      checks[static_cast<size_t>(n - 1)] = true;
    }
  } else {
    fail(where, "expected \"all\", a list like \"1-5,9\" or an array of effect numbers 1..120");
  }
  // Whatever the input form, the result is the canonical encoding built by EffectsToString from
  // the checks.
  return EffectsToString(checks);
}

// ---- field tables ------------------------------------------------------------------------

enum class Kind { Int, Colour, Flag, IntFlag, Text, Effects };

// One manifest field of record type R. `kind` selects the converter in applyField and fieldJson,
// and it must match the pointer type held in `member`, or std::get throws std::bad_variant_access.
template <class R>
struct FieldSpec {
  std::string_view name;
  Kind kind;
  std::variant<int32_t R::*, uint32_t R::*, bool R::*, std::string R::*> member;
  // For Int, `min` and `max` are an inclusive range. Text uses only `max`, as a byte limit after
  // conversion. The other kinds ignore both.
  int64_t min = 0;  // Int: range; Text: maximum length in `max`
  int64_t max = 0;
};

template <class R>
void applyField(const FieldSpec<R>& f, const json& v, R& r, const std::string& where) {
  // Each case converts and range-checks first and writes the member only on success, so a failing
  // value leaves the record unchanged before the exception propagates.
  switch (f.kind) {
    case Kind::Int: r.*std::get<int32_t R::*>(f.member) = static_cast<int32_t>(integerIn(v, f.min, f.max, where)); break;
    case Kind::Colour: r.*std::get<uint32_t R::*>(f.member) = colourOf(v, where); break;
    case Kind::Flag: r.*std::get<bool R::*>(f.member) = flagOf(v, where); break;
    // IntFlag members are int32_t in the record but booleans in the manifest; true stores 1.
    case Kind::IntFlag: r.*std::get<int32_t R::*>(f.member) = flagOf(v, where) ? 1 : 0; break;
    case Kind::Text: r.*std::get<std::string R::*>(f.member) = ansiTextOf(v, static_cast<size_t>(f.max), where); break;
    case Kind::Effects: r.*std::get<std::string R::*>(f.member) = effectsOf(v, where); break;
  }
}

const json& objectOf(const json& v, const std::string& where) {
  if (!v.is_object()) fail(where, "expected an object");
  return v;
}

// Applies every key of `obj` through the table; keys in `handled` are the caller's own.
template <class R>
void applyFields(const json& obj, std::span<const FieldSpec<R>> table,
                 std::initializer_list<std::string_view> handled, R& r, const std::string& where) {
  // Keys are handled in document order. A key that is neither in `handled` nor in the table fails
  // with its full path, e.g. "Header.Secs: unknown field".
  for (const auto& [key, value] : objectOf(obj, where).items()) {
    std::string fieldWhere = where + "." + key;
    if (std::find(handled.begin(), handled.end(), key) != handled.end()) continue;
    auto it = std::find_if(table.begin(), table.end(),
                           [&name = key](const FieldSpec<R>& f) { return f.name == name; });
    if (it == table.end()) fail(fieldWhere, "unknown field");
    applyField(*it, value, r, fieldWhere);
  }
}

using H = TPackageHeader;
// Header fields in the order headerJson writes them. Keys missing from the manifest keep the
// values set by defaultHeader.
const FieldSpec<H> kHeaderFields[] = {
    {"Seconds", Kind::Int, &H::Seconds, 1, kMaxSeconds},
    {"Stretch", Kind::Int, &H::Stretch, 0, 5},
    {"DisplayOrder", Kind::Int, &H::DisplayOrder, 0, 2},
    {"DesktopStart", Kind::Flag, &H::DesktopStart},
    {"Loop", Kind::Flag, &H::Loop},
    {"Mute", Kind::Flag, &H::Mute},
    {"ShuffleMelody", Kind::Flag, &H::ShuffleMelody},
    {"EffectSpeed", Kind::Int, &H::EffectSpeed, 1, 10},
    {"PlayOneRandom", Kind::Flag, &H::PlayOneRandom},
    {"ExitMouseMove", Kind::Flag, &H::ExitMouseMove},
    {"ExitMouseButton", Kind::Flag, &H::ExitMouseButton},
    {"ExitKeyboard", Kind::Flag, &H::ExitKeyboard},
    {"ExitESC", Kind::Flag, &H::ExitESC},
    {"DisableTwoMonitors", Kind::Flag, &H::DisableTwoMonitors},
    {"BackColor", Kind::Colour, &H::BackColor},
    {"BackColor2", Kind::Colour, &H::BackColor2},
    {"GradientStyle", Kind::Int, &H::GradientStyle, 1, 8},
    {"BackgroundPictureMode", Kind::Int, &H::BackgroundPictureMode, 0, 2},
    {"DesktopBackground", Kind::Flag, &H::DesktopBackground},
    {"RandomColors", Kind::Flag, &H::RandomColors},
    {"RandomGradient", Kind::Flag, &H::RandomGradient},
    {"RepaintBackground", Kind::Flag, &H::RepaintBackground},
    {"IntroItem", Kind::Flag, &H::IntroItem},
    {"MuteVideo", Kind::Flag, &H::MuteVideo},
    {"AllowCustomPlaylist", Kind::Flag, &H::AllowCustomPlaylist},
    {"WallpaperKey", Kind::Flag, &H::WallpaperKey},
    {"HideGeneralTab", Kind::Flag, &H::HideGeneralTab},
    {"HidePositionTab", Kind::Flag, &H::HidePositionTab},
    {"HideEffectsTab", Kind::Flag, &H::HideEffectsTab},
    {"HideSoundTab", Kind::Flag, &H::HideSoundTab},
    {"HideBehaviorTab", Kind::Flag, &H::HideBehaviorTab},
    {"LogoPosition", Kind::Int, &H::LogoPosition, 0, 8},
    {"LogoX", Kind::Int, &H::LogoX, -kMarginLimit, kMarginLimit},
    {"LogoY", Kind::Int, &H::LogoY, -kMarginLimit, kMarginLimit},
    {"LogoTransparentColor", Kind::Colour, &H::LogoTransparentColor},
    {"AllowPresentation", Kind::Flag, &H::AllowPresentation},
};

using I = TItemRecord;
// Item fields in the order itemFieldsJson writes them. File, Compress and Ext are not listed
// because memberOf reads them.
const FieldSpec<I> kItemFields[] = {
    {"CaptionPosition", Kind::Int, &I::CaptionPosition, 0, 8},
    {"CaptionColor", Kind::Colour, &I::CaptionColor},
    {"CaptionX", Kind::Int, &I::CaptionX, -kMarginLimit, kMarginLimit},
    {"CaptionY", Kind::Int, &I::CaptionY, -kMarginLimit, kMarginLimit},
    {"CaptionBackColor", Kind::Colour, &I::CaptionBackColor},
    {"CaptionFont", Kind::Text, &I::CaptionFont, 0, kCaptionFontWidth - 1},
    {"CaptionStyle", Kind::Int, &I::CaptionStyle, 0, 15},
    {"CaptionSize", Kind::Int, &I::CaptionSize, 1, 1000},
    {"Caption", Kind::Text, &I::Caption, 0, kCaptionWidth - 1},
    {"CaptionTransparent", Kind::IntFlag, &I::CaptionTransparent},
    {"CaptionMultiLine", Kind::IntFlag, &I::CaptionMultiLine},
    {"CaptionShadow", Kind::IntFlag, &I::CaptionShadow},
    {"Duration", Kind::Int, &I::Duration, kInt32Min, kInt32Max},
    {"Stretch", Kind::Int, &I::Stretch, -1, 5},
    {"MaskIndex", Kind::Int, &I::MaskIndex, -1, kInt32Max},
    {"SoundIndex", Kind::Int, &I::SoundIndex, -1, kInt32Max},
    {"ImageEffects", Kind::Int, &I::ImageEffects, 0, 7},
    {"Effects", Kind::Effects, &I::Effects},
    {"EffectSpeed", Kind::Int, &I::EffectSpeed, -1, 10},
};

// The 18 strings by their manifest names; the ones the player does not read keep their number.
constexpr std::array<std::string_view, kPackageStringCount> kStringNames{
    "Title",    "AboutText", "WebsiteUrl", "String3",    "String4",        "String5",
    "String6",  "String7",   "String8",    "String9",    "F1Link",         "ExitLink",
    "BannerLink", "ExitBannerLink", "String14", "String15", "Effect",       "InterfaceTexts"};

// ---- members -----------------------------------------------------------------------------

class ManifestReader {
 public:
  ManifestReader(const json& root, fs::path baseDir) : root_(root), baseDir_(std::move(baseDir)) {}

  // The order matters. CompressMembers is read before any member because memberOf uses
  // compressByDefault_. The header is applied before readSections, which writes extensions into
  // it; reading it later would wipe them. Masks and sounds come before items because checkItem
  // checks item indices against their counts.
  BuildPlan read() {
    objectOf(root_, "manifest");
    checkTopLevelKeys();
    BuildPlan plan;
    // Template is the only required key. Its path is resolved against baseDir_ but not opened
    // here.
    plan.templatePath = resolve(textOf(required("Template"), "Template"));
    if (const json* v = optional("CompressMembers")) compressByDefault_ = flagOf(*v, "CompressMembers");
    PackageContent& c = plan.content;
    c.header = defaultHeader();
    if (const json* v = optional("Header")) applyFields<H>(*v, kHeaderFields, {}, c.header, "Header");
    readStrings(c.strings);
    readSections(c);
    readPreview(plan);
    readMasks(c.masks);
    readSounds(c.sounds, plan.soundSources);
    readMelodies(c.melodies, plan.melodySources);
    readItems(c, plan.itemSources);
    return plan;
  }

 private:
  // The top-level keys ManifestReader accepts; checkTopLevelKeys refuses any other key before any
  // value is read.
  static constexpr std::array<std::string_view, 14> kTopLevel{
      "Template", "CompressMembers", "Header", "Strings", "FlashPlayer", "Preview", "Banner",
      "ExitBanner", "Logo", "Background", "Items", "Masks", "Sounds", "Melodies"};

  void checkTopLevelKeys() const {
    for (const auto& [key, value] : root_.items()) {
      // The error path is the bare key, e.g. "Foo: unknown field".
      if (std::find(kTopLevel.begin(), kTopLevel.end(), key) == kTopLevel.end()) fail(key, "unknown field");
    }
  }

  const json* optional(const char* key) const {
    auto it = root_.find(key);
    return it == root_.end() ? nullptr : &*it;
  }
  const json& required(const char* key) const {
    const json* v = optional(key);
    if (!v) fail(key, "missing");
    return *v;
  }

  fs::path resolve(const std::string& utf8) const {
    // The bytes are treated as UTF-8 through u8string, so non-ASCII names do not depend on the
    // local code page. An absolute path replaces baseDir_, as std::filesystem operator/ does.
    return baseDir_ / fs::path(std::u8string(utf8.begin(), utf8.end()));
  }

  std::vector<uint8_t> fileOf(const json& v, const std::string& where) const {
    fs::path p = resolve(textOf(v, where));
    try {
      return readWholeFile(p);
    } catch (const SspackError& e) {
      // The read error is reported again with the manifest field in front, so the user sees which
      // entry named the unreadable file.
      fail(where, e.what());
    }
  }

  static TPackageHeader defaultHeader() {
    // Values for header keys the manifest leaves out; all other members keep their defaults from
    // TPackageHeader.
    TPackageHeader h;
    h.Seconds = 5;
    h.EffectSpeed = 4;
    h.Loop = true;
    h.ExitMouseMove = h.ExitMouseButton = h.ExitKeyboard = h.ExitESC = true;
    h.GradientStyle = 1;
    h.LogoTransparentColor = kColorNone;
    h.AllowPresentation = true;
    return h;
  }

  void readStrings(PackageStrings& strings) const {
    // The Effect string starts with every effect selected, so a manifest without Strings.Effect
    // turns all of them on. The other strings keep their defaults.
    EffectChecks all;
    all.fill(true);
    strings[psEffect] = EffectsToString(all);
    const json* v = optional("Strings");
    if (!v) return;
    for (const auto& [key, value] : objectOf(*v, "Strings").items()) {
      std::string where = "Strings." + key;
      auto it = std::find(kStringNames.begin(), kStringNames.end(), key);
      if (it == kStringNames.end()) fail(where, "unknown field");
      // The position in kStringNames is the index into PackageStrings; stringsJson uses the same
      // mapping when writing.
      int index = static_cast<int>(it - kStringNames.begin());
      if (index == psEffect) {
        strings[index] = effectsOf(value, where);
      } else if (index == psInterfaceTexts && value.is_array()) {
        strings[index] = joinedLines(value, where);
      } else {
        strings[index] = ansiTextOf(value, kMaxPackageStringLength, where);
      }
    }
  }

  // Interface texts may be given as an array of lines, joined with CR LF.
  static std::string joinedLines(const json& lines, const std::string& where) {
    // ["a", "b"] becomes "a\r\nb", and an empty array becomes "". The length limit is checked on
    // the joined text, so the CR LF pairs count towards it.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += "\r\n";
      text += textOf(lines[i], where + "[" + std::to_string(i) + "]");
    }
    return ansiTextOf(json(text), kMaxPackageStringLength, where);
  }

  // Returns the extension with its dot in UTF-8 bytes: "pics/a.JPG" gives ".JPG", and a name
  // without a dot gives "".
  static std::string extensionOf(const std::string& utf8Path) {
    fs::path p(std::u8string(utf8Path.begin(), utf8Path.end()));
    std::u8string ext = p.extension().u8string();
    return std::string(ext.begin(), ext.end());
  }

  // A picture section: its bytes and, for the compressed ones, the extension in the header.
  void readSections(PackageContent& c) const {
    // FlashPlayer and Banner are kept as raw bytes, with no extension and no compression.
    if (const json* v = optional("FlashPlayer")) c.flashPlayer = fileOf(*v, "FlashPlayer");
    if (const json* v = optional("Banner")) c.banner = fileOf(*v, "Banner");
    readPackedSection("ExitBanner", c.exitBanner, c.header.ExitBannerExt);
    readPackedSection("Logo", c.logo, c.header.LogoExt);
    readPackedSection("Background", c.background, c.header.BackgroundExt);
  }

  // A BMP is stored as it is (the player stretches it over the preview window); any other picture
  // is made into the preview when the package is built.
  void readPreview(BuildPlan& plan) const {
    const json* v = optional("Preview");
    if (!v) return;
    // JSON null is the only way to set noPreview; leaving the key out means neither a stored
    // preview nor one made at build time.
    if (v->is_null()) {  // no preview picture at all
      plan.noPreview = true;
      return;
    }
    const std::string path = textOf(*v, "Preview");
    std::string ext = extensionOf(path);
    // The extension is compared in lower case, so "a.BMP" is stored directly too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ext == ".bmp") {
      plan.content.preview = fileOf(*v, "Preview");
      return;
    }
    std::error_code error;
    // Only existence is checked now, not the content. With the error_code overload a missing file
    // or a directory fails here instead of throwing a filesystem exception.
    if (!fs::is_regular_file(resolve(path), error)) fail("Preview", "cannot open " + resolve(path).string());
    plan.previewPicture = ItemSource{"Preview", resolve(path), false};
  }

  // These sections are always compressed, whatever CompressMembers says. The value must be a plain
  // path; there is no object form and no "Ext" override.
  void readPackedSection(const char* key, PackedMember& member, std::string& ext) const {
    const json* v = optional(key);
    if (!v) return;
    std::vector<uint8_t> bytes = fileOf(*v, key);
    // An empty file is refused here, while memberOf stores an empty file uncompressed.
    if (bytes.empty()) fail(key, "the file is empty");
    ext = checkedExtension(extensionOf(textOf(*v, key)), kExtensionWidth, key);
    member = CompressMember(bytes);
  }

  static std::string checkedExtension(const std::string& ext, size_t width, const std::string& where) {
    // The width is checked on the UTF-8 bytes before conversion, and the dot counts, so with a
    // width of 4 ".jpeg" fails.
    if (ext.empty()) fail(where, "the file name has no extension; give one with \"Ext\"");
    if (ext.size() > width) {
      fail(where, "extension \"" + ext + "\" is longer than " + std::to_string(width) + " characters");
    }
    return utf8ToAnsi(ext, where);
  }

  // A record member: "path" or {"File": path, "Compress": bool, ...}.
  struct MemberSource {
    // The packed bytes, the extension already converted to Windows-1252, the resolved path and the
    // effective compress choice, which the callers copy into records and ItemSources.
    PackedMember member;
    std::string ext;
    fs::path file;
    bool compress = false;
  };
  MemberSource memberOf(const json& entry, size_t extWidth, const std::string& where) const {
    // A bare string is the path. An object must contain "File", or the error names it, e.g.
    // "Sounds[1].File: missing".
    const json& file = entry.is_object() ? fieldOf(entry, "File", where) : entry;
    std::string fileWhere = entry.is_object() ? where + ".File" : where;
    std::vector<uint8_t> bytes = fileOf(file, fileWhere);
    bool compress = compressByDefault_;
    std::string ext = extensionOf(textOf(file, fileWhere));
    if (entry.is_object()) {
      // A per-entry "Compress" overrides the manifest-wide CompressMembers. "Ext" replaces the
      // extension taken from the file name, which is how a file without an extension can be used.
      if (auto it = entry.find("Compress"); it != entry.end()) compress = flagOf(*it, where + ".Compress");
      if (auto it = entry.find("Ext"); it != entry.end()) ext = textOf(*it, where + ".Ext");
    }
    MemberSource m;
    m.file = resolve(textOf(file, fileWhere));
    m.compress = compress;
    // The stored extension is checked and converted even when it came from "Ext".
    m.ext = checkedExtension(ext, extWidth, where);
    // An empty member has nothing to inflate; it is stored.
    m.member = compress && !bytes.empty() ? CompressMember(bytes) : StoreMember(std::move(bytes));
    return m;
  }

  static const json& fieldOf(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where + "." + key, "missing");
    return *it;
  }

  static void checkKeys(const json& entry, std::initializer_list<std::string_view> known, const std::string& where) {
    // A bare string entry has no keys to check.
    if (!entry.is_object()) return;
    for (const auto& [key, value] : entry.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) fail(where + "." + key, "unknown field");
    }
  }

  const json* arrayOf(const char* key) const {
    const json* v = optional(key);
    // An absent key gives nullptr, which the readers treat as an empty list.
    if (v && !v->is_array()) fail(key, "expected an array");
    return v;
  }

  void readMasks(std::vector<MaskEntry>& masks) const {
    const json* list = arrayOf("Masks");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      std::string where = "Masks[" + std::to_string(i) + "]";
      checkKeys(e, {"File", "Compress", "Ext", "Kind"}, where);
      MemberSource m = memberOf(e, kExtensionWidth, where);
      MaskEntry entry;
      entry.member = std::move(m.member);
      // The kind comes from the file's extension, not from "Ext". An explicit "Kind" 0..2
      // overrides it.
      entry.record.Kind = maskKindOf(m.ext);
      if (e.is_object() && e.contains("Kind")) {
        entry.record.Kind = static_cast<uint8_t>(integerIn(e["Kind"], 0, 2, where + ".Kind"));
      }
      masks.push_back(std::move(entry));
    }
  }

  static uint8_t maskKindOf(std::string ext) {
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // ".bmp" gives 0, ".png" gives 1, and any other extension, including none, gives 2.
    return ext == ".bmp" ? 0 : ext == ".png" ? 1 : 2;
  }

  void readSounds(std::vector<SoundEntry>& sounds, std::vector<ItemSource>& sources) const {
    const json* list = arrayOf("Sounds");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      std::string where = "Sounds[" + std::to_string(i) + "]";
      checkKeys((*list)[i], {"File", "Compress", "Ext"}, where);
      // Sound extensions are limited to kSoundExtWidth - 1 characters, unlike masks and melodies,
      // which use kExtensionWidth.
      MemberSource m = memberOf((*list)[i], kSoundExtWidth - 1, where);
      SoundEntry entry;
      entry.member = std::move(m.member);
      entry.record.Ext = m.ext;
      sounds.push_back(std::move(entry));
      // One source per sound, in manifest order, so soundSources[i] describes sounds[i]. Masks
      // record no source.
      sources.push_back({where, m.file, m.compress});
    }
  }

  void readMelodies(std::vector<MelodyEntry>& melodies, std::vector<ItemSource>& sources) const {
    const json* list = arrayOf("Melodies");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      std::string where = "Melodies[" + std::to_string(i) + "]";
      checkKeys((*list)[i], {"File", "Compress", "Ext"}, where);
      MemberSource m = memberOf((*list)[i], kExtensionWidth, where);
      MelodyEntry entry;
      entry.member = std::move(m.member);
      entry.record.Ext = m.ext;
      melodies.push_back(std::move(entry));
      sources.push_back({where, m.file, m.compress});
    }
  }

  void readItems(PackageContent& c, std::vector<ItemSource>& sources) const {
    const json* list = arrayOf("Items");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      std::string where = "Items[" + std::to_string(i) + "]";
      ItemEntry entry;
      entry.record = defaultItem();
      // Record fields come first, starting from defaultItem. File, Compress and Ext are passed as
      // handled so applyFields does not reject them. A bare string item keeps every default.
      if (e.is_object()) applyFields<I>(e, kItemFields, {"File", "Compress", "Ext"}, entry.record, where);
      MemberSource m = memberOf(e, kExtensionWidth, where);
      entry.member = std::move(m.member);
      entry.record.Ext = m.ext;
      // checkItem runs after the member is read, so a missing file is reported before a bad index.
      checkItem(entry.record, e, c, where);
      c.items.push_back(std::move(entry));
      sources.push_back({where, m.file, m.compress});
    }
  }

  static TItemRecord defaultItem() {
    TItemRecord r;
    // The default caption colour is white in 0x00BBGGRR form, i.e. "#FFFFFF".
    r.CaptionColor = 0x00FFFFFF;
    r.CaptionSize = 12;
    r.CaptionTransparent = 1;
    return r;
  }

  static void checkItem(const TItemRecord& r, const json& e, const PackageContent& c, const std::string& where) {
    checkIndex(r.MaskIndex, c.masks.size(), "mask", where + ".MaskIndex");
    checkIndex(r.SoundIndex, c.sounds.size(), "sound", where + ".SoundIndex");
    // The table allows 0 so that this message can explain the two valid forms.
    if (r.EffectSpeed == 0) fail(where + ".EffectSpeed", "0 is out of range: -1 (use the settings) or 1..10");
    // The player reads an item's own effects only together with its own speed.
    if (e.is_object() && e.contains("Effects") && r.EffectSpeed == -1) {
      fail(where + ".Effects", "an item's own effects need its own EffectSpeed 1..10");
    }
  }

  static void checkIndex(int32_t index, size_t count, const char* what, const std::string& where) {
    // Any negative index passes as "none". With two masks, MaskIndex 2 fails with "2 is out of
    // range: the manifest has 2 masks (-1 = none)".
    if (index >= 0 && static_cast<size_t>(index) >= count) {
      fail(where, std::to_string(index) + " is out of range: the manifest has " + std::to_string(count) +
                      " " + what + (count == 1 ? "" : "s") + " (-1 = none)");
    }
  }

  // A reference: the JSON root must outlive the reader, which parseManifest ensures by using the
  // reader only inside its own scope.
  const json& root_;
  fs::path baseDir_;
  // Set from CompressMembers in read and used by memberOf for entries without their own
  // "Compress".
  bool compressByDefault_ = false;
};

// ---- the reverse: a package as manifest values --------------------------------------------

json colourJson(uint32_t c) {
  if (c == kColorNone) return "none";
  // Values above 0x00FFFFFF are written back as numbers, which colourOf accepts unchanged.
  if (c > 0x00FFFFFF) return c;  // a system colour or other special value
  char buf[8];
  // The reverse of colourOf's byte swap: 0x0080FF prints as "#FF8000".
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
  return buf;
}

// Ranges like "1-5,9" when the selection is in the canonical form; the raw codes otherwise,
// so that `info` shows a foreign package as it is.
json effectsJson(std::string_view effects) {
  EffectChecks checks{};
  // The string is rendered as ranges only if it decodes and re-encodes to the same bytes.
  // Otherwise each byte becomes its numeric code, which effectsOf does not accept back.
  if (!StringToEffects(effects, checks) || EffectsToString(checks) != effects) {
    json codes = json::array();
    for (unsigned char ch : effects) codes.push_back(int(ch));
    return codes;
  }
  std::string out;
  // Each run of selected effects becomes one range. With 1-5 and 9 selected, n = 1 extends last to
  // 5, writes "1-5" and jumps to 5; then n = 9 writes ",9". A single effect has no dash.
  for (int n = 1; n <= kEffectCount; ++n) {
    if (!checks[static_cast<size_t>(n - 1)]) continue;
    int last = n;
    while (last < kEffectCount && checks[static_cast<size_t>(last)]) ++last;
    if (!out.empty()) out += ",";
    out += std::to_string(n);
    if (last > n) out.append("-").append(std::to_string(last));
    n = last;
  }
  return out;
}

template <class R>
json fieldJson(const FieldSpec<R>& f, const R& r) {
  switch (f.kind) {
    case Kind::Int: return r.*std::get<int32_t R::*>(f.member);
    case Kind::Colour: return colourJson(r.*std::get<uint32_t R::*>(f.member));
    case Kind::Flag: return r.*std::get<bool R::*>(f.member);
    case Kind::IntFlag: return r.*std::get<int32_t R::*>(f.member) != 0;
    case Kind::Text: return ansiToUtf8(r.*std::get<std::string R::*>(f.member));
    case Kind::Effects: return effectsJson(r.*std::get<std::string R::*>(f.member));
  }
  // Reached only for a kind value outside the enumerators.
  return nullptr;
}

template <class R>
json fieldsJson(std::span<const FieldSpec<R>> table, const R& r) {
  json out = json::object();
  // Every table field is written, including ones still at their defaults, in table order.
  for (const auto& f : table) out[std::string(f.name)] = fieldJson(f, r);
  return out;
}

}  // namespace

// Produces one JSON object with every header field, using the same names and value forms that the
// reader's Header section accepts.
json headerJson(const TPackageHeader& h) { return fieldsJson<H>(kHeaderFields, h); }

// Item fields only; File, Compress and Ext are not part of the table and are not included.
json itemFieldsJson(const TItemRecord& r) { return fieldsJson<I>(kItemFields, r); }

json stringsJson(const PackageStrings& strings) {
  json out = json::object();
  for (size_t i = 0; i < strings.size(); ++i) {
    // Every string is written as one JSON string, including InterfaceTexts with its CR LF line
    // breaks, a form readStrings also accepts. Only Effect uses the ranges or codes of
    // effectsJson.
    out[std::string(kStringNames[i])] =
        static_cast<int>(i) == psEffect ? effectsJson(strings[i]) : json(ansiToUtf8(strings[i]));
  }
  return out;
}

BuildPlan parseManifest(std::string_view jsonText, const fs::path& baseDir) {
  json root;
  try {
    // A syntax error is reported as SspackError with the parser's message; nothing else is read.
    root = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    throw SspackError(std::string("manifest is not valid JSON: ") + e.what());
  }
  try {
    return ManifestReader(root, baseDir).read();
  } catch (const PackageWriteError& e) {
    throw SspackError(e.what());
  }
}

BuildPlan loadManifest(const fs::path& manifestPath) {
  std::vector<uint8_t> bytes = readWholeFile(manifestPath);
  // The bytes go to the JSON parser as they are, so the manifest text must be UTF-8.
  std::string text(bytes.begin(), bytes.end());
  // Relative paths count from the manifest's own folder. For a bare file name the parent path is
  // empty, and paths then resolve against the current directory.
  return parseManifest(text, manifestPath.parent_path());
}
