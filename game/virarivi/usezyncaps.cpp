/*
 * Lists the ways to spend caps as rows of a tile, texts and a button, and carries out the purchase
 * of a bonus. create lays out the slot machine row and one row per entry of nextGameBonuses, and
 * refreshRows sets which of them can be pressed on entry. A purchase goes through buy, which
 * checks the stored state again, takes the price, sets the bonus's flag in the globals record and
 * leaves for the career home. rows_ and the bonus list must keep the same order, with the list
 * shifted by one for the slots row.
 */
#include "game/virarivi/usezyncaps.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace {
// Four rows stand at 250, 475, 700 and 925, which leaves room for Back at 1190.
constexpr float kFirstRowY = 250, kRowGap = 225;
constexpr float kTileX = 105, kTextLeft = 195, kActionX = 695, kBackY = 1190;
const eng::Color kDescription{214, 224, 232, 255}, kPrice{255, 220, 90, 255};
}  // namespace

void UseZynCapsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/fourmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Use Zyn Caps");

  // A price of 0 makes addRow leave out the cost and its cap picture, since this row just opens
  // another screen.
  rows_[0] = addRow(0, "use_slots", "Roll For Rewards", "Take a chance and win something fun.", 0, "use_roll_button",
                    [this] { app().module<Navigation>().navigate(scenes::slots); });
  int index = 1;
  for (const NextGameBonus& bonus : nextGameBonuses()) {
    // The callback keeps a reference to the bonus and not a copy, so the list behind
    // nextGameBonuses must outlive this screen. rows_ has room for three bonuses after the slots
    // row.
    rows_[static_cast<std::size_t>(index)] = addRow(index, bonus.tileKey, bonus.name, bonus.description, bonus.price,
                                                    bonus.buttonKey, [this, &bonus] { buy(bonus); });
    ++index;
  }
  addThemeButton(app(), view(),
                 {.id = "back", .label = "Back", .y = kBackY, .fontSize = 50,
                  .action = [this] { app().module<Navigation>().navigate(scenes::careerHome); }});
}

// Tile and button receive the same action, so pressing either does the same thing. The returned
// pair lets refreshRows and buy switch both together.
UseZynCapsScene::Row UseZynCapsScene::addRow(int index, const char* tileKey, const char* title,
                                             const char* description, int price, const char* buttonKey,
                                             std::function<void()> action) {
  auto& d = app().display();
  const float y = kFirstRowY + static_cast<float>(index) * kRowGap;
  Row row;
  // The tiles have one picture; pressed, they keep it.
  auto& theme = app().module<Theme>();
  row.tile = eng::Button::create(app(), &view(),
                                 {.id = tileKey, .defaultFile = theme[tileKey], .overFile = theme[tileKey],
                                  .onRelease = [action](eng::ButtonEvent&) {
                                    action();
                                    return true;
                                  }});
  row.tile->x = kTileX, row.tile->y = y;
  row.action = addThemeImageButton(app(), view(), std::string(buttonKey), buttonKey, kActionX, y, action);

  auto heading = d.newText(&view(), {.text = title, .font = eng::FontFace::SystemBold, .fontSize = 31,
                                     .align = eng::TextAlign::Left});
  heading->setAnchor(0, 0.5f);
  heading->x = kTextLeft, heading->y = y - 44;
  auto line = d.newText(&view(), {.text = description, .fontSize = 24, .color = kDescription,
                                  .align = eng::TextAlign::Left, .width = 400});
  line->setAnchor(0, 0);
  line->x = kTextLeft, line->y = y - 18;
  if (price > 0) {
    auto cost = d.newText(&view(), {.text = std::to_string(price), .font = eng::FontFace::SystemBold,
                                    .fontSize = 30, .color = kPrice, .align = eng::TextAlign::Left});
    cost->setAnchor(0, 0.5f);
    // The description may wrap at 400, so the price is placed below its measured height. The cap
    // picture then follows the measured width of the number.
    cost->x = kTextLeft, cost->y = line->y + line->height() + 24;
    auto cap = d.newImageRect(&view(), app().module<Theme>()["zyncap"], 36, 36);
    cap->x = kTextLeft + cost->width() + 26, cap->y = cost->y;
  }
  return row;
}

void UseZynCapsScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Use Zyn Caps");
  app().module<SideDrawer>().createDrawer(view());
  refreshRows();
}

void UseZynCapsScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
}

// Rows are matched to bonuses by counting from 1 in list order, just as create filled them.
void UseZynCapsScene::refreshRows() {
  auto& lib = app().module<Virarivi>();
  const long long balance = lib.getZynCapsBalance();
  const GlobalsRecord g = lib.globals();
  int index = 1;
  for (const NextGameBonus& bonus : nextGameBonuses()) {
    // A bonus is open when it is not already waiting and the balance covers it. With a price of 5,
    // a balance of 5 opens the row and 4 does not.
    const bool open = !isWaiting(g, bonus) && balance >= bonus.price;
    const Row& r = rows_[static_cast<std::size_t>(index++)];
    setPagingEnabled(*r.tile, open, S_disabledAlpha);
    setPagingEnabled(*r.action, open, S_disabledAlpha);
  }
  // The slots row is open whatever the balance, as the machine's screen makes its own check before
  // a roll. It still has to be set here because buy disables this row along with the others.
  setPagingEnabled(*rows_[0].tile, true, S_disabledAlpha);
  setPagingEnabled(*rows_[0].action, true, S_disabledAlpha);
}

bool UseZynCapsScene::rowEnabled(int i) const { return row(i).tile->isEnabled() && row(i).action->isEnabled(); }

void UseZynCapsScene::buy(const NextGameBonus& bonus) {
  auto& lib = app().module<Virarivi>();
  // The buttons were set at entry; the stored state decides, so a double tap never pays twice.
  if (isWaiting(lib.globals(), bonus) || lib.getZynCapsBalance() < bonus.price) return refreshRows();
  lib.deductZynCaps(bonus.price);
  // The record is read after the deduction, because saveGlobals stores it whole. A copy taken
  // earlier could put back values that the deduction had changed.
  GlobalsRecord g = lib.globals();
  // The flag is a pointer to a member, so each bonus names the field of the record that marks it
  // as waiting.
  g.*bonus.flag = true;
  lib.saveGlobals(g);
  // No row can be pressed while the screen is being left. The next entry opens them again through
  // refreshRows.
  for (auto& r : rows_) r.tile->setEnabled(false), r.action->setEnabled(false);
  app().module<Navigation>().navigate(scenes::careerHome);
}

void registerUseZynCapsScene(eng::App& app) {
  app.scenes().registerScene(scenes::useZynCaps, [](eng::App& a) { return std::make_unique<UseZynCapsScene>(a); });
}

}  // namespace lintrel
