/*
 * Draws a modal over a dimmed screen, takes a typed invite code and looks it up through the match
 * service. The field's submit event and the Join Game button both lead to joinGame, which checks
 * the code locally before it asks Multiplayer2. The three answers are bound to the owner lookup_,
 * so endLookup clears the flag and drops answers still waiting. A found room closes the overlay
 * and then goes to Social; the other two answers leave it open for another try.
 */
#include "game/virarivi/multiplayer/useinvitecode.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/text_field.hpp"
#include "game/libraries/match_service/match_alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr float kModalTop = 115;
}  // namespace

UseInviteCodeOverlay::UseInviteCodeOverlay(eng::App& app) : eng::Scene(app), lookup_(app.newOwner()) {}

void UseInviteCodeOverlay::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto shade = d.newRect(&view(), 0, 0, kW, kH);
  shade->setAnchor(0, 0);
  shade->setFillColor({0, 0, 0, 255});
  shade->alpha = 0.7f;
  // Returning true consumes touches and taps on the shade, so they do not act on the scene behind
  // it.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  shade->addTapListener([](eng::TapEvent&) { return true; });
  auto modal = d.newImageRect(&view(), app().module<Theme>()["game_modal"], kW - 100, kW - 100);
  modal->setAnchor(0.5f, 0);
  modal->x = kW / 2, modal->y = kModalTop;
  auto instruction = d.newText(&view(), {.text = "Enter the invite code that was given to you by another player. "
                                                 "This will let you join their game directly.",
                                         .x = kW / 2, .y = kModalTop + 75, .fontSize = 30, .width = 580});
  instruction->setAnchor(0.5f, 0);

  eng::TextFieldOptions o;
  o.id = "invite code", o.width = 350, o.height = 65, o.fontSize = 40, o.text = kPlaceholder, o.returnKey = "go";
  o.onInput = [this](const eng::TextInputEvent& e) { onInput(e); };
  field_ = eng::TextField::create(app(), &view(), o);
  field_->setPosition(kW / 2, kModalTop + 320);

  error_ = d.newText(&view(), {.text = kInvalid, .x = kW / 2, .y = kModalTop + 395, .fontSize = 27,
                               .color = {255, 40, 40, 255}, .width = 580});
  error_->visible = false;
  addThemeButton(app(), view(), {.id = "join game", .label = "Join Game", .y = kModalTop + 485, .fontSize = 50,
                                 .action = [this] { joinGame(); }});
  addThemeButton(app(), view(), {.id = "cancel", .label = "Cancel", .y = kModalTop + 600, .fontSize = 50,
                                 .action = [this] { close(); }});
}

// The placeholder is real text in the field, so it is cleared when editing begins. Length is
// counted in characters: of 23 typed, the first 20 stay.
void UseInviteCodeOverlay::onInput(const eng::TextInputEvent& e) {
  if (e.phase == eng::TextInputEvent::Began && e.text == kPlaceholder) field_->setText("");
  if (e.phase == eng::TextInputEvent::Editing && eng::characterCount(e.text) > kLongestCode)
    field_->setText(eng::firstCharacters(e.text, kLongestCode));
  if (e.phase == eng::TextInputEvent::Submitted) joinGame();
}

void UseInviteCodeOverlay::joinGame() {
  auto code = Social::readInviteCode(field_->text());
  // A code that cannot be read shows the error line at once, without a request.
  if (!code) {
    error_->visible = true;
    return;
  }
  if (lookingUp_) return;  // one lookup at a time
  lookingUp_ = true;
  auto& a = app();
  a.module<Multiplayer2>().useInviteCode(
      *code,
      eng::whileOwned(a, lookup_, [this, &a](const InvitedRoom& room) {
        // close() comes first, so the overlay is already on its way out when Social starts the
        // match; the last call uses only the captured app and the room.
        close();
        a.module<Social>().createNewMatch(room);
      }),
      eng::whileOwned(a, lookup_, [this] {
        // Ending the lookup clears lookingUp_, without which Join Game would stay blocked after a
        // failed try.
        endLookup();
        error_->visible = true;
      }),
      eng::whileOwned(a, lookup_, [this, &a] {
        endLookup();
        runtimeNoInternet(a);
      }));
}

void UseInviteCodeOverlay::endLookup() {
  lookingUp_ = false;
  app().cancelOwner(lookup_);
}

void UseInviteCodeOverlay::close() {
  endLookup();
  field_->hide();
  app().scenes().hideOverlay("fade", 200);
}

// Repeats the clean-up of close(), for an exit that did not come through it.
void UseInviteCodeOverlay::willExit() {
  endLookup();
  if (field_) field_->hide();
}

void registerUseInviteCodeOverlay(eng::App& app) {
  app.scenes().registerScene(UseInviteCodeOverlay::kKey,
                             [](eng::App& a) { return std::make_unique<UseInviteCodeOverlay>(a); });
}

}  // namespace lintrel
