/*
 * Turns a mode's table strings into what a page needs: the difficulty flag, the two tile picture
 * paths and the score list key.
 */
#include "game/libraries/challenge_modes/challenge_modes.hpp"

#include "game/libraries/scores/scores.hpp"

namespace lintrel {

namespace {
const std::string kPictureFolder = "assets/themes/material/";
}

bool ChallengeMode::difficult() const {
  std::string l = label;
  return !l.empty() && l.back() == '*';
}

std::string ChallengeMode::picturePath() const { return kPictureFolder + picture; }

std::string ChallengeMode::pressedPicturePath() const {
  std::string p = picturePath();
  // Drops the last four characters, so the picture needs a three-letter extension: "a.png" gives
  // "a_over.png".
  return p.substr(0, p.size() - 4) + "_over.png";
}

std::string ChallengeMode::scoreKey() const { return Scores::listKey(shareKey); }

}  // namespace lintrel
