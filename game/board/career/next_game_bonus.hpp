#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace lintrel {

class Virarivi;

// A one-game career bonus bought with Zyn caps on the Use Zyn Caps screen. It waits in the globals
// document as a boolean until the next career game starts, which applies it and clears it.
struct NextGameBonus {
  const char* name;        // "Permanent Speed Run"
  const char* globalsKey;  // speedrunThisGame
  int price;               // Zyn caps
  const char* description;
  const char* tileKey, *buttonKey, *smallIconKey;  // theme keys
};

// The three kinds, in the screen's order.
const std::array<NextGameBonus, 3>& nextGameBonuses();

// True while the bonus is bought and waiting.
bool isWaiting(const nlohmann::json& globalsDoc, const NextGameBonus& bonus);

// The career board's side, as it enters a game: every waiting bonus, each cleared in one save before
// the game starts, so that a bonus serves exactly one game.
std::vector<const NextGameBonus*> takeNextGameBonuses(Virarivi& lib);

}  // namespace lintrel
