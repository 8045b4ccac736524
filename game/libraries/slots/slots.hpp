#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owned_event.hpp"
#include "engine/core/random.hpp"
#include "game/libraries/slots/slot_prize_table.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The slot machine's engine, one per device: app.module<Slots>(). It draws the prize of a paid roll,
// credits it, and supplies the reels' plates. The edition hands in its prize table at start-up.
//
// The draw has a generator of its own, reseeded from the device clock for every trial, so that a
// roll never disturbs the board's or anyone else's sequence.
class Slots {
 public:
  static constexpr std::int64_t S_rollMs = 4000;  // from the press to the prize

  explicit Slots(eng::App& app);
  ~Slots();

  void useTable(const SlotPrizeTable& table) { table_ = &table; }
  const SlotPrizeTable& table() const;

  // Draws a prize, credits it, logs its event; the prize's plate path, or nothing.
  std::optional<std::string> roll();
  // The draw alone: the won prize's key, or nothing. Changes no stored data.
  std::optional<std::string> oddsRoll();
  // Three plate paths for the reels, the first two always different.
  std::array<std::string, 3> getRandomPlates();

  // A paid roll: takes one Zyn cap at once and, S_rollMs later, draws and credits the prize and
  // tells `onRollResult`. It belongs to the machine, not to the screen, so leaving the screen never
  // loses a paid prize; and only one runs at a time. False, with nothing taken, while a roll runs or
  // when the balance is below one cap.
  bool startPaidRoll();
  bool rolling() const { return rolling_; }
  eng::OwnedEvent<const std::optional<std::string>&> onRollResult;

  const SlotPrize* prize(const std::string& key) const;
  // The prizes in legend order: by column, then row.
  std::vector<const SlotPrize*> legendOrder() const;
  // The odds overlay's lines, "5 Zyn Caps: 10%", worked out from the weights the draw uses.
  std::vector<std::string> oddsLines() const;
  static std::string percentText(int weight, int n);

 private:
  void credit(const SlotPrize& prize);

  eng::App& app_;
  std::uint64_t owner_;
  bool rolling_ = false;
  const SlotPrizeTable* table_ = nullptr;
  eng::Random draw_;
  eng::Random plates_;
};

}  // namespace lintrel
