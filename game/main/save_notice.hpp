#pragma once

namespace eng {
class App;
}

namespace lintrel {

inline constexpr const char* S_saveFailedTitle = "Progress Not Saved";
// Worded for the desktop, where the documents are a folder the player chose or may open.
inline constexpr const char* S_saveFailedMessage =
    "Your progress could not be saved in the game's folder. Check that it is a folder you may write to, on "
    "a disk with room to spare; the game keeps playing and tries again at every change.";
inline constexpr const char* S_saveFailedOK = "OK";

// Start-up care of the documents folder: says in one line when the folder cannot be used at all
// (not a folder, cannot be made, read-only), clears what interrupted writes left behind, and tells
// the player once a run, in the game's own alert, when a document could not be saved (a full disk, a
// folder that became read-only).
void prepareDocuments(eng::App& app);

}  // namespace lintrel
