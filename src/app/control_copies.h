#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The movie control's copies in the user's folder: one per process, named after it, so that two
// shows at once never write over a loaded library and a copy tells whose it is.
std::wstring ControlCopyName(unsigned long processId);

// The process id a copy's file name carries (letter case aside); nothing for any other name.
std::optional<unsigned long> ControlCopyOwner(std::wstring_view fileName);

// The names among `names` that are copies left by ended processes, to be deleted: Wine keeps a
// library file locked for the rest of the process after a failed load, so such a copy can only
// go once its process is gone. The own process's copy and those of running ones stay.
std::vector<std::wstring> StaleControlCopies(const std::vector<std::wstring>& names, unsigned long ownProcessId,
                                             const std::function<bool(unsigned long)>& isRunning);
