#pragma once
#include <array>
#include <string>
#include <vector>

namespace lintrel {

// One Challenge Mode as its page shows it: where its tile stands, what the tile and its info box
// say, and which board the tile opens.
struct ChallengeMode {
  int number;  // 1 to 14, the order of the table
  int page;    // 1 ("modes") or 2 ("modes2")
  int slot;    // 1 to 9, left to right and top to bottom, three to a row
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

inline constexpr int kChallengeModeCount = 14;
inline constexpr int kChallengeModePages = 2;
inline constexpr int kTilesPerRow = 3;

// `challengeModes`: the fourteen modes, in their order on the two pages.
const std::array<ChallengeMode, kChallengeModeCount>& challengeModes();
// The modes of one page, by slot.
std::vector<const ChallengeMode*> modesOnPage(int page);
// The board scenes of one page's tiles, which the page purges so that a board is always built afresh.
std::vector<std::string> boardScenesOfPage(int page);

}  // namespace lintrel
