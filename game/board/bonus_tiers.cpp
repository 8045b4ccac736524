/*
 * Chooses the tier of a clear by its cell count, from a list ordered from the largest minCount
 * down.
 */
#include "game/board/bonus_tiers.hpp"

namespace lintrel {

const BonusTier& BonusTiers::forCount(int n) const {
  // The first match wins: 12 cells fail 15 and stop at 10, multiplier 4.
  for (const BonusTier& tier : tiers)
    if (n >= tier.minCount) return tier;
  // Static, so the returned reference outlives the call when no tier fits, as with an empty list.
  static const BonusTier plain;
  return plain;
}

BonusTiers classicBonusTiers() {
  return {{
      {15, 5, 50, "Penta Bonus!", BoardSound::pentaScoreSound},
      {10, 4, 25, "Quad Bonus!", BoardSound::quadScoreSound},
      {6, 3, 15, "Triple Bonus!", BoardSound::tripleScoreSound},
      {4, 2, 5, "Double Bonus!", BoardSound::doubleScoreSound},
      {0, 1, 0, "", BoardSound::singleScoreSound},
  }};
}

}  // namespace lintrel
