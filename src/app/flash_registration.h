#pragma once

#include <string>

// RegisterFlashPlayer: makes the movie control that the package carries in its first section
// usable by this process alone. The control's file is copied into a folder of the current user
// (never the system directory) and loaded by its full path; controls are then made through its
// own class factory. Nothing is registered on the machine. `fileName` holds the package; empty
// means the program's own file. False, without a message, when the file holds no package or no
// control, or the control cannot be copied; false with the message "Unable to register Macromedia
// Shockwave Flash." (when `showMessages`) when the copied file does not give the control. True
// when the control is ready.
bool RegisterFlashPlayer(const std::wstring& fileName, bool showMessages);

// Lets go of the control library and deletes its copy. Call after the last control is gone.
void UnloadFlashPlayer();

// At the end of the run: unloads the control and tries once more to delete every copy whose
// deletion failed. What still fails goes at the next start (DeleteStaleFlashCopies).
void ReleaseFlashPlayer();

// At the start of a run: deletes the copies that ended runs left behind in the user's folder.
void DeleteStaleFlashCopies();
