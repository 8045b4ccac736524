// The career home: the hub of Career mode. It shows the current profile's level and either its
// figures or, to a player who has neither watched the tutorial nor played, the first two rules.
#include "game/virarivi/virariviplaytype.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace vp = virariviprofile;

// Measures the experience earned at this level against the cost of the next one, (level + 1) *
// S_expLevelMultiplier, and rounds to a whole unit by adding 0.5 before the floor. Half the cost
// gives 125 on a 250 bar and 150 on a 300 one; a third gives 250 / 3 = 83.3, which becomes 83.
float levelBarFill(long long level, long long experienceForLevel, float fullWidth) {
  // The top level has no next one to measure against, so the experience is ignored and the bar is
  // full.
  if (level >= S_MaxLevel) return fullWidth;
  const double toNext = static_cast<double>(level + 1) * S_expLevelMultiplier;
  const double width = std::floor(fullWidth * static_cast<double>(experienceForLevel) / toNext + 0.5);
  // Experience below zero or above the cost would run outside the track, so the width is held
  // between 0 and fullWidth.
  return static_cast<float>(std::clamp(width, 0.0, static_cast<double>(fullWidth)));
}

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
const std::string kMaterial = "assets/themes/material/";
constexpr eng::Color kTeal{23, 181, 148, 255}, kPink{236, 73, 133, 255}, kWhite{255, 255, 255, 255};
// The rows' labels stand on the dark material look, where black would not read.
constexpr eng::Color kRowLabel{226, 230, 240, 255};
constexpr eng::Color kViolet{128, 72, 200, 255};
// Placed from its right end: 770 - 250 = 520 is the left edge, so a change of kLevelBarWidth
// leaves the right end at 770.
constexpr float kBarX = 770 - kLevelBarWidth, kBarY = 62, kBarHeight = 25;
// The bar waits 300 ms and then grows for 2000, so it reaches its final width about 2.3 seconds
// after entry.
constexpr std::int64_t kBarDelayMs = 300, kBarGrowMs = 2000;

// The profile panel; the Pro edition's stands 50 lower with its heading 20 farther above the box.
constexpr float kBoxWidth = 600, kBoxHeight = 330, kBoxTop = 180, kHeadingGap = 35;
constexpr float kRowLeft = 130, kRowRight = 670, kValueGap = 16;
constexpr float kUnderBoxY = 560;
// The large buttons: two rows of a wide and a narrow one, 14 apart, centred.
constexpr float kWide = 463, kNarrow = 229, kTall = 196, kGap = 14, kLeft = (kW - kWide - kGap - kNarrow) / 2;
// These are the buttons' centres, so one full height and one gap separate the rows: 735 + 196 + 14
// = 945.
constexpr float kRowOneY = 735, kRowTwoY = kRowOneY + kTall + kGap;
constexpr float kPromoY = 1110;
// The second row's lower edge is 945 + 98 = 1043, and 34 more gives 1077. kPromoY is a fixed 1110,
// so moving the rows down needs a matching move of the promo tiles.
constexpr float kOnlineY = kRowTwoY + kTall / 2 + 34;

const char* const kRuleOne = "Circles can move one space in the direction of their shaded edges.";
const char* const kRuleTwo = "Match three or more in any direction to clear and score.";
const char* const kFirstGame = "Start First Game";
const char* const kNextGame = "Start a Game        ";

// create builds both panels hidden and the parts that stay. willEnter then fills in what may have
// changed since the last visit and lets choosePanel show one of the two panels. willExit takes
// down what willEnter put up, so work added to one of them usually needs its counterpart in the
// other.
class CareerHomeScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    // Read before the build steps below, because the panel's offsets and the second row of buttons
    // depend on it.
    pro_ = app().module<Virarivi>().settings().buildPro;
    auto background = d.newImageRect(&view(), kMaterial + "submenu_background.png", kW, kH);
    background->setAnchor(0, 0);
    addDrawerButton(app(), view());
    title_ = addTitle(app(), view(), "Career Level 1");

    auto track = d.newRect(&view(), kBarX, kBarY, kLevelBarWidth, kBarHeight);
    track->setAnchor(0, 0.5f);
    track->setFillColor({52, 26, 86, 255});
    track->name = "level bar track";
    // Same place and left anchor as the track, but drawn after it and with no width, so growth
    // runs to the right over the track.
    fill_ = d.newRect(&view(), kBarX, kBarY, 0, kBarHeight);
    fill_->setAnchor(0, 0.5f);
    fill_->setFillColor({186, 146, 246, 255});
    fill_->name = "level bar fill";

    buildFirstRunPanel();
    buildProfilePanel();
    buildLargeButtons();
  }

  void willEnter(const eng::SceneParams&) override {
    auto& lib = app().module<Virarivi>();
    ProfileRef profile = lib.getCurrentProfile();
    // With no current profile a default record stands in, so the title and the bar still have
    // figures to work with.
    const ProfileRecord p = profile ? *profile : ProfileRecord{};
    app().module<SideDrawer>().createDrawer(view());
    showMainBannerAd(app());

    title_->setText("Career Level " + std::to_string(vp::shownLevel(p.level)));
    growLevelBar(p.level, p.experienceForLevel);

    const GlobalsRecord g = lib.globals();
    // What counts is that a value is stored, whatever it is; seenIntro, in choosePanel, has to be
    // stored as true.
    const bool played = g.playedIntro.has_value();
    start_->setLabel(played ? kNextGame : kFirstGame);
    choosePanel(g, played);
    lib.gameStartCheck();
    drawPromos();
  }

  void willExit() override {
    app().module<SideDrawer>().closeDrawer(view());
    // A growth still running is stopped before the fill is hidden; growLevelBar makes it visible
    // again.
    app().transitions().cancelTarget(fill_.get());
    fill_->visible = false;  // the next entry grows it again from nothing
    hideAds(app());
    // The handle is dropped along with the group, so drawPromos does not remove the same pair a
    // second time.
    if (promos_) promos_->removeSelf();
    promos_.reset();
  }

 private:
  // --- building ---

  std::shared_ptr<eng::Text> text(eng::Group& group, const std::string& words, float x, float y, float size,
                                  eng::Color colour, eng::TextAlign align = eng::TextAlign::Center, float wrap = 0) {
    eng::TextOptions t;
    t.text = words, t.fontSize = size, t.color = colour, t.align = align, t.width = wrap;
    auto shown = app().display().newText(&group, t);
    // The anchor follows the alignment, so x means the left edge, the centre or the right edge of
    // the words. A right-aligned figure at 670 therefore ends at 670 however many digits it has.
    shown->setAnchor(align == eng::TextAlign::Left ? 0.f : align == eng::TextAlign::Right ? 1.f : 0.5f, 0.5f);
    shown->setPosition(x, y);
    return shown;
  }

  std::shared_ptr<eng::Image> icon(eng::Group& group, const std::string& key, float x, float y) {
    auto picture = app().display().newImageRect(&group, app().module<Theme>()[key], 50, 50);
    picture->setPosition(x, y);
    return picture;
  }

  // The offer line with its Zyn cap and the "Animated Tutorial" link under it; the first touch on
  // any of them opens the tutorial at once, without the buttons' fade and click.
  std::shared_ptr<eng::Group> tutorialOffer(eng::Group& parent, float y) {
    auto offer = app().display().newGroup(&parent);
    offer->name = "tutorial offer";
    // The line stands 30 left of centre to leave room for the cap. The cap is placed from the
    // measured width: its centre is 32 past the end of the words and half of it is 25, which
    // leaves a gap of 7. Changed wording needs no new numbers.
    auto line = text(*offer, "Watch the animated tutorial and get 20", kW / 2 - 30, y, 30, kPink);
    icon(*offer, "zyncap", line->x + line->width() / 2 + 32, y);
    // At this size the words are as wide as their 250-unit rule.
    auto link = text(*offer, "Animated Tutorial", kW / 2, y + 55, 28, kTeal);
    auto underline = app().display().newRect(offer.get(), kW / 2, y + 74, 250, 3);
    underline->setFillColor(kTeal);
    underline->name = "tutorial link underline";
    // The casts give the three different types one common pointer type, which the braced list
    // needs for its element type to be deduced.
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(line.get()), static_cast<eng::DisplayObject*>(link.get()),
                                  static_cast<eng::DisplayObject*>(underline.get())})
      o->addTouchListener([this](eng::TouchEvent& e) {
        // The scene change happens on the Began phase; the other phases of the same touch are
        // answered with true and do nothing, so one touch does not ask for the scene twice.
        if (e.phase != eng::TouchPhase::Began) return true;
        app().scenes().gotoScene(scenes::classicintro);
        return true;
      });
    return offer;
  }

  void buildFirstRunPanel() {
    auto& d = app().display();
    firstRun_ = d.newGroup(&view());
    firstRun_->name = "first-run panel";
    text(*firstRun_, kRuleOne, kW / 2, 185, 32, kWhite, eng::TextAlign::Center, 640);
    d.newImageRect(firstRun_.get(), kMaterial + "help-dot-direction.png", 640, 180)->setPosition(kW / 2, 325);
    text(*firstRun_, kRuleTwo, kW / 2, 460, 32, kWhite, eng::TextAlign::Center, 640);
    tutorialOffer(*firstRun_, 530);
    firstRun_->visible = false;
  }

  void buildProfilePanel() {
    auto& d = app().display();
    profilePanel_ = d.newGroup(&view());
    profilePanel_->name = "profile panel";
    // The box starts at 180, or at 230 in the Pro edition. The heading then stands at 180 - 35 =
    // 145, or at 230 - 35 - 20 = 175.
    const float top = kBoxTop + (pro_ ? 50 : 0);
    auto heading = d.newText(profilePanel_.get(), "Career Profile", kW / 2, top - kHeadingGap - (pro_ ? 20 : 0),
                             eng::FontFace::Display, 45);
    heading->color = kTeal;
    auto box = d.newRoundedRect(profilePanel_.get(), kW / 2, top + kBoxHeight / 2, kBoxWidth, kBoxHeight, 20);
    // Fill and rim share the violet at alpha 51 of 255, a fifth of full strength, so the
    // background shows through.
    box->setFillColor({kViolet.r, kViolet.g, kViolet.b, 51});
    box->setStrokeColor({kViolet.r, kViolet.g, kViolet.b, 51});
    box->setStrokeWidth(5);
    box->name = "profile box";

    const char* labels[] = {"Games Played:", "Career Points:", "Zyn caps:", "Next Game Bonuses:"};
    // Rows are 62 apart from 50 below the box top: 230, 292, 354 and 416 without the Pro offset.
    // The fourth has a label but no figure, and the loop must leave before values_ and valueRoom_,
    // which hold three entries.
    for (int row = 0; row < 4; ++row) {
      const float y = top + 50 + 62.f * static_cast<float>(row);
      auto label = text(*profilePanel_, labels[row], kRowLeft, y, 32, kRowLabel, eng::TextAlign::Left);
      if (row == 3) break;
      // The caps figure ends at 610 instead of 670, because the cap's picture, 50 wide and centred
      // at 645, takes 620 to 670.
      const float right = row == 2 ? kRowRight - 60 : kRowRight;
      values_[row] = text(*profilePanel_, "0", right, y, 32, kTeal, eng::TextAlign::Right);
      // What is left between the label and the figure's right end, less a gap of 16. A label 200
      // wide in the first row leaves 670 - 130 - 200 - 16 = 324; choosePanel would scale a figure
      // 405 wide by 324 / 405 = 0.8.
      valueRoom_[row] = right - kRowLeft - label->width() - kValueGap;
      if (row == 2) icon(*profilePanel_, "zyncap", kRowRight - 25, y);
    }
    // The order must match lit in choosePanel, which pairs its flags with these icons by index.
    const char* bonusKeys[] = {"use_2xexp_small", "use_speedup_small", "use_powerup_small", "use_morph_small"};
    for (int i = 0; i < 4; ++i)
      bonusIcons_[i] = icon(*profilePanel_, bonusKeys[i], kRowLeft + 25 + 70.f * static_cast<float>(i), top + 290);

    const float under = kUnderBoxY + (pro_ ? 50 : 0);
    // These buttons and the tutorial offer take the same place under the box, so choosePanel never
    // shows both.
    zynCapButtons_ = d.newGroup(profilePanel_.get());
    zynCapButtons_->name = "zyn cap buttons";
    auto& nav = app().module<Navigation>();
    // The action keeps a reference to the navigation module, which therefore has to outlive the
    // button.
    zynCapButton("Use Caps", "use_zyncaps_button", kW / 2 - 140, under, [&nav] { nav.navigate(std::string(scenes::useZynCaps)); });
    zynCapButton("Get Caps", "get_zyncaps_button", kW / 2 + 140, under, [&nav] { nav.navigate(std::string(scenes::getZynCaps)); });
    zynCapButtons_->visible = false;
    panelOffer_ = tutorialOffer(*profilePanel_, under - 20);
    panelOffer_->visible = false;
    profilePanel_->visible = false;
  }

  // The pill carries a cap and the action's icon; the words stand between them.
  void zynCapButton(const std::string& label, const std::string& key, float x, float y, std::function<void()> action) {
    auto& theme = app().module<Theme>();
    eng::ButtonOptions o;
    // The pressed picture is looked up under the same key with "_over" added, so a new button
    // needs both keys in the theme.
    o.id = label, o.defaultFile = theme[key], o.overFile = theme[key + "_over"];
    o.width = 250, o.height = 70;
    o.label = label, o.font = eng::FontFace::Display, o.fontSize = 28;
    o.labelColorDefault = {246, 196, 58, 255}, o.labelColorOver = kWhite;
    // The comma runs the action first and then returns true, since the action itself returns
    // nothing.
    o.onRelease = [action = std::move(action)](eng::ButtonEvent&) { return action(), true; };
    eng::Button::create(app(), zynCapButtons_.get(), o)->setPosition(x, y);
  }

  void largeButton(const std::string& label, const std::string& picture, float width, float x, float y,
                   std::function<void()> action, std::shared_ptr<eng::Button>* keep = nullptr) {
    eng::ButtonOptions o;
    // The start button is made without a label, so it gets a fixed id here instead of an empty
    // one.
    o.id = label.empty() ? "start" : label;
    o.defaultFile = kMaterial + picture + ".png";
    o.overFile = kMaterial + picture + "_over.png";
    o.width = width, o.height = kTall;
    o.label = label, o.font = eng::FontFace::SystemBold, o.fontSize = 40;
    o.labelColorDefault = kWhite, o.labelColorOver = {220, 226, 232, 255};
    // Moves the label 196 * 0.28, about 55 units, from the button's middle.
    o.labelYOffset = kTall * 0.28f;
    o.onRelease = [action = std::move(action)](eng::ButtonEvent&) { return action(), true; };
    auto button = eng::Button::create(app(), &view(), o);
    button->setPosition(x, y);
    // Hands the button back to a caller that must change it later, as willEnter does with the
    // start button's label.
    if (keep) *keep = button;
  }

  void buildLargeButtons() {
    auto& nav = app().module<Navigation>();
    // Centres for a staggered layout: wide then narrow in the first row, narrow then wide in the
    // second. Both rows end at the same right edge: kLeft + 591.5 + 114.5 and kLeft + 474.5 +
    // 231.5 are each kLeft + 706.
    const float wideLeft = kLeft + kWide / 2, narrowRight = kLeft + kWide + kGap + kNarrow / 2;
    const float narrowLeft = kLeft + kNarrow / 2, wideRight = kLeft + kNarrow + kGap + kWide / 2;
    // The start button's label waits for the first entry.
    largeButton("", "red3_button", kWide, wideLeft, kRowOneY,
                [&nav] { nav.navigate(std::string(scenes::careerBoard)); }, &start_);
    largeButton("History", "blue3_button", kNarrow, narrowRight, kRowOneY,
                [&nav] { nav.navigate(std::string(scenes::gameHistory)); });
    // The editions fill the same two places with buttons of the same size and pictures; the labels
    // and destinations differ.
    if (pro_) {
      largeButton("Tutorial", "yellow3_button", kNarrow, narrowLeft, kRowTwoY, [&nav] { nav.navigateTutorial(); });
      largeButton("Get Power-Ups", "green2_button", kWide, wideRight, kRowTwoY,
                  [&nav] { nav.navigate(std::string(scenes::useZynCaps)); });
    } else {
      largeButton("Store", "yellow3_button", kNarrow, narrowLeft, kRowTwoY, [&nav] { nav.navigateRewardStore(); });
      largeButton("Share With Friends", "green2_button", kWide, wideRight, kRowTwoY,
                  [&nav] { nav.navigate(std::string(scenes::facebookShare)); });
    }
    // The door to real-time matches, between the large buttons and the promo tiles.
    addThemeButton(app(), view(), {.id = "play online", .label = "Play Online", .y = kOnlineY, .width = 300,
                                   .height = 56, .fontSize = 34,
                                   .action = [&nav] { nav.navigate(std::string(scenes::matchGameType)); }});
  }

  // --- every entry ---

  void growLevelBar(long long level, long long experience) {
    auto& transitions = app().transitions();
    // A growth left from an earlier entry would go on changing the width against the new one, so
    // it is cancelled first.
    transitions.cancelTarget(fill_.get());
    fill_->visible = true;
    const float target = levelBarFill(level, experience);
    // At the top level the full width is set directly and nothing is animated.
    if (level >= S_MaxLevel) {
      fill_->setWidth(target);
      return;
    }
    fill_->setWidth(0);
    eng::Tween grow;
    grow.width = target, grow.time = kBarGrowMs, grow.delay = kBarDelayMs, grow.easing = eng::Easing::OutExpo;
    transitions.to(owner(), fill_, grow);
  }

  // A player who has neither seen the intro nor played gets the rules. Everyone else gets the
  // profile panel, with the tutorial offer under it if the intro is unseen and the current profile
  // has no stored games figure. For example, someone who has played and then switches to a fresh
  // profile, without having seen the intro, gets the figures and the offer.
  void choosePanel(const GlobalsRecord& g, bool played) {
    // An absent value and a stored false both count as not seen.
    const bool seen = g.seenIntro == true;
    if (!seen && !played) {
      firstRun_->visible = true;
      profilePanel_->visible = false;
      return;
    }
    auto& lib = app().module<Virarivi>();
    ProfileRef profile = lib.getCurrentProfile();
    const bool hasGames = profile && profile->stored(vp::gamesPlayed);
    values_[0]->setText(std::to_string(profile ? profile->gamesPlayed : 0));
    values_[1]->setText(addCommas(profile ? profile->totalPoints : 0));
    // The caps come from the library and not from the profile, so without a profile this row still
    // shows the balance while the two above read 0.
    values_[2]->setText(std::to_string(lib.getZynCapsBalance()));
    // A figure of many digits (a stored count near the end of its range) is scaled down to keep off
    // its label.
    for (int row = 0; row < 3; ++row) values_[row]->setScale(std::min(1.0f, valueRoom_[row] / values_[row]->width()));
    const bool lit[] = {g.activeExpBonusGamesRemaining.value_or(0) > 0, g.speedrunThisGame == true,
                        g.powerupThisGame == true, g.shuffleThisGame == true};
    // An inactive bonus is dimmed to a tenth and not hidden, so the row keeps its four places.
    for (int i = 0; i < 4; ++i) bonusIcons_[i]->alpha = lit[i] ? 1.f : 0.1f;

    const bool offer = !seen && !hasGames;
    panelOffer_->visible = offer;
    // In the Pro edition these buttons stay hidden, so the space under the box is empty when there
    // is no offer.
    zynCapButtons_->visible = !offer && !pro_;
    profilePanel_->visible = true;
    firstRun_->visible = false;
  }

  void drawPromos() {
    // An entry that finds an earlier pair still up removes it first, or two pairs would lie on top
    // of each other.
    if (promos_) promos_->removeSelf();
    promos_ = addPromoPair(app(), view(), kPromoY);
  }

  bool pro_ = false;
  std::shared_ptr<eng::Text> title_;
  std::shared_ptr<eng::Rect> fill_;
  std::shared_ptr<eng::Group> firstRun_, profilePanel_, zynCapButtons_, panelOffer_, promos_;
  // Games played, career points and Zyn caps, in the order of the panel's rows.
  std::shared_ptr<eng::Text> values_[3];
  float valueRoom_[3] = {};  // the width a figure may take beside its label
  std::shared_ptr<eng::Image> bonusIcons_[4];
  std::shared_ptr<eng::Button> start_;
};

}  // namespace

// Must run before anything asks for the career home by its key; the scene itself is made by the
// factory given here.
void registerCareerHomeScene(eng::App& app) {
  app.scenes().registerScene(scenes::careerHome, [](eng::App& a) { return std::make_unique<CareerHomeScene>(a); });
}

}  // namespace lintrel
