#include "game/main/premium/edition.hpp"

namespace lintrel::premium {

// The Pro edition's slot machine: trials over 400 positions with the three big cap prizes, tried
// from the highest odds down, two games of double experience first.
const SlotPrizeTable& slotPrizeTable() {
  static const SlotPrizeTable table = makeSlotPrizeTable(
      400,
      {{"twogamexp", 80}, {"fivecaps", 40}, {"fivegamexp", 40}, {"tengamexp", 20}, {"twentycaps", 16},
       {"fiftycaps", 8}, {"onehundredcaps", 4}, {"twohundredcaps", 3}, {"fivehundredcaps", 2}},
      {"10game_2x_exp.png", "2game_2x_exp.png", "5_caps.png", "100_caps.png", "200_caps.png", "500_caps.png",
       "20_caps.png", "50_caps.png", "5game_2x_exp.png"});
  return table;
}

}  // namespace lintrel::premium
