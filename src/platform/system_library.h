#pragma once

#include <string>

#include "platform/handles.h"

namespace platform {

// The system directory with a trailing backslash.
std::wstring systemDirectory();

// Loads a library of the system directory by its full path, never from the search path; an empty
// Module when the file is absent or does not load.
Module loadSystemLibrary(const wchar_t* fileName);

}  // namespace platform
