#pragma once
#include <string>
#include <vector>

namespace lintrel {

// One Challenge Mode as its page shows it: where its tile stands, what the tile and its info box
// say, and which board the tile opens. The board's mode table makes them; a page is handed its own.
struct ChallengeMode {
  int number;  // from 1, the order of the tiles
  int page;    // 1 ("modes") or 2 ("modes2")
  int slot;    // 1 to kTilesPerPage, left to right and top to bottom, three to a row
  const char* label;    // ends in "*" for a difficult mode
  const char* picture;  // file name under assets/themes/material/
  const char* sceneKey;
  const char* shareKey;  // the mode key its board shares scores under
  const char* infoTitle;
  const char* infoText;

  bool difficult() const;
  std::string picturePath() const;
  // The pressed look of the tile: the same picture lit, so the black label reads on it.
  std::string pressedPicturePath() const;
  // The mode's list in scores.json.
  std::string scoreKey() const;
};

inline constexpr int kTilesPerRow = 3;
inline constexpr int kTilesPerPage = 9;

}  // namespace lintrel
