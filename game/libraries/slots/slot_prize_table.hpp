#pragma once
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"

namespace lintrel {

// One prize of the slot machine: a trial of the draw and what it credits.
struct SlotPrize {
  std::string key;     // what the draw returns: "fivecaps"
  int weight = 0;      // winning positions out of the table's N
  std::string plate;   // file in the plates folder, shown on all three reels
  int caps = 0;        // Zyn caps credited, or
  int expGames = 0;    // double-experience games credited
  std::string event;   // analytics event of the win
  std::string legend;  // its name on the screen's legend
  std::string oddsLabel;  // its name on the odds overlay
  int column = 0, row = 0;  // its place in the legend (and the overlay's line order)
  eng::Color colour;
};

// An edition's slot machine: the trials in the order they are tried (falling weight), the trial
// size and the plates the reels spin through.
struct SlotPrizeTable {
  int N = 100;
  std::vector<SlotPrize> trials;
  std::vector<std::string> plates;
};

// An edition's table from its trials (prize key and weight, in trial order): every edition's prizes
// come from one list, so a prize's plate, effect and texts are the same wherever it is offered.
struct SlotTrial {
  const char* key;
  int weight;
};
SlotPrizeTable makeSlotPrizeTable(int n, const std::vector<SlotTrial>& trials, std::vector<std::string> plates);

inline constexpr const char* S_slotPlatesFolder = "assets/themes/material/slots/plates/";

}  // namespace lintrel
