// Profile detail: the current profile's rating, level progress and figures, the ways to its
// revisions, perks and badge, and the app-wide auto-connect setting.
#include "game/virarivi/virariviprofiledetail.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/check_box.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/virarivi/virariviplaytype.hpp"

namespace lintrel {

namespace {

namespace vp = virariviprofile;

// Twelve rows 58 apart run from 262 to 262 + 11 * 58 = 900, which leaves 90 to the buttons at 990.
// Another row would take up 58 of that.
constexpr float kFirstRowY = 262, kRowH = 58, kLabelX = 40, kValueX = 460;
constexpr float kBarW = 300, kBarH = 20;
constexpr float kButtonsY = 990, kBoxX = 80, kBoxY = 1082, kBoxSize = 40;
constexpr eng::Color kBlue{kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255}, kRed{187, 1, 2, 255};

// How a row shows its figure.
enum class Shown { Bar, SharedBalance, Commas, Plain, Stored };
// A Commas or Plain row must name a figure, because valueOf reads through the pointer without
// testing it. The other kinds take their value elsewhere and leave it null.
struct Row {
  const char* label;
  long long ProfileRecord::*figure;  // for the rows that show one of the profile's own figures
  Shown shown;
};
// The first two places are fixed: create puts the level bar at rowY(0) and the coin at rowY(1).
// The count must also match the size of values_, which is filled and read by the same index.
const std::array<Row, 12> kRows{{
    {"Level Progress:", nullptr, Shown::Bar},
    {"Reward Points:", nullptr, Shown::SharedBalance},
    {"Total Experience:", &ProfileRecord::cumulativeExperience, Shown::Commas},
    {"Exp. This Level:", &ProfileRecord::experienceForLevel, Shown::Commas},
    {"Games Played:", &ProfileRecord::gamesPlayed, Shown::Plain},
    {"Games This Level:", &ProfileRecord::gamesPlayedThisLevel, Shown::Plain},
    {"Solo Games:", &ProfileRecord::soloGamesPlayed, Shown::Plain},
    {"Multiplayer Games:", &ProfileRecord::multiplayerGamesPlayed, Shown::Plain},
    {"Multiplayer Won:", &ProfileRecord::multiplayerGamesWon, Shown::Plain},
    {"Multiplayer Lost:", &ProfileRecord::multiplayerGamesLost, Shown::Plain},
    {"Date Created:", nullptr, Shown::Stored},
    {"Highest Score:", &ProfileRecord::highestScore, Shown::Commas},
}};

// create lays out labels, empty value texts, the bar and the buttons; willEnter fills them from
// the current profile and the globals. The check box follows autoConnect_, which willEnter loads
// and storeAutoConnect changes, and drawBox has to run after each change for the box to show it.
class ProfileDetailScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    // Made first, because the help targets at the end of create are taken from the frame's own
    // parts.
    frame_ = std::make_unique<ProfileFrame>(app(), view(), "Detail",
                                            NavButtonOptions{.pane = {.backTarget = std::string(scenes::careerHome)}});
    rating_ = d.newText(&view(), {.text = "", .x = 780, .y = 40, .fontSize = 40, .color = kBlue,
                                  .align = eng::TextAlign::Right});
    // Anchored at its top right corner, so a longer rating grows to the left from 780.
    rating_->setAnchor(1, 0);
    rating_->name = "rating";
    buildHint();

    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const float y = rowY(i);
      // Rows with an even index get a band, which gives alternating stripes. The band is added
      // before the row's texts so that they are drawn over it.
      if (i % 2 == 0) addRowBand(app(), view(), y, kRowH);
      auto label = d.newText(&view(), {.text = kRows[i].label, .x = kLabelX, .y = y, .fontSize = 30,
                                       .align = eng::TextAlign::Left});
      label->setAnchor(0, 0.5f);
      // The shared balance stands right of its icon.
      const float valueX = kRows[i].shown == Shown::SharedBalance ? kValueX + 40 : kValueX;
      values_[i] = d.newText(&view(), {.text = "", .x = valueX, .y = y, .fontSize = 30, .color = kBlue,
                                       .align = eng::TextAlign::Left});
      values_[i]->setAnchor(0, 0.5f);
      values_[i]->name = std::string("value ") + kRows[i].label;
    }
    auto track = d.newRect(&view(), kValueX, rowY(0), kBarW, kBarH);
    track->setAnchor(0, 0.5f);
    track->setFillColor({92, 92, 28, 255});
    track->name = "level progress track";
    // Drawn after the track and anchored at the same left edge, so the growing fill covers it from
    // the left.
    fill_ = d.newRect(&view(), kValueX, rowY(0), 0, kBarH);
    fill_->setAnchor(0, 0.5f);
    fill_->setFillColor({255, 214, 0, 255});
    fill_->name = "level progress fill";
    // The coin takes 460 to 490, and the balance beside it starts at 500.
    auto coin = d.newImageRect(&view(), app().module<Theme>()["reward_points"], 30, 30);
    coin->setAnchor(0, 0.5f);
    coin->setPosition(kValueX, rowY(1));

    auto revisions = addThemeButton(app(), view(), {.id = "revisions", .label = "Revisions", .x = 270, .y = kButtonsY,
                                                    .width = 225, .height = 78, .fontSize = 45,
                                                    .action = [this] { onRevisionsBtnRelease(); }});
    auto perks = addThemeButton(app(), view(), {.id = "perks", .label = "Perks", .x = 530, .y = kButtonsY, .width = 225,
                                                .height = 78, .fontSize = 45, .action = [this] { onPerksBtnRelease(); }});
    auto caption = d.newText(&view(), {.text = "Auto-connect multiplayer (recommended)", .x = kBoxX + 35, .y = kBoxY,
                                       .fontSize = 28, .align = eng::TextAlign::Left});
    caption->setAnchor(0, 0.5f);

    auto& helper = app().module<Helper>();
    auto target = [&](int n, const eng::ObjectPtr& o) {
      // A help record may be missing, in which case the target is skipped.
      if (Tooltip* r = helper.record(scenes::profileDetail, n)) r->setTarget(o);
    };
    // shared_from_this needs an object already held by a shared pointer, so these calls depend on
    // how the frame owns its parts.
    target(2, frame_->navButton().shared_from_this());
    target(3, frame_->name().shared_from_this());
    target(4, frame_->heading().shared_from_this());
    target(5, rating_);
    target(6, revisions);
    target(7, perks);
  }

  void willEnter(const eng::SceneParams&) override {
    auto& lib = app().module<Virarivi>();
    ProfileRef current = lib.getCurrentProfile();
    // Without a current profile the rows show the values of a default record.
    const ProfileRecord profile = current ? *current : ProfileRecord{};
    GlobalsRecord g = lib.globals();

    frame_->show(profile, [&a = app()] { a.module<Navigation>().navigate(std::string(scenes::badges)); });
    // Record 1 is set here and not in create with the others, after show has been given the
    // profile for this visit.
    if (Tooltip* r = app().module<Helper>().record(scenes::profileDetail, 1))
      r->setTarget(frame_->badge().shared_from_this());
    fadeHintIn();
    rating_->setText("R:" + std::to_string(profile.eloRating));
    // The room for a figure runs from its own x to 460 + 300 = 760: 300 units, or 260 for the
    // balance. A balance 390 wide is scaled by 260 / 390, about 0.67; a narrower figure keeps its
    // size, because the scale is capped at 1.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      values_[i]->setText(valueOf(kRows[i], profile, g));
      // A figure of many digits is scaled to end where the level bar ends.
      values_[i]->setScale(std::min(1.0f, (kValueX + kBarW - values_[i]->x) / values_[i]->width()));
    }
    growBar(profile.level, profile.experienceForLevel);

    // An absent setting counts as on and is stored so.
    autoConnect_ = g.autoConnect != false;
    g.autoConnect = autoConnect_;
    // Hands back the whole record read at the start of this method. A step added in between that
    // saves globals itself would have its change overwritten here.
    lib.saveGlobals(g);
    drawBox();
  }

  void willExit() override {
    frame_->badge().visible = false;
    // The fade is cancelled before the alpha is cleared, or it would go on raising the hint after
    // the exit.
    app().transitions().cancelTarget(hint_.get());
    hint_->alpha = 0;
  }

 private:
  // The vertical centre of row i: 262 for the first, 320 for the second.
  static float rowY(std::size_t i) { return kFirstRowY + static_cast<float>(i) * kRowH; }

  static std::string valueOf(const Row& row, const ProfileRecord& profile, const GlobalsRecord& globals) {
    switch (row.shown) {
      // The level row has no words; the track and the fill stand in its place.
      case Shown::Bar:
        return "";
      case Shown::SharedBalance:
        // This balance is read from the globals, so it does not change with the profile.
        return addCommas(globals.rewardPointBalance);
      case Shown::Commas:
        return addCommas(profile.*row.figure);
      case Shown::Plain:
        return std::to_string(profile.*row.figure);
      case Shown::Stored:
        return profile.dateCreated;
    }
    // Each listed kind returns above; this covers a value outside the enum.
    return "";
  }

  // The pointer from the header badge to what it does.
  void buildHint() {
    auto& d = app().display();
    hint_ = d.newGroup(&view());
    hint_->name = "badge hint";
    // Starts at (90, 162) and goes down to (90, 205). The added point counts from the start, so
    // (22, 43) is (112, 205), which ends 8 short of the words at 120.
    auto line = d.newLine(hint_.get(), 90, 162, 90, 205);
    line->points.push_back({22, 43});  // on to the right, in the line's own units
    line->color = kRed;
    line->strokeWidth = 4;
    auto words = d.newText(hint_.get(), {.text = "Change Badge and Background Theme", .x = 120, .y = 205, .fontSize = 24,
                                         .align = eng::TextAlign::Left});
    words->setAnchor(0, 0.5f);
    hint_->alpha = 0;
  }

  void fadeHintIn() {
    // Cancelling and clearing the alpha first makes each entry start the fade from nothing. It is
    // complete 500 + 600 = 1100 ms later.
    app().transitions().cancelTarget(hint_.get());
    hint_->alpha = 0;
    eng::Tween in;
    in.alpha = 1, in.time = 600, in.delay = 500, in.easing = eng::Easing::OutQuad;
    app().transitions().to(owner(), hint_, in);
  }

  // Grows from nothing below the top level; full at once at the top.
  void growBar(long long level, long long experience) {
    auto& transitions = app().transitions();
    transitions.cancelTarget(fill_.get());
    // The same rule as the career home's bar, on a width of 300. Progress under half a unit rounds
    // to 0, so a thousandth of the way, 0.3 units, hides the fill just as no experience does.
    const float target = levelBarFill(level, experience, kBarW);
    // An empty bar shows no sliver of fill.
    fill_->visible = target > 0;
    if (level >= S_MaxLevel) {
      fill_->setWidth(target);
      return;
    }
    // The width goes back to zero so that the growth does not start from what the last visit left.
    fill_->setWidth(0);
    eng::Tween grow;
    grow.width = target, grow.time = 2000, grow.delay = 300, grow.easing = eng::Easing::OutExpo;
    transitions.to(owner(), fill_, grow);
  }

  void onRevisionsBtnRelease() { app().module<Navigation>().navigate(std::string(scenes::revisions)); }
  void onPerksBtnRelease() { app().module<Navigation>().navigate(std::string(scenes::perks)); }

  // A change of look makes the box anew.
  void drawBox() {
    // There is no box before the first entry. Later calls must remove the old one, or it would
    // stay under the new one and still take part in the view.
    if (box_) box_->removeSelf();
    box_ = addCheckBox(app(), view(), {.id = "auto-connect", .on = autoConnect_, .size = kBoxSize, .fontSize = 30,
                                       .onRelease = [this] { switchAutoConnect(); }});
    box_->setPosition(kBoxX, kBoxY);
  }

  // On takes one tap; off takes a tap and the player's word.
  void switchAutoConnect() {
    if (!autoConnect_) {
      storeAutoConnect(true);
      return;
    }
    // Nothing changes before the answer, so the box stays ticked while the question is up. The
    // answer comes later and its handler uses the scene, which is why it is tied to the scene's
    // lifetime.
    app().alerts().show(vp::S_autoConnect_Title, vp::S_autoConnect_Message, {vp::S_autoConnect_OK, vp::S_autoConnect_Cancel},
                        eng::whileOwned(app(), lifetime(), [this](int button) {
                          if (button == 1) storeAutoConnect(false);
                        }));
  }

  void storeAutoConnect(bool on) {
    autoConnect_ = on;
    drawBox();
    auto& lib = app().module<Virarivi>();
    // Reads the globals afresh and changes one field, so that other settings saved since the entry
    // are not put back to older values.
    GlobalsRecord g = lib.globals();
    g.autoConnect = on;
    lib.saveGlobals(g);
  }

  std::unique_ptr<ProfileFrame> frame_;
  std::shared_ptr<eng::Text> rating_;
  std::shared_ptr<eng::Group> hint_;
  std::shared_ptr<eng::Rect> fill_;
  std::shared_ptr<eng::Button> box_;
  std::array<std::shared_ptr<eng::Text>, 12> values_;
  // The setting as the box shows it; willEnter replaces this starting value before the first box
  // is drawn.
  bool autoConnect_ = true;
};

}  // namespace

void registerProfileDetailScene(eng::App& app) {
  app.scenes().registerScene(scenes::profileDetail,
                             [](eng::App& a) { return std::make_unique<ProfileDetailScene>(a); });
}

}  // namespace lintrel
