// The career leaderboards menu: four entries on the box grid; the chosen one glides to the lower
// right, the others fade, and the network's top ten of its board is listed above it.
#include "game/virarivi/top10s.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/game_network/network_settings.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kBlue{kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255};
constexpr float kListY = 260, kListRowH = 62;

// One menu box with its picture, its board on each network and its home place. boxX and boxY are
// the box's top left corner, while buttons are placed by their centre, hence the S_boxSize / 2
// added wherever they are used.
struct Entry {
  const char* label;
  const char* themeKey;
  const char* board;          // the setting "leaderboard.careergroup.google.<board>" holds its Google Play id
  const char* gameCenterId;
  float boxX, boxY;
};
// The position in this table is the index used for ids_, entries_ and chosen_ and passed to choose
// and requestTopTen. Those arrays have the same fixed size of four and must change along with it.
const std::array<Entry, 4> kEntries{{
    {"Rankings", "menu_leaderboards_button", "rating", "grp.qdw.multiplayer.rating", S_box1X, S_box1Y},
    {"High Scores", "solo_widget_button", "virarivi", "grp.qdw.virarivi", S_box2X, S_box2Y},
    {"RP Earned", "menu_reward_store_button", "rpearned", "grp.qdw.multiplayer.rpearned", S_box3X, S_box3Y},
    {"Multiplayer Wins", "multi_widget_button", "wins", "grp.qdw.multiplayer.wins", S_box4X, S_box4Y},
}};

// The screen has two states, the menu and one chosen board. choose leads from the first to the
// second and requests the scores, showTopTen fills list_ when they arrive, and cancel leads back.
// The login started on entry runs apart from this, and a choice does not wait for it.
class Top10sScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto& theme = app().module<Theme>();
    const bool google = app().module<Virarivi>().deviceIsAndroid();
    for (std::size_t i = 0; i < kEntries.size(); ++i)
      ids_[i] = google ? networkSetting(app(), std::string("leaderboard.careergroup.google.") + kEntries[i].board)
                       : kEntries[i].gameCenterId;

    d.newImageRect(&view(), theme["help_background"], kW, kH)->setAnchor(0, 0);
    auto header = d.newImageRect(&view(), theme["header_top_10"], 140, 140);
    header->setAnchor(0, 0);
    header->x = header->y = 50;
    auto title = d.newText(&view(), {.text = "Virarivi", .x = 210, .y = 60, .font = eng::FontFace::Display,
                                     .fontSize = 50, .color = kBlue, .align = eng::TextAlign::Left});
    title->setAnchor(0, 0);
    auto sub = d.newText(&view(), {.text = "Leaderboards", .x = 210, .y = 125, .font = eng::FontFace::Display,
                                   .fontSize = 35, .color = kBlue, .align = eng::TextAlign::Left});
    sub->setAnchor(0, 0);
    auto rule = d.newRect(&view(), 50, 220, kW - 100, 3);
    rule->setAnchor(0, 0);
    rule->fill = {187, 1, 2, 255};

    // The scores get a group of their own, so clearing them leaves the header and the buttons
    // alone.
    list_ = d.newGroup(&view());
    list_->name = "top ten";
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      eng::ButtonOptions o;
      o.id = kEntries[i].label;
      o.defaultFile = theme[kEntries[i].themeKey];
      o.overFile = theme[std::string(kEntries[i].themeKey) + "_over"];
      o.width = o.height = S_boxSize;
      o.label = kEntries[i].label;
      // A little under 30, so that "Multiplayer Wins" stays inside its box's rim.
      o.font = eng::FontFace::Display, o.fontSize = 27, o.labelYOffset = 60;
      o.labelColorDefault = kBlue, o.labelColorOver = {0, 0, 0, 255};
      // The index is captured by value, since the loop variable is gone by the time a button is
      // released.
      o.onRelease = [this, i](eng::ButtonEvent&) { return choose(i), true; };
      entries_[i] = eng::Button::create(app(), &view(), o);
      entries_[i]->x = kEntries[i].boxX + S_boxSize / 2, entries_[i]->y = kEntries[i].boxY + S_boxSize / 2;
    }
    eng::ButtonOptions c;
    c.id = "cancel";
    c.defaultFile = theme["mini_cancel"], c.overFile = theme["mini_cancel_over"];
    c.width = c.height = 60;
    c.onRelease = [this](eng::ButtonEvent&) { return cancel(), true; };
    cancel_ = eng::Button::create(app(), &view(), c);
    // The offsets 125 and 277 give the button's top left corner, and 30 is half its size of 60.
    cancel_->x = kW - 125 + 30, cancel_->y = kH - 277 + 30;
    // Cancel has no use until a board is chosen, so it starts both transparent and disabled.
    // choose brings it in and cancel puts it away again.
    cancel_->alpha = 0;
    cancel_->setEnabled(false);
    addNavButton(app(), view(), {.pane = {.backTarget = std::string(scenes::careerHome)}});
  }

  void willEnter(const eng::SceneParams&) override { playerLogin(); }

 private:
  void debugLine(const std::string& line) {
    if (app().module<Virarivi>().settings().debug) app().log().debug(line);
  }

  // A login of the screen's own: it keeps no player and calls nothing back. Its answers reach the
  // screen only while it lasts.
  void playerLogin() {
    auto& network = app().services().gameNetwork();
    if (app().device().platformName == "Android") {
      // Android takes three steps: init, then login, then loading the local player. An error at
      // either of the first two is written to the debug log and ends the chain. The init callback
      // holds its own copy of loggedIn, because the local one does not outlive playerLogin.
      auto loggedIn = [this, &network](const eng::GameNetworkAnswer& l) {
        debugLine("### gameNetworkLoginCallback: " + std::string(l.isError ? l.errorMessage : "logged in"));
        if (l.isError) return;
        network.loadLocalPlayer([](const eng::PlayerAnswer&) {});
      };
      network.init(eng::GameNetworkKind::GooglePlay,
                   eng::whileOwned(app(), lifetime(), [this, &network, loggedIn](const eng::GameNetworkAnswer& a) {
                     debugLine("### gpgsInitCallback: " + std::string(a.isError ? a.errorMessage : "ready"));
                     if (a.isError) return;
                     network.login(true, eng::whileOwned(app(), lifetime(), loggedIn));
                   }));
      return;
    }
    // Game Center has no separate login step here: a good answer to init leads straight to loading
    // the local player.
    network.init(eng::GameNetworkKind::GameCenter,
                 eng::whileOwned(app(), lifetime(), [this, &network](const eng::GameNetworkAnswer& a) {
                   debugLine("### gameNetworkLoginCallback: " + std::string(a.isError ? a.errorMessage : "ready"));
                   if (a.isError) return;
                   network.loadLocalPlayer([](const eng::PlayerAnswer&) {});
                 }));
  }

  void choose(std::size_t i) {
    auto& transitions = app().transitions();
    // The boxes are all disabled before anything moves, so a second one cannot be chosen while the
    // first glides.
    for (auto& e : entries_) e->setEnabled(false);
    eng::Tween show;
    // Cancel starts to appear after 1000, just as the glide ends, and takes taps once its own fade
    // of 500 is complete. It therefore cannot be pressed during the glide.
    show.alpha = 1, show.time = 500, show.delay = 1000, show.easing = eng::Easing::OutExpo;
    show.onComplete = [this](eng::DisplayObject&) { cancel_->setEnabled(true); };
    transitions.to(owner(), cancel_, show);
    chosen_ = i;
    eng::Tween glide;
    // The chosen box comes to rest with its top left corner 290 from the right and bottom edges of
    // the content area.
    glide.x = kW - 290 + S_boxSize / 2, glide.y = kH - 290 + S_boxSize / 2, glide.time = 1000;
    glide.easing = eng::Easing::OutExpo;
    transitions.to(owner(), entries_[i], glide);
    for (std::size_t k = 0; k < entries_.size(); ++k)
      if (k != i) {
        eng::Tween fade;
        fade.alpha = 0, fade.time = 500, fade.easing = eng::Easing::OutExpo;
        transitions.to(owner(), entries_[k], fade);
      }
    // The request goes out at once, so the scores may appear while the boxes are still moving.
    requestTopTen(i);
  }

  // The guard ignores a release when the button is not enabled, and disabling it straight away
  // keeps one return from being started twice.
  void cancel() {
    if (!cancel_->isEnabled()) return;
    auto& transitions = app().transitions();
    cancel_->setEnabled(false);
    eng::Tween hide;
    hide.alpha = 0, hide.time = 300, hide.easing = eng::Easing::OutExpo;
    transitions.to(owner(), cancel_, hide);
    ++request_;  // an answer still under way is no longer wanted
    list_->clear();
    // The chosen box is raised first so that it passes over the others on its way home.
    if (chosen_) entries_[*chosen_]->toFront();
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      entries_[k]->setEnabled(true);
      // A glide or fade that is still running would pull against the return, so it is dropped
      // before the new tween begins.
      transitions.cancelTarget(entries_[k].get());
      eng::Tween back;
      // The same tween serves all the boxes. The chosen one mainly moves, while the others never
      // left their places and just regain their alpha.
      back.x = kEntries[k].boxX + S_boxSize / 2, back.y = kEntries[k].boxY + S_boxSize / 2, back.alpha = 1;
      back.time = 1000, back.easing = eng::Easing::OutExpo;
      transitions.to(owner(), entries_[k], back);
    }
  }

  // All players, all time, ranks 1 to 10. A failed request changes nothing on screen.
  void requestTopTen(std::size_t i) {
    // Clearing comes before the id check, so a board without an id shows an empty list and not the
    // scores of an earlier choice.
    list_->clear();
    if (ids_[i].empty()) return;
    // The number marks this request as the latest one. If request 1 is under way when cancel
    // raises request_ to 2, its answer no longer matches and is dropped; the next choice then goes
    // out as 3.
    const int request = ++request_;
    app().services().gameNetwork().loadScores(
        ids_[i], 10, eng::whileOwned(app(), lifetime(), [this, request](const eng::ScoresAnswer& a) {
          if (request != request_ || a.isError) return;
          showTopTen(a.entries);
        }));
  }

  // Rows start at 260 and follow every 62, which puts a tenth row at 818. They keep the order of
  // the answer, and the rank shown is the entry's own and not a count made here.
  void showTopTen(const std::vector<eng::LeaderboardEntry>& entries) {
    auto& d = app().display();
    float y = kListY;
    if (entries.empty()) {
      auto none = d.newText(list_.get(), {.text = "No scores on this leaderboard yet.", .x = 50, .y = y, .fontSize = 35,
                                          .color = kBlue, .align = eng::TextAlign::Left});
      none->setAnchor(0, 0);
    }
    for (const auto& e : entries) {
      // A player without an alias is listed by playerID, so the line is not left with a bare rank.
      auto who = d.newText(list_.get(), {.text = std::to_string(e.rank) + ". " + (e.alias.empty() ? e.playerID : e.alias),
                                         .x = 50, .y = y, .fontSize = 35, .color = kBlue,
                                         .align = eng::TextAlign::Left});
      who->setAnchor(0, 0);
      // The network's formatted score is preferred, with the plain number as a fallback. The right
      // anchor lines the scores up on one edge whatever their length.
      auto score = d.newText(list_.get(), {.text = e.formattedValue.empty() ? std::to_string(e.value) : e.formattedValue,
                                           .x = kW - 50, .y = y, .fontSize = 35, .align = eng::TextAlign::Right});
      score->setAnchor(1, 0);
      y += kListRowH;
    }
  }

  std::array<std::string, 4> ids_;
  std::array<std::shared_ptr<eng::Button>, 4> entries_;
  std::shared_ptr<eng::Button> cancel_;
  std::shared_ptr<eng::Group> list_;
  // This keeps its value after a cancel and is replaced by the next choice. It stays empty until
  // the first one.
  std::optional<std::size_t> chosen_;
  // Raised by each request sent and by each cancel, so an answer counts only if neither has
  // happened since it was asked for.
  int request_ = 0;
};

}  // namespace

void registerTop10sScene(eng::App& app) {
  app.scenes().registerScene(scenes::top10s, [](eng::App& a) { return std::make_unique<Top10sScene>(a); });
}

}  // namespace lintrel
