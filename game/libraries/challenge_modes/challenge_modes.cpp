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
  return p.substr(0, p.size() - 4) + "_over.png";
}

std::string ChallengeMode::scoreKey() const { return Scores::listKey(shareKey); }

const std::array<ChallengeMode, kChallengeModeCount>& challengeModes() {
  static const std::array<ChallengeMode, kChallengeModeCount> table{{
      {1, 1, 1, "Patterns*", "quick_play_patterns.png", "playpatternsendless", "patterns", "Patterns Mode",
       "Random empty spaces appear on the board and form a pattern. To clear the pattern, fill the empty spaces "
       "with the same color circles."},
      {2, 1, 2, "Super-G", "quick_play_superg.png", "playsuperg", "superg", "Super-G Mode",
       "Play with six different colored circles in Auto-Unlock mode. Auto-Unlock removes the Unlock Switch and "
       "unlocks the board after any circle is cleared."},
      {3, 1, 3, "Crazy-G*", "quick_play_crazyg.png", "playcrazyg", "crazyg", "Crazy-G",
       "Crazy-G mode permanently unlocks all spaces and adds more time, new colored Circles for a total of 14 "
       "colors. It's like Super-G, but... even harder!"},
      {4, 1, 4, "Classic", "quick_play_classic.png", "play", "classic", "Classic Mode",
       "The very first Challenge Mode. Same rules as Career mode without Power-Ups."},
      {5, 1, 5, "Speed Run", "quick_play_speedrun.png", "playspeedrun", "speedrun", "Speed Run",
       "Speed Run slams the turbo button and gives you 30 seconds to score as many points as possible. Speed Run "
       "is the most competitive Challenge Mode."},
      {6, 1, 6, "Endless", "quick_play_endless.png", "playendless", "endless", "Endless Mode",
       "The game timer is removed and the game ends whenever you choose. Same rules and Power-Ups as Career mode."},
      {7, 1, 7, "Expert*", "quick_play_expert.png", "playexpert", "expert", "Expert",
       "Expert mode replaces white Circles with immovable Circles. The Unlock Switch is enabled."},
      {8, 1, 8, "Flux", "quick_play_flux.png", "playflux", "flux", "Flux",
       "Random circles in Flux Mode only appear on the game board for five seconds. Flux Mode uses the same "
       "Power-Ups as Career Mode."},
      {9, 1, 9, "Morph", "quick_play_morph.png", "playmorph", "morph", "Morph Mode",
       "In Morph Mode, circles randomly change colors throughout the game. Same rules as Career mode, but without "
       "Power-Ups."},
      {10, 2, 1, "Colorless*", "quick_play_colorless.png", "playcolorless", "colorless", "Colorless",
       "Colorless mode switches to circles to black and white with the same rules as Career Mode."},
      {11, 2, 2, "Blocks", "quick_play_blocks.png", "playblocks", "blocks", "Blocks",
       "In Blocks mode, Circles are cleared by creating 2 by 2 blocks of the same color. No Power-Ups and the "
       "unlock switch is enabled."},
      {12, 2, 3, "Rowlumns", "quick_play_rowlumns.png", "playrowlumns", "rowlumns", "Rowlumns Mode",
       "Connect an entire row or column with the same color to eliminate Circles with Auto-Unlock enabled."},
      {13, 2, 4, "Turbo-6", "quick_play_turbo6.png", "playturbo6", "turbo6", "Turbo-6 Mode",
       "Super-G Mode with the permanent turbo power-up. Six different color circles to match with Auto-Unlock "
       "enabled."},
      {14, 2, 5, "Turbo-14*", "quick_play_turbo14.png", "playturbo14", "turbo14", "Turbo-14",
       "Permanently unlocks all spaces, enables turbo mode, and adds more time. New colored Circles for a total of "
       "14 colors."},
  }};
  return table;
}

std::vector<const ChallengeMode*> modesOnPage(int page) {
  std::vector<const ChallengeMode*> out;
  for (const ChallengeMode& m : challengeModes())
    if (m.page == page) out.push_back(&m);
  return out;
}

std::vector<std::string> boardScenesOfPage(int page) {
  std::vector<std::string> keys;
  for (const ChallengeMode* m : modesOnPage(page)) keys.emplace_back(m->sceneKey);
  return keys;
}

}  // namespace lintrel
