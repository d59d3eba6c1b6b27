#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The screen-saver command line as the system passes it: "/s", "/p 1234", "/c:1234", "/a 1234".

namespace screensaver {

// The requests the system can make of a screen saver.
enum class Request { Preview, MainSaver, PasswordSetting, ConfigBox };

// Splits a whole command line into parameters the way the program's own runtime does: blanks
// (any character up to the space) separate, double quotes group and are dropped, nothing is
// escaped. Element 0 is the program's path.
std::vector<std::wstring> splitCommandLine(const std::wstring& commandLine);

// The mode letter: the parameter upper-cased, its first character (the switch) dropped whatever
// it is, and only the next character kept; 0 when the parameter has fewer than two characters.
wchar_t modeLetter(const std::wstring& firstParam);

// P -> Preview, S -> MainSaver, A -> PasswordSetting, anything else (or none) -> ConfigBox.
Request requestForLetter(wchar_t letter);

// The second parameter read as a decimal integer (optional sign), as a 32-bit window handle
// value; nothing when it is not a valid integer of that range.
std::optional<uint32_t> windowHandleParam(const std::wstring& secondParam);

// True when the program's file name has the extension ".EXE" in any letter case: the file then
// runs as a presentation and the command line is not read.
bool isPresentationFileName(const std::wstring& path);

}  // namespace screensaver
