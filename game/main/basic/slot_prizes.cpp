#include "game/main/basic/edition.hpp"

namespace lintrel::basic {

// The free edition's slot machine: trials over 100 positions, tried from the highest odds down.
// Two games of double experience is a prize of its own with the best odds, so that every prize
// the screen shows can be won.
const SlotPrizeTable& slotPrizeTable() {
  static const SlotPrizeTable table = makeSlotPrizeTable(
      100,
      {{"twogamexp", 20}, {"fivecaps", 10}, {"fivegamexp", 10}, {"tengamexp", 5}, {"twentycaps", 4}, {"fiftycaps", 1}},
      {"10game_2x_exp.png", "2game_2x_exp.png", "5_caps.png", "20_caps.png", "50_caps.png", "5game_2x_exp.png"});
  return table;
}

}  // namespace lintrel::basic
