#pragma once
#include <string>
#include <vector>

#include "game/board/board_sounds.hpp"

namespace lintrel {

// One tier of a player's clear: from minCount cleared cells on.
struct BonusTier {
  int minCount = 0;
  int multiplier = 1;
  int bonusTicks = 0;      // 0: the clear books no bonus time
  std::string statusText;  // empty: no status line
  BoardSound sound = BoardSound::singleScoreSound;
};

// The tiers of a player's clear, tested from the top; the last tier takes every count.
struct BonusTiers {
  std::vector<BonusTier> tiers;
  const BonusTier& forCount(int n) const;
};

// 15 or more "Penta Bonus!", 10 "Quad Bonus!", 6 "Triple Bonus!", 4 "Double Bonus!", else plain.
BonusTiers classicBonusTiers();

}  // namespace lintrel
