// Change Badge: the badge carousel over the badges the player may wear, and the owned background
// packs, one of which previews at a touch. Save stores both and opens the career home.
#include "game/virarivi/badges.hpp"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/free_badges.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/background_stage.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"

namespace lintrel {

namespace {

namespace vp = virariviprofile;

constexpr float kH = eng::Display::kContentHeight;
// Pack rows start 550 units above the bottom edge and follow each other every 60 units.
constexpr float kCarouselY = 550, kFirstPackY = kH - 550, kPackRowH = 60, kPacksX = 200, kPackW = 400;
constexpr float kDisabled = 0.4f;
constexpr const char* kDefaultPack = "Default";
constexpr eng::Color kBlue{kAccentBlue[0], kAccentBlue[1], kAccentBlue[2], 255}, kWhite{255, 255, 255, 255};
const char* const kIntro = "Premium Badges are available for purchase at the Rewards Store.";

// Holds two pending choices, position_ for the badge and chosenPack_ for the background, which
// reach the stored records in save and nowhere else. create builds the fixed parts once; willEnter
// loads the badges and packs, so purchases made between visits show up. Positions count from 1, so
// the badge on show is badges_[position_ - 1].
class BadgesScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    // The navigation button first puts back a picture of the stored pack in place of a preview.
    frame_ = std::make_unique<ProfileFrame>(app(), view(), "Change Badge", NavButtonOptions{.beforeOpen = [&a = app()] {
      a.module<BackgroundStage>().setRandomStage(std::nullopt, /*force=*/true);
    }});
    text(kIntro, 50, 250, 30, kWhite, 675);
    prev_ = addThemeImageButton(app(), view(), "prev", "prev_button", 200, kCarouselY, [this] { showPosition(position_ - 1); });
    next_ = addThemeImageButton(app(), view(), "next", "next_button", 600, kCarouselY, [this] { showPosition(position_ + 1); });
    // Matches the starting position 1, which has nothing before it. showPosition sets both paging
    // buttons again once badges are loaded.
    setPagingEnabled(*prev_, false, kDisabled);
    badgeGroup_ = d.newGroup(&view());
    // Under the picture, not over its lower part.
    auto badgeLabel = d.newText(&view(), "Badge", 400, kCarouselY + 145, eng::FontFace::System, 30);
    badgeLabel->color = kBlue;
    packs_ = d.newGroup(&view());
    packs_->name = "packs";
    // The local variable hides the method of the same name, so the action has to call it through
    // this.
    auto save = addThemeButton(app(), view(), {.id = "save", .label = "Save", .x = 400, .y = 1050, .width = 225,
                                               .height = 78, .fontSize = 45, .action = [this] { this->save(); }});
    count_ = d.newText(&view(), {.text = "", .x = 500, .y = kH - 140, .fontSize = 30});
    count_->setAnchor(0.5f, 0);
    count_->name = "badge count";

    auto& helper = app().module<Helper>();
    // A tooltip record may be absent, and its target is then skipped. Numbers 2 to 6 point at
    // objects built once here; number 1 follows the badge and is set elsewhere.
    auto target = [&](int n, const eng::ObjectPtr& o) {
      if (Tooltip* r = helper.record(scenes::badges, n)) r->setTarget(o);
    };
    target(2, next_);
    target(3, prev_);
    target(4, save);
    target(5, frame_->navButton().shared_from_this());
    target(6, count_);
  }

  void willEnter(const eng::SceneParams&) override {
    auto& lib = app().module<Virarivi>();
    ProfileRef current = lib.getCurrentProfile();
    // Works on a copy, or on a default record when there is no current profile, so the code below
    // needs no null checks.
    const ProfileRecord profile = current ? *current : ProfileRecord{};
    frame_->show(profile);
    // A first target for the tooltip. showPosition moves it to the carousel picture, but returns
    // early when there are no badges, and then this one stays.
    if (Tooltip* r = app().module<Helper>().record(scenes::badges, 1)) r->setTarget(frame_->badge().shared_from_this());

    app().log().debug("### combining badge collections");
    badges_ = vp::choosableBadges(lib);
    app().log().debug("### badges to choose from: " + std::to_string(badges_.size()));
    // The last entry that is the profile's badge; none: the first.
    const std::string wearing = profile.currentBadge;
    // The loop runs to the end without a break: with matches at indexes 2 and 5 the position
    // becomes 6.
    position_ = 1;
    for (std::size_t i = 0; i < badges_.size(); ++i)
      if (badges_[i].badgeimage == wearing) position_ = static_cast<int>(i) + 1;
    count_->setText(std::to_string(badges_.size()) + " of " + std::to_string(badgeTotal()) + " badges owned.");
    showPosition(position_);

    // Read on each entry, so a preview that was not saved is dropped here in favour of the stored
    // pack.
    const GlobalsRecord g = lib.globals();
    chosenPack_ = g.currentBGPack.value_or(kDefaultPack);
    buildPackRows(g);
  }

  void willExit() override {
    // With the list empty, showPosition and save do nothing until willEnter has filled it again.
    badges_.clear();
    position_ = 1;
  }

 private:
  std::shared_ptr<eng::Text> text(const std::string& words, float left, float top, float size, eng::Color colour,
                                  float wrap) {
    auto shown = app().display().newText(&view(), {.text = words, .fontSize = size, .color = colour,
                                                   .align = eng::TextAlign::Left, .width = wrap});
    shown->setAnchor(0, 0);
    shown->setPosition(left, top);
    return shown;
  }

  // The free badges and the premium badges the store offers.
  std::size_t badgeTotal() {
    auto& all = app().module<Catalog>().all();
    auto premium = all.find("badges");
    // A catalog without a "badges" section adds 0, so the total is then just the free badges.
    return vp::freeBadges().size() + (premium == all.end() ? 0 : premium->second.products.size());
  }

  // Exactly one badge on show: the chosen one.
  void showPosition(int position) {
    // Besides having nothing to show, an empty list would give std::clamp an upper bound of 0
    // below its lower bound of 1, which is undefined.
    if (badges_.empty()) return;
    // The paging buttons pass position_ - 1 or position_ + 1 unchecked. With five badges, 6
    // becomes 5 and 0 becomes 1.
    position_ = std::clamp(position, 1, static_cast<int>(badges_.size()));
    badgeGroup_->clear();
    auto shown = app().display().newImageRect(badgeGroup_.get(), badges_[position_ - 1].badgeimage, 240, 240);
    shown->setPosition(400, kCarouselY);
    shown->name = "badge on show";
    // The previous picture has just been cleared away, so the tooltip is pointed at its
    // replacement.
    if (Tooltip* r = app().module<Helper>().record(scenes::badges, 1)) r->setTarget(shown);
    // At position 1 of 5 only next is enabled, at 5 only prev; with a single badge neither is.
    setPagingEnabled(*prev_, position_ > 1, kDisabled);
    setPagingEnabled(*next_, position_ < static_cast<int>(badges_.size()), kDisabled);
  }

  // The parts of a row that highlight changes later. The label keeps its look and is not held
  // here.
  struct PackRow {
    std::string pack;
    std::shared_ptr<eng::Rect> bar;
    std::shared_ptr<eng::Image> marker;
  };

  void buildPackRows(const GlobalsRecord& g) {
    // The drawn rows and rows_ are emptied together, because each touch listener finds its row by
    // index in rows_.
    packs_->clear();
    rows_.clear();
    // Globals without an owned-pack list give a single row for the default pack.
    const std::vector<std::string> owned = g.bgPacks.value_or(std::vector<std::string>{kDefaultPack});
    auto& d = app().display();
    for (std::size_t i = 0; i < owned.size(); ++i) {
      const float y = kFirstPackY + static_cast<float>(i) * kPackRowH;
      // The bar starts 10 units above its text and is as high as the row pitch, so neighbouring
      // bars meet without a gap.
      PackRow row{owned[i], d.newRect(packs_.get(), kPacksX, y - 10, kPackW, kPackRowH), nullptr};
      row.bar->setAnchor(0, 0);
      row.bar->fill = {255, 196, 0, 255};
      row.bar->name = "pack " + owned[i];
      // A row takes touches while its bar is see-through.
      row.bar->hitTestable = true;
      row.bar->addTouchListener([this, i](eng::TouchEvent& e) {
        // The choice is made when the finger lifts; the earlier phases are taken but change
        // nothing.
        if (e.phase == eng::TouchPhase::Ended) choosePack(i);
        return true;
      });
      row.marker = d.newImageRect(packs_.get(), app().module<Theme>()["rs_balance_selected"], 40, 60);
      row.marker->setAnchor(0, 0);
      row.marker->setPosition(kPacksX, y - 10);
      auto label = d.newText(packs_.get(), {.text = owned[i] + " Theme", .x = 250, .y = y, .fontSize = 30,
                                            .align = eng::TextAlign::Left, .width = 250, .height = 40});
      label->setAnchor(0, 0);
      rows_.push_back(row);
    }
    // Bars and markers get their see-through or marked look here, so this has to follow the
    // building of the rows.
    highlight();
  }

  void highlight() {
    for (auto& row : rows_) {
      // Rows are matched by pack name. If chosenPack_ is not among the owned packs, no row is
      // marked.
      const bool chosen = row.pack == chosenPack_;
      row.bar->alpha = chosen ? 0.3f : 0;
      row.marker->alpha = chosen ? 0.5f : 0;
    }
  }

  // A preview: the pack's picture goes up at once, but nothing is stored before Save.
  void choosePack(std::size_t i) {
    chosenPack_ = rows_[i].pack;
    app().module<BackgroundStage>().setRandomStage(chosenPack_);
    highlight();
  }

  void save() {
    // Without badges the whole save is skipped, the background pack and the move to the career
    // home included.
    if (badges_.empty()) return;
    auto& lib = app().module<Virarivi>();
    if (ProfileRef current = lib.getCurrentProfile()) {
      // The edits go into a copy, and saveProfile then takes the finished record.
      ProfileRecord profile = *current;
      const BadgeItem& chosen = badges_[position_ - 1];
      // The four pictures belong to one badge and are set together, so no size or pressed state
      // keeps the old one.
      profile.currentBadge = chosen.badgeimage;
      profile.currentBadgeOver = chosen.badgeimageover;
      profile.currentBadgeSmall = chosen.badgeimagesmall;
      profile.currentBadgeSmallOver = chosen.badgeimagesmallover;
      lib.saveProfile(profile);
    }
    app().module<BackgroundStage>().setRandomStage(chosenPack_);
    // Read after the stage, which may just have stored the owned-pack list.
    GlobalsRecord g = lib.globals();
    // The pack is stored even when there is no current profile, since it belongs to the globals.
    // saveGlobals takes the whole record, so one read earlier could put back an outdated pack
    // list.
    g.currentBGPack = chosenPack_;
    lib.saveGlobals(g);
    app().module<Navigation>().navigate(std::string(scenes::careerHome));
  }

  std::unique_ptr<ProfileFrame> frame_;
  std::shared_ptr<eng::Button> prev_, next_;
  std::shared_ptr<eng::Group> badgeGroup_, packs_;
  std::shared_ptr<eng::Text> count_;
  std::vector<BadgeItem> badges_;
  std::vector<PackRow> rows_;
  std::string chosenPack_ = kDefaultPack;
  // Counts from 1 and is kept within the size of badges_ by showPosition.
  int position_ = 1;
};

}  // namespace

void registerBadgesScene(eng::App& app) {
  app.scenes().registerScene(scenes::badges, [](eng::App& a) { return std::make_unique<BadgesScene>(a); });
}

}  // namespace lintrel
