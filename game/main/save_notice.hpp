#pragma once

namespace eng {
class App;
}

namespace lintrel {

inline constexpr const char* S_saveFailedTitle = "Progress Not Saved";
inline constexpr const char* S_saveFailedMessage =
    "Your progress could not be saved on this device. Make some room on it or check its storage; the game "
    "keeps playing and tries again at every change.";
inline constexpr const char* S_saveFailedOK = "OK";

// Start-up care of the documents folder: clears what interrupted writes left behind, and tells the
// player once a run, in the game's own alert, when a document could not be saved (a full disk, a
// folder that became read-only).
void prepareDocuments(eng::App& app);

}  // namespace lintrel
