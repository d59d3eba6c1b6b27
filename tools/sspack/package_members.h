#pragma once

#include <string>
#include <vector>

#include "package/package_layout.h"
#include "package/package_reader.h"

// Every member of a read package with the file name `extract` gives it.
struct NamedMember {
  std::string fileName;
  MemberSpan span;
  std::string manifestKey = {};  // sections only: "Preview", "Logo", ...
};

// A file name extension taken from the package, or ".bin" when it is anything but a dot and
// letters or digits: the package is outside input and must not steer where files go.
std::string safeExtension(const std::string& ansiExt);
std::string maskExtension(uint8_t kind);

NamedMember templateMember(const Package& p);  // the player: the bytes before the package
std::vector<NamedMember> sectionMembers(const Package& p);  // present picture and player sections
NamedMember itemMember(const Package& p, size_t i);
NamedMember maskMember(const Package& p, size_t i);
NamedMember soundMember(const Package& p, size_t i);
NamedMember melodyMember(const Package& p, size_t i);
