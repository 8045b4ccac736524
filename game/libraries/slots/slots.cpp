/*
 * Runs the slot machine: a paid roll takes one cap at once, and when its timer ends the prize is
 * drawn and credited and its plate published through onRollResult. oddsRoll decides the win from
 * the current table, while getRandomPlates picks pictures for the reels. These use separate
 * generators, so spinning the reels does not disturb the draw. Until a table is set, an empty one
 * stands in and rolls win nothing.
 */
#include "game/libraries/slots/slots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
// Until an edition hands in its table the machine has no prizes and its reels one blank plate.
const SlotPrizeTable& emptyTable() {
  static const SlotPrizeTable table{100, {}, {"5_caps.png"}};
  return table;
}
}  // namespace

Slots::Slots(eng::App& app)
    : onRollResult(app),
      app_(app),
      owner_(app.newOwner()),
      plates_(app.seedFor(static_cast<double>(app.device().now()))) {}

// A running roll's timer holds this; cancelling by owner keeps it from firing on a destroyed
// object.
Slots::~Slots() { app_.cancelOwner(owner_); }

bool Slots::startPaidRoll() {
  auto& lib = app_.module<Virarivi>();
  // A roll in progress or an empty balance refuses before anything is charged.
  if (rolling_ || lib.getZynCapsBalance() < 1) return false;
  rolling_ = true;
  lib.deductZynCaps(1);
  app_.module<PushFacade>().pushService().setTag(tags::playedSlots, "true");
  app_.timers().performWithDelay(owner_, S_rollMs, [this] {
    auto plate = roll();
    // Cleared before the result goes out, so a listener may start the next roll from its handler.
    // The prize is credited by then.
    rolling_ = false;
    onRollResult(plate);
  });
  return true;
}

const SlotPrizeTable& Slots::table() const { return table_ ? *table_ : emptyTable(); }

// Each prize gets a draw of its own, in table order, and the first hit ends the roll. Against a
// weight of 30 a drawn 25 wins, while 31 passes on to the next prize, which draws anew. When no
// trial hits, the roll wins nothing.
std::optional<std::string> Slots::oddsRoll() {
  const SlotPrizeTable& t = table();
  const auto second = static_cast<double>(app_.device().now());
  double offset = 0;
  for (const SlotPrize& row : t.trials) {
    draw_.seed(second + offset);
    // Gives each trial a different seed. With one shared seed every trial would draw the same
    // number, and as the weights fall, a number that missed the first prize would miss the rest.
    offset += 10;
    if (draw_.upTo(t.N) <= row.weight) return row.key;
  }
  return std::nullopt;
}

std::optional<std::string> Slots::roll() {
  auto key = oddsRoll();
  if (!key) return std::nullopt;
  // Needs no null test: the key was just taken from the same table.
  const SlotPrize* won = prize(*key);
  credit(*won);
  return std::string(S_slotPlatesFolder) + won->plate;
}

void Slots::credit(const SlotPrize& won) {
  auto& lib = app_.module<Virarivi>();
  if (won.caps > 0) {
    auto& sounds = app_.module<Sounds>();
    sounds.play(sounds.priorityChannel, sounds.zyncapEarnedSound);
    app_.log().debug("### sound zyncapEarnedSound");
    app_.module<Analytics>().logEvent(won.event);
    lib.addZynCaps(won.caps);
    return;
  }
  GlobalsRecord g = lib.globals();
  // Adds to the games still left, with an absent count as 0: 3 remaining and a win of 5 make 8.
  g.activeExpBonusGamesRemaining = eng::saturatingAdd(g.activeExpBonusGamesRemaining.value_or(0), won.expGames);
  app_.module<Analytics>().logEvent(won.event);
  lib.saveGlobals(g);
}

std::array<std::string, 3> Slots::getRandomPlates() {
  const auto& list = table().plates;
  auto pick = [&] { return std::string(S_slotPlatesFolder) + plates_.pick(list); };
  // The second reel is picked again until it differs from the first, so the three never match as
  // they do on a win; the third may equal either. The size test ends the loop for a single plate,
  // and a longer list needs at least two different names.
  std::array<std::string, 3> reels{pick(), pick(), pick()};
  while (list.size() > 1 && reels[1] == reels[0]) reels[1] = pick();
  return reels;
}

const SlotPrize* Slots::prize(const std::string& key) const {
  for (const SlotPrize& p : table().trials)
    if (p.key == key) return &p;
  return nullptr;
}

// Sorts by column, then row, so (0, 2) comes before (1, 0). The pointers lead into the current
// table and are valid only as long as it is.
std::vector<const SlotPrize*> Slots::legendOrder() const {
  std::vector<const SlotPrize*> order;
  for (const SlotPrize& p : table().trials) order.push_back(&p);
  std::sort(order.begin(), order.end(),
            [](auto* a, auto* b) { return a->column != b->column ? a->column < b->column : a->row < b->row; });
  return order;
}

std::string Slots::percentText(int weight, int n) {
  const double percent = 100.0 * weight / n;
  char text[32];
  // The tolerance lets a percentage that is whole but for rounding print without decimals: 25 of
  // 100 gives "25%", 5 of 200 gives "2.50%". n must not be 0.
  if (std::abs(percent - std::round(percent)) < 1e-9) std::snprintf(text, sizeof text, "%.0f%%", percent);
  else std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

std::vector<std::string> Slots::oddsLines() const {
  std::vector<std::string> lines;
  for (const SlotPrize* p : legendOrder()) lines.push_back(p->oddsLabel + ": " + percentText(p->weight, table().N));
  return lines;
}

}  // namespace lintrel
