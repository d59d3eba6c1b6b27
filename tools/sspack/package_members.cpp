/*
 * Gives each member of a read package the file name `extract` writes it under: the player
 * template, the sections present, and numbered items, masks, sounds and melodies. Every extension
 * read from the package header passes through safeExtension, so a name only ever gets a dot
 * followed by letters or digits.
 */
#include "package_members.h"

#include <cctype>
#include <cstdio>

namespace {

// The index is zero-padded to at least three digits: ("item", 7, ".jpg") gives "item007.jpg", and
// 1234 gives "item1234.jpg".
std::string numbered(const char* prefix, size_t i, const std::string& ext) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03zu", prefix, i);
  return buf + ext;
}

struct SectionName {
  Section section;
  const char* key;
  const char* file;
};
// The order here is the order in which sectionMembers lists the sections.
constexpr SectionName kSections[] = {
    {Section::FlashPlayer, "FlashPlayer", "flashplayer"}, {Section::Preview, "Preview", "preview"},
    {Section::Banner, "Banner", "banner"},                {Section::ExitBanner, "ExitBanner", "exitbanner"},
    {Section::Logo, "Logo", "logo"},                      {Section::Background, "Background", "background"},
};

// The player and the two bitmap sections have fixed extensions; the other three take theirs from
// the header, filtered.
std::string sectionExtension(const TPackageHeader& h, Section s) {
  switch (s) {
    case Section::FlashPlayer: return ".ocx";
    case Section::Preview:
    case Section::Banner: return ".bmp";
    case Section::ExitBanner: return safeExtension(h.ExitBannerExt);
    case Section::Logo: return safeExtension(h.LogoExt);
    case Section::Background: return safeExtension(h.BackgroundExt);
    default: return ".bin";
  }
}

}  // namespace

// ".png" stays as it is; "", ".", "png" and "./x" all become ".bin".
std::string safeExtension(const std::string& ext) {
  bool safe = ext.size() >= 2 && ext[0] == '.';
  for (size_t i = 1; safe && i < ext.size(); ++i) safe = std::isalnum(static_cast<unsigned char>(ext[i])) != 0;
  return safe ? ext : ".bin";
}

// Kind 0 is BMP, 1 is PNG, and any other value is treated as GIF.
std::string maskExtension(uint8_t kind) { return kind == 0 ? ".bmp" : kind == 1 ? ".png" : ".gif"; }

// The template member is the host file from offset 0 up to layout.packageStart.
NamedMember templateMember(const Package& p) {
  int64_t n = p.layout.packageStart;
  return {"template.scr", MemberSpan{0, n, n, false}};
}

std::vector<NamedMember> sectionMembers(const Package& p) {
  std::vector<NamedMember> out;
  for (const auto& n : kSections) {
    // Sections of zero or negative length are absent from the package and get no member.
    if (p.layout.length(n.section) <= 0) continue;
    out.push_back({n.file + sectionExtension(p.header, n.section), SectionMember(p.layout, p.header, n.section), n.key});
  }
  return out;
}

// `i` indexes p.items directly, so the first item is named "item000".
NamedMember itemMember(const Package& p, size_t i) {
  return {numbered("item", i, safeExtension(p.items[i].Ext)), ItemMember(p.layout, p.items[i])};
}
NamedMember maskMember(const Package& p, size_t i) {
  return {numbered("mask", i, maskExtension(p.masks[i].Kind)), MaskMember(p.layout, p.masks[i])};
}
NamedMember soundMember(const Package& p, size_t i) {
  return {numbered("sound", i, safeExtension(p.sounds[i].Ext)), SoundMember(p.layout, p.sounds[i])};
}
NamedMember melodyMember(const Package& p, size_t i) {
  return {numbered("melody", i, safeExtension(p.melodies[i].Ext)), MelodyMember(p.layout, p.melodies[i])};
}
