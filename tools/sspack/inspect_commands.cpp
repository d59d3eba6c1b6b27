/*
 * Implements the info and extract commands on an existing screen saver. openPackage keeps the file
 * source next to the parsed package, because member bytes are read from it later. describePackage
 * turns the layout, header, strings and four tables into one JSON document with each record's
 * member position, and reports what the built-in movie reader makes of .swf items. extractPackage
 * writes every member into a folder, then a manifest that names those files, so build can make the
 * package again.
 */
#include "inspect_commands.h"

#include "ansi_text.h"
#include "file_io.h"
#include "manifest_json.h"
#include "package_members.h"
#include "sspack_error.h"

#include "package/member_extraction.h"
#include "swf/swf_movie.h"

#include <cctype>
#include <ostream>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

struct OpenedPackage {
  std::unique_ptr<FileByteSource> source;
  Package package;
};

OpenedPackage openPackage(const fs::path& file) {
  auto source = FileByteSource::Open(file);
  if (!source) throw SspackError("cannot open " + file.string());
  std::optional<Package> p = ReadPackage(*source);
  // ReadPackage gives nothing when no package can be parsed; both kinds of failure become errors
  // naming the file.
  if (!p) throw SspackError(file.string() + " holds no readable package (missing trailer or damaged)");
  return {std::move(source), std::move(*p)};
}

json spanJson(const MemberSpan& m) {
  // PackedSize is reported as 0 for a stored member, whatever the span holds.
  return {{"Offset", m.offset}, {"PackedSize", m.compressed ? m.packedSize : 0}, {"Size", m.size},
          {"Compressed", m.compressed}};
}

// The records of one table with their member positions, as `info` shows them.
template <class Records, class Named, class Fields>
json tableJson(const Package& p, const Records& records, Named named, Fields fields) {
  json out = json::array();
  for (size_t i = 0; i < records.size(); ++i) {
    // fields gives the record's own values and named gives the member for index i, so entry i of
    // the result matches record i.
    json entry = fields(records[i]);
    entry["Member"] = spanJson(named(p, i).span);
    out.push_back(std::move(entry));
  }
  return out;
}

json extJson(const std::string& ext) { return ansiToUtf8(ext); }

// A member's bytes in memory.
class MemorySink : public ByteSink {
 public:
  std::vector<uint8_t> bytes;
  bool open() override { return true; }
  // Appends every chunk and never reports failure, so a failed copy does not come from this sink.
  bool write(const uint8_t* data, size_t length) override {
    bytes.insert(bytes.end(), data, data + length);
    return true;
  }
};

bool isMovie(const std::string& ext) {
  std::string lower;
  // Compares case-insensitively: ".SWF" and ".Swf" both count as movies.
  for (char c : ext) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == ".swf";
}

// Whether the player's own movie player (used where no movie control is at hand) can play a
// movie item: its version, frames, rate and the tags it reads over without knowing them. JPEG
// bitmaps are decoded only when shown, so they are not checked here.
json movieJson(ByteSource& source, const MemberSpan& member) {
  MemorySink sink;
  // A member that cannot be copied is reported as not playable instead of stopping the whole info
  // output.
  if (!CopyMember(source, member, sink)) return {{"Playable", false}, {"Reason", "the member cannot be read"}};
  try {
    const std::unique_ptr<swf::Movie> movie = swf::Movie::Load(sink.bytes, {});
    const swf::MovieInfo& info = movie->info();
    json unknown = json::array();
    for (uint16_t code : info.unknownTags) unknown.push_back(code);
    json j = {{"Playable", true},
              {"Version", info.version},
              {"Compressed", info.compressed},
              {"Frames", info.frameCount},
              {"FrameRate", info.frameRate},
              {"Width", info.stage.width() / 20},
              {"Height", info.stage.height() / 20},
              {"UnknownTags", unknown}};
    // The key appears only when the movie data ended early.
    if (info.truncated) j["Truncated"] = true;
    return j;
  } catch (const swf::MovieError& e) {
    // A load error becomes the Reason, so one bad movie does not stop the rest of the output.
    return {{"Playable", false}, {"Reason", e.what()}};
  }
}

}  // namespace

void describePackage(const fs::path& file, std::ostream& out) {
  OpenedPackage opened = openPackage(file);
  const Package& p = opened.package;
  json layout = {{"FileSize", p.layout.fileSize}, {"PackageStart", p.layout.packageStart},
                 {"PackageSize", p.header.PackageSize}, {"StringListStart", p.layout.stringListStart}};
  json sections = json::object();
  for (const NamedMember& m : sectionMembers(p)) sections[m.fileName] = spanJson(m.span);
  json header = headerJson(p.header);
  header["BackgroundExt"] = extJson(p.header.BackgroundExt);
  header["ExitBannerExt"] = extJson(p.header.ExitBannerExt);
  header["LogoExt"] = extJson(p.header.LogoExt);

  json doc = {
      {"Layout", layout},
      {"Sections", sections},
      {"Header", header},
      {"Strings", stringsJson(p.strings)},
      {"Items", tableJson(p, p.items, itemMember, [](const TItemRecord& r) {
         json j = itemFieldsJson(r);
         j["Ext"] = extJson(r.Ext);
         return j;
       })},
      {"Masks", tableJson(p, p.masks, maskMember, [](const TMaskRecord& r) { return json{{"Kind", r.Kind}}; })},
      {"Sounds", tableJson(p, p.sounds, soundMember, [](const TSoundRecord& r) { return json{{"Ext", extJson(r.Ext)}}; })},
      {"Melodies", tableJson(p, p.melodies, melodyMember,
                             [](const TMelodyRecord& r) { return json{{"Ext", extJson(r.Ext)}}; })},
  };
  // Runs after the tables are built; index i of doc["Items"] is record i because tableJson keeps
  // the records' order.
  for (size_t i = 0; i < p.items.size(); ++i)
    if (isMovie(p.items[i].Ext)) doc["Items"][i]["OwnPlayer"] = movieJson(*opened.source, itemMember(p, i).span);
  out << doc.dump(2) << "\n";
}

void extractPackage(const fs::path& file, const fs::path& folder) {
  OpenedPackage opened = openPackage(file);
  const Package& p = opened.package;
  std::error_code ec;
  // create_directories also succeeds when the folder exists already.
  fs::create_directories(folder, ec);
  if (ec) throw SspackError("cannot create " + folder.string() + ": " + ec.message());

  auto extract = [&](const NamedMember& m) {
    if (!ExtractMemberFrom(*opened.source, folder / m.fileName, m.span)) {
      throw SspackError("cannot extract " + m.fileName + " from " + file.string() + " (damaged member or write error)");
    }
    return m.fileName;
  };
  auto recordEntry = [&](const NamedMember& m, const std::string& ext) {
    return json{{"File", extract(m)}, {"Compress", m.span.compressed}, {"Ext", extJson(ext)}};
  };

  // Each extract call writes its file at once, so a failure later on leaves the files written
  // earlier in place.
  json manifest = {{"Template", extract(templateMember(p))}, {"Header", headerJson(p.header)},
                   {"Strings", stringsJson(p.strings)}};
  for (const NamedMember& m : sectionMembers(p)) manifest[m.manifestKey] = extract(m);
  // Without a preview picture in the package, the rebuilt one has none either (instead of one
  // made from the first picture).
  if (!manifest.contains("Preview")) manifest["Preview"] = nullptr;
  json items = json::array();
  for (size_t i = 0; i < p.items.size(); ++i) {
    json entry = itemFieldsJson(p.items[i]);
    // update adds File, Compress and Ext to the record's fields, replacing any key of the same
    // name.
    entry.update(recordEntry(itemMember(p, i), p.items[i].Ext));
    if (p.items[i].EffectSpeed == -1) entry.erase("Effects");  // unused without the item's own speed
    items.push_back(std::move(entry));
  }
  json masks = json::array();
  for (size_t i = 0; i < p.masks.size(); ++i) {
    NamedMember m = maskMember(p, i);
    masks.push_back({{"File", extract(m)}, {"Compress", m.span.compressed}, {"Kind", p.masks[i].Kind}});
  }
  json sounds = json::array();
  for (size_t i = 0; i < p.sounds.size(); ++i) sounds.push_back(recordEntry(soundMember(p, i), p.sounds[i].Ext));
  json melodies = json::array();
  for (size_t i = 0; i < p.melodies.size(); ++i) melodies.push_back(recordEntry(melodyMember(p, i), p.melodies[i].Ext));
  manifest["Items"] = std::move(items);
  manifest["Masks"] = std::move(masks);
  manifest["Sounds"] = std::move(sounds);
  manifest["Melodies"] = std::move(melodies);

  // The manifest is written last and atomically, so it appears only once every member has been
  // extracted.
  std::string text = manifest.dump(2) + "\n";
  writeFileAtomically(folder / "manifest.json",
                      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
