/*
 * Keeps a count of sends and a lazily made button for each event kind, all found through the
 * kind's index in one table. A grant raises the count and shows the button; a press goes through
 * the same send() as a direct call, which hands the kind to the callback and then takes one off.
 * Once the game has ended, sends are refused and buttons stay off, even after a further grant.
 */
#include "game/board/career/event_sends.hpp"

#include <limits>
#include <optional>

#include "engine/core/app.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/match_service/event_schedule.hpp"

namespace lintrel {

namespace {
struct KindButton {
  const char* kind;
  const char* label;
  float x, y;
};
// Two rows of two below the Unlock Switch, clear of the score lines and the badges.
constexpr float kButtonWidth = 136, kButtonHeight = 46;
// The order here is the index into counts_ and buttons_, so the three arrays must keep the same
// length. Columns 144 apart and rows 54 apart leave gaps of 8 around buttons of 136 by 46.
constexpr std::array<KindButton, 4> kButtons{{{events::kAsteroid, "Asteroid", 80, 1122},
                                              {events::kMeteors, "Meteors", 224, 1122},
                                              {events::kAnomaly, "Anomaly", 80, 1176},
                                              {events::kBlackhole, "Black Hole", 224, 1176}}};

std::optional<std::size_t> indexOf(const std::string& kind) {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kind == kButtons[i].kind) return i;
  return std::nullopt;
}
}  // namespace

EventSends::EventSends(eng::App& app, eng::Group& view, Send send) : app_(app), view_(view), send_(std::move(send)) {}

// The buttons call back into this object: they go with it.
EventSends::~EventSends() {
  for (auto& b : buttons_)
    if (b) b->removeSelf();
}

int EventSends::count(const std::string& kind) const {
  auto i = indexOf(kind);
  return i ? counts_[*i] : 0;
}

eng::Button* EventSends::button(const std::string& kind) const {
  auto i = indexOf(kind);
  return i ? buttons_[*i].get() : nullptr;
}

void EventSends::grant(const std::string& kind, int sends) {
  auto i = indexOf(kind);
  if (!i || sends < 1) return;
  int& count = counts_[*i];
  // Compares against the room left, since adding first could overflow. With a count of 5 the room
  // is the maximum less 5; a larger grant sets the count to the maximum.
  count = sends > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max() : count + sends;
  showButton(*i);
}

bool EventSends::send(const std::string& kind) {
  auto i = indexOf(kind);
  if (ended_ || !i || counts_[*i] < 1) return false;
  // The callback runs before the count drops, so one that throws costs no send.
  send_(kind);
  spend(*i);
  return true;
}

void EventSends::spend(std::size_t kind) {
  // The decrement stands first so that it happens on every call, button or not. Going from 2 to 1
  // returns here; from 1 to 0 dims the button.
  if (--counts_[kind] > 0 || !buttons_[kind]) return;
  buttons_[kind]->setEnabled(false);
  buttons_[kind]->alpha = kSpentAlpha;
}

void EventSends::gameEnded() {
  ended_ = true;
  for (auto& b : buttons_)
    if (b) b->setEnabled(false), b->alpha = kSpentAlpha;
}

void EventSends::showButton(std::size_t kind) {
  auto& b = buttons_[kind];
  if (!b) {
    const KindButton& k = kButtons[kind];
    eng::ButtonOptions o;
    o.id = std::string("send ") + k.kind;
    o.label = k.label;
    o.width = kButtonWidth, o.height = kButtonHeight;
    o.fontSize = 24;
    // The lambda holds its own copy of the kind, as it outlives this call.
    const std::string sent = k.kind;
    o.onRelease = [this, sent](eng::ButtonEvent&) {
      send(sent);
      return true;
    };
    b = eng::Button::create(app_, &view_, o);
    b->x = k.x, b->y = k.y;
  }
  // Worked out afresh on each grant, so a spent button lights up again.
  const bool on = !ended_ && counts_[kind] > 0;
  b->setEnabled(on);
  b->alpha = on ? 1.f : kSpentAlpha;
}

}  // namespace lintrel
