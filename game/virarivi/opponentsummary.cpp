// The opponent's side of one finished match from the career history: the opponent's badge, name and
// rating, and the figures of the opponent's own record of the game.
#include "game/virarivi/opponentsummary.hpp"

#include <memory>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/match_card.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virarivigame/record.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"
#include "game/libraries/virariviui/level_up.hpp"
#include "game/libraries/virariviui/record_figures.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace vg = virarivigame;

// A casual match, or a card without a rating change, shows just the current rating. Otherwise the
// new rating comes with the change in brackets: 1215 and 15 give "1215 (15)", 1188 and -12 give
// "1188 (-12)", with no plus sign for a gain.
std::string opponentRatingText(const GameRecord& record) {
  const OpponentCard card = record.firstOpponent.value_or(OpponentCard{});
  if (record.matchType == S_casualMatchType || !card.eloRatingChange) return std::to_string(card.eloRating);
  return std::to_string(card.newELO) + " (" + std::to_string(*card.eloRatingChange) + ")";
}

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr eng::Color kBlue{0, 157, 255, 255}, kWhite{255, 255, 255, 255};
constexpr eng::Color kRule{139, 0, 0, 255}, kBand{200, 30, 40, 100};
// The rows of the figure pages, in the opponent's colours.
constexpr float kLabelX = 80, kValueX = FigureRows::kValueX, kFirstRowY = 268, kRowStep = 60, kRowFont = 30;

// The order sets each row's height on the page and its index in kLabels, labels_ and values_.
// Rows, the last entry, is the count of 11.
enum Row { Rating, Final, Bonus, PlayTime, BonusTime, Moves, Doubles, Triples, Quads, Pentas, Bombs, Rows };
// PlayTime to Pentas are the played rows, which figures::playRows fills.
static_assert(Pentas - PlayTime + 1 == figures::kPlayRowCount);
// Must follow the order of Row. The same strings also become the names of the value texts.
const char* const kLabels[Rows] = {"Rating:",        "Final Score: ",   "Bonus Score: ",  "Play Time: ",
                                   "Bonus Time: ",   "Moves: ",         "Double Scores: ", "Triple Scores: ",
                                   "Quad Scores: ",  "Penta Scores: ",  "Bombs: "};

// create lays out the labels with empty values, and willEnter fills them from the match handed
// over in the scene parameters. The raw record is kept beside the parsed one, so that closing can
// give it back to the history.
class OpponentSummaryScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto background = d.newRect(&view(), kW / 2, kH / 2, kW, kH);
    background->setFillColor({0, 0, 0, 255});
    // Nothing beneath the screen reacts.
    background->addTouchListener([](eng::TouchEvent&) { return true; });

    nameLine_ = text("", 220, 41, 50, kBlue);
    nameLine_->name = "opponent name";
    text("Opponent Summary ", 220, 145, 35, kBlue);
    auto rule = d.newRect(&view(), kW / 2, 220, kW - 100, 3);
    rule->setFillColor(kRule);

    auto& theme = app().module<Theme>();
    eng::ButtonOptions o;
    o.id = "close";
    o.defaultFile = theme["menu_cancel_button"], o.overFile = theme["menu_cancel_button_over"];
    o.width = o.height = 140;
    // The comma runs close(), which returns nothing, and then yields true as the handler's result.
    o.onRelease = [this](eng::ButtonEvent&) { return close(), true; };
    close_ = eng::Button::create(app(), &view(), o);
    // The button is placed by its centre: left edge at kW - 190, plus half of its 140 width.
    close_->setPosition(kW - 190 + 70, 50 + 70);

    for (int row = 0; row < Rows; ++row) {
      // The y of the row's middle: row 3, Play Time, stands at 268 + 3 * 60 = 448.
      const float y = kFirstRowY + row * kRowStep;
      // Odd rows get a band as high as the row step. It is made before the texts so that they
      // stand on top of it.
      if (row % 2 == 1) {
        auto band = d.newRect(&view(), 65 + 335, y, 670, 60);
        band->setFillColor(kBand);
      }
      labels_[row] = text(kLabels[row], kLabelX, y, kRowFont, kWhite, true);
      values_[row] = text("", kValueX, y, kRowFont, kBlue, true);
      values_[row]->name = kLabels[row];
    }

    auto& helper = app().module<Helper>();
    // Tooltips 2 to 7 point at objects that last; number 1 belongs to the badge, which showBadge
    // replaces and targets anew.
    auto target = [&](int n, const eng::ObjectPtr& element) {
      if (Tooltip* r = helper.record(scenes::opponentSummary, n)) r->setTarget(element);
    };
    target(2, close_);
    target(3, nameLine_);
    target(4, labels_[Rating]);
    target(5, labels_[Final]);
    target(6, labels_[BonusTime]);
    target(7, labels_[Bombs]);
  }

  void willEnter(const eng::SceneParams& params) override {
    // Parameters that are no object, or that lack "gameDetails", give an empty record instead of
    // an error.
    record_ = params.is_object() ? params.value("gameDetails", nlohmann::json::object()) : nlohmann::json::object();
    const GameRecord record = GameRecord::fromStored(record_);
    // A record without an opponent card or without the opponent's own details falls back to
    // default values, so the rows below are still written.
    const OpponentCard opponent = record.firstOpponent.value_or(OpponentCard{});
    const GameRecord o = record.opponentDetails ? *record.opponentDetails : GameRecord{};
    showBadge(opponent.badgeSmall);
    // A history kept from before card names were cleaned on arrival (or damaged since) is cleaned
    // here as a card's name is: no format characters, at most a profile name's letters.
    nameLine_->setText("vs: " + virariviprofile::cutProfileName(opponent.name));

    values_[Rating]->setText(opponentRatingText(record));
    values_[Final]->setText(addCommas(o.finalScore()));
    values_[Bonus]->setText(addCommas(o.bonusDropScore));
    const std::vector<figures::Row> played = figures::playRows(o);
    // The played rows arrive in enum order, starting at PlayTime: entry 2 goes to row 5, Moves.
    // The static_assert above ties their count to the enum, so a row added on one side alone does
    // not build.
    for (std::size_t i = 0; i < played.size(); ++i) values_[PlayTime + i]->setText(played[i].value);
    values_[Bombs]->setText(figures::count(o.bombs));
    // The history is a file on the device: a damaged figure may hold any number of digits.
    for (const auto& value : values_) fitOnBand(*value);

    levelNotice_.entered(app(), view(), record_);
  }

 private:
  // Places a text by its left edge; with middle set, y is its vertical centre, as the figure rows
  // need, otherwise its top.
  std::shared_ptr<eng::Text> text(const std::string& words, float x, float y, float size, eng::Color colour,
                                  bool middle = false) {
    eng::TextOptions t;
    t.text = words, t.fontSize = size, t.color = colour, t.align = eng::TextAlign::Left;
    auto shown = app().display().newText(&view(), t);
    shown->setAnchor(0, middle ? 0.5f : 0);
    shown->x = x, shown->y = y;
    return shown;
  }

  void showBadge(const std::string& picture) {
    // The picture is made anew on each entry, so the old one is removed first or the two would lie
    // on top of each other.
    if (badge_) badge_->removeSelf();
    // Only a bundled badge picture is shown: the history is a file on the device.
    badge_ = app().display().newImageRect(
        &view(), isBadgePath(picture) ? picture : "assets/badges/unknown_badge_small.png", 140, 140);
    badge_->setAnchor(0, 0);
    badge_->x = badge_->y = 50;
    badge_->name = "opponent badge";
    // The tooltip must follow the new image, since its earlier target has just been removed.
    if (Tooltip* r = app().module<Helper>().record(scenes::opponentSummary, 1)) r->setTarget(badge_);
  }

  // Goes back to the history with the same "gameDetails" this screen received, or an empty object
  // if it received none.
  void close() {
    app().scenes().gotoScene(scenes::gameHistory,
                             {.effect = "zoomOutIn", .time = 200, .params = {{"gameDetails", record_}}});
  }

  // The match as it was handed over, unparsed, for the level notice and for the way back.
  nlohmann::json record_;
  std::shared_ptr<eng::Text> nameLine_;
  // Both are indexed by Row. The labels keep their words after create; the values are rewritten on
  // each entry.
  std::shared_ptr<eng::Text> labels_[Rows], values_[Rows];
  std::shared_ptr<eng::Image> badge_;
  std::shared_ptr<eng::Button> close_;
  LevelRaisedNotice levelNotice_;
};

}  // namespace

void registerOpponentSummaryScene(eng::App& app) {
  app.scenes().registerScene(scenes::opponentSummary,
                             [](eng::App& a) { return std::make_unique<OpponentSummaryScene>(a); });
}

}  // namespace lintrel
