#pragma once
#include <array>
#include <optional>
#include <vector>

namespace lintrel {

class Virarivi;
struct GlobalsRecord;

// A one-game career bonus bought with Zyn caps on the Use Zyn Caps screen. It waits in the globals
// as a flag until the next career game starts, which applies it and clears it.
struct NextGameBonus {
  const char* name;        // "Permanent Speed Run"
  std::optional<bool> GlobalsRecord::*flag;  // where it waits: speedrunThisGame
  int price;               // Zyn caps
  const char* description;
  const char* tileKey, *buttonKey, *smallIconKey;  // theme keys
};

// The three kinds, in the screen's order.
const std::array<NextGameBonus, 3>& nextGameBonuses();

// True while the bonus is bought and waiting.
bool isWaiting(const GlobalsRecord& globals, const NextGameBonus& bonus);

// The career board's side, as it enters a game: every waiting bonus, each cleared in one save before
// the game starts, so that a bonus serves exactly one game.
std::vector<const NextGameBonus*> takeNextGameBonuses(Virarivi& lib);

}  // namespace lintrel
