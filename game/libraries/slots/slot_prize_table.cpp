/*
 * Builds an edition's slot table by looking up each trial's key in one master list, copying that
 * prize and setting the edition's weight on the copy. The master list stays unchanged, so several
 * tables can be made from it.
 */
#include "game/libraries/slots/slot_prize_table.hpp"

#include <array>
#include <stdexcept>

namespace lintrel {

namespace {
// Every prize a machine may offer, with no weight: each edition gives its own.
const std::array<SlotPrize, 9>& allPrizes() {
  // Built on the first call, so a table can be made even during another file's static
  // initialisation. Each row fills either caps or expGames and leaves the other 0, which
  // Slots::credit relies on to choose the reward. The two numbers before the colour are column and
  // row, and each prize has its own cell of the three by three legend.
  static const std::array<SlotPrize, 9> prizes{{
      {"fivecaps", 0, "5_caps.png", 5, 0, "Slots 5 Caps Win", "5 Zyn Caps", "5 Zyn Caps", 0, 0, {255, 220, 90, 255}},
      {"twentycaps", 0, "20_caps.png", 20, 0, "Slots 20 Caps Win", "20 Zyn Caps", "20 Zyn Caps", 0, 1,
       {255, 170, 80, 255}},
      {"fiftycaps", 0, "50_caps.png", 50, 0, "Slots 50 Caps Win", "50 Zyn Caps", "50 Zyn Caps", 0, 2,
       {255, 120, 150, 255}},
      {"twogamexp", 0, "2game_2x_exp.png", 0, 2, "Slots 2 Game XP Win", "2 Game 2x Exp", "2 Game 2x Exp", 1, 0,
       {120, 220, 255, 255}},
      {"fivegamexp", 0, "5game_2x_exp.png", 0, 5, "Slots 5 Game XP Win", "5 Game 2x Exp", "5 Game 2x Exp", 1, 1,
       {110, 235, 150, 255}},
      {"tengamexp", 0, "10game_2x_exp.png", 0, 10, "Slots 10 Game XP Win", "10 Game 2x Exp", "10 Game 2x Exp", 1, 2,
       {190, 160, 255, 255}},
      {"onehundredcaps", 0, "100_caps.png", 100, 0, "Slots 100 Caps Win", "100 Zyn Caps", "100 Zyn Caps", 2, 0,
       {255, 255, 255, 255}},
      {"twohundredcaps", 0, "200_caps.png", 200, 0, "Slots 200 Caps Win", "200 Zyn Caps", "200 ZynCaps", 2, 1,
       {120, 255, 230, 255}},
      {"fivehundredcaps", 0, "500_caps.png", 500, 0, "Slots 500 Caps Win", "500 Zyn Caps", "500 Zyn Caps", 2, 2,
       {255, 90, 90, 255}},
  }};
  return prizes;
}
}  // namespace

SlotPrizeTable makeSlotPrizeTable(int n, const std::vector<SlotTrial>& trials, std::vector<std::string> plates) {
  SlotPrizeTable table{n, {}, std::move(plates)};
  // The order of the trials is kept, because the draw tries the prizes in table order. A trial
  // {"fiftycaps", 5} adds the 50-cap prize with weight 5.
  for (const SlotTrial& trial : trials) {
    const SlotPrize* found = nullptr;
    for (const SlotPrize& p : allPrizes())
      if (p.key == trial.key) found = &p;
    // An unknown key is a programming error and stops the build; no partial table is returned.
    if (!found) throw std::logic_error(std::string("no slot prize ") + trial.key);
    table.trials.push_back(*found);
    table.trials.back().weight = trial.weight;
  }
  return table;
}

}  // namespace lintrel
