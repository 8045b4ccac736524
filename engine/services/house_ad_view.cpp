/*
 * Draws a full-screen ad from plain shapes and text, and reports taps and closing through two
 * callbacks. The constructor opens the backing screen, draws one of two layouts on it, then adds
 * the close control, hidden until a timer reveals it. That control's visible flag is the one state
 * behind closing: the back key handler and closeShown both read it. The view never closes itself;
 * it calls onClose and leaves its destruction to whoever holds it.
 */
#include "engine/services/house_ad_view.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kMidX = Display::kContentWidth / 2, kMidY = Display::kContentHeight / 2;
constexpr float kCardW = 620, kCardH = 880, kCardTop = kMidY - kCardH / 2, kBandH = 400;

const Color kCard{248, 248, 250, 255}, kBand{32, 44, 84, 255}, kInk{28, 32, 40, 255}, kBody{96, 104, 118, 255},
    kAction{23, 181, 148, 255}, kWhite{255, 255, 255, 255};
const Color kTiles[5] = {{255, 107, 107, 255}, {255, 196, 61, 255}, {23, 181, 148, 255}, {77, 150, 255, 255},
                         {157, 107, 255, 255}};

struct Copy {
  const char *title, *body, *action;
};
Copy copyFor(AdKind kind) {
  if (kind == AdKind::Wall)
    return {"Recommended for You", "Hand-picked games and apps from our partners. Try one today.", "See the offers"};
  return {"More Games", "Quick puzzles, bright colours and fresh challenges. Free to play.", "Take a look"};
}

// A tilted three-by-three of coloured tiles, the house ad's picture.
void drawEmblem(Display& d, Group* parent, float cx, float cy) {
  auto g = d.newGroup(parent);
  g->x = cx, g->y = cy, g->rotation = -8;
  constexpr float tile = 74, gap = 14;
  const int pattern[9] = {0, 1, 2, 3, 4, 0, 1, 2, 3};
  for (int i = 0; i < 9; ++i) {
    // The column is i % 3 and the row i / 3, both shifted by one to centre the grid: tile 5 is
    // column 2, row 1, so with a step of 74 + 14 it lands at (88, 0).
    float x = static_cast<float>(i % 3 - 1) * (tile + gap), y = static_cast<float>(i / 3 - 1) * (tile + gap);
    d.newRoundedRect(g.get(), x, y, tile, tile, 16)->setFillColor(kTiles[pattern[i]]);
  }
  d.newCircle(g.get(), 0, 0, 20)->setFillColor(kWhite);
}
}  // namespace

HouseAdView::HouseAdView(App& app, AdKind kind, std::function<void(int)> onClick, std::function<void()> onClose)
    : app_(app),
      owner_(app.newOwner()),
      // The back key closes the ad as its "X" does, and only once the "X" shows.
      screen_(app, std::string(adKindName(kind)) + " ad", {10, 14, 24, 240}, [this, onClose] {
        // This lambda holds its own copy of onClose, as the parameter itself is moved into the
        // close control later in the constructor.
        if (closeShown() && onClose) onClose();
      }) {
  if (kind == AdKind::Wall) drawWall(std::move(onClick));
  else drawCard(std::move(onClick));

  // Beside the card's corner, so that closing is never taken for a tap on the ad.
  close_ = newCloseControl(app, screen_.get(), kMidX + kCardW / 2 - 10, kCardTop - 50, std::move(onClose));
  close_->visible = false;
  app.timers().performWithDelay(owner_, kCloseDelayMs, [this] { close_->visible = true; });
}

void HouseAdView::drawCard(std::function<void(int)> onClick) {
  Display& d = app_.display();
  Group* view = screen_.get();
  Copy copy = copyFor(AdKind::Interstitial);
  auto card = d.newRoundedRect(view, kMidX, kMidY, kCardW, kCardH, 32);
  card->name = "ad card";
  card->setFillColor(kCard);
  card->addTouchListener([](TouchEvent&) { return true; });
  card->addTapListener([onClick = std::move(onClick)](TapEvent&) {
    if (onClick) onClick(0);
    return true;
  });

  auto band = d.newRoundedRect(view, kMidX, kCardTop + kBandH / 2, kCardW, kBandH, 32);
  band->setFillColor(kBand);
  // The band is rounded all round, but its lower edge lies inside the card. This strip covers the
  // band's last 40 units, from 360 to 400 below the card's top, which is more than the corner
  // radius of 32.
  d.newRect(view, kMidX, kCardTop + kBandH - 20, kCardW, 40)->setFillColor(kBand);  // square lower corners
  drawEmblem(d, view, kMidX, kCardTop + kBandH / 2);

  auto badge = d.newRoundedRect(view, kMidX - kCardW / 2 + 56, kCardTop + 38, 68, 36, 10);
  badge->setFillColor({255, 255, 255, 60});
  d.newText(view, "Ad", badge->x, badge->y, FontFace::SystemBold, 20)->setFillColor(kWhite);

  auto title = d.newText(view, copy.title, kMidX, kCardTop + kBandH + 80, FontFace::SystemBold, 52);
  title->setFillColor(kInk);
  TextOptions body;
  body.text = copy.body, body.x = kMidX, body.y = kCardTop + kBandH + 185, body.fontSize = 28, body.color = kBody;
  body.width = kCardW - 120;
  d.newText(view, body);

  // Drawn, not a button: the whole card is the ad's tap target.
  d.newRoundedRect(view, kMidX, kCardTop + kCardH - 110, 420, 96, 48)->setFillColor(kAction);
  d.newText(view, copy.action, kMidX, kCardTop + kCardH - 110, FontFace::SystemBold, 34)->setFillColor(kWhite);
}

void HouseAdView::drawWall(std::function<void(int)> onClick) {
  Display& d = app_.display();
  Group* view = screen_.get();
  Copy copy = copyFor(AdKind::Wall);
  auto panel = d.newRoundedRect(view, kMidX, kMidY, kCardW, kCardH, 32);
  panel->setFillColor(kBand);
  panel->addTouchListener([](TouchEvent&) { return true; });
  auto title = d.newText(view, copy.title, kMidX, kCardTop + 70, FontFace::SystemBold, 44);
  title->setFillColor(kWhite);
  d.newText(view, {.text = copy.body, .x = kMidX, .y = kCardTop + 140, .fontSize = 24,
                   .color = {190, 200, 215, 255}, .width = kCardW - 100});

  struct Offer {
    const char *name, *line;
  };
  // The array is sized by kWallOffers, which also bounds the offers pressAd accepts. A new offer
  // needs that constant raised too, while a raised constant without a new entry would leave null
  // strings here.
  static constexpr Offer kOffers[kWallOffers] = {{"Tile Harbor", "Match tiles by the sea"},
                                                 {"Word Lantern", "Light up hidden words"},
                                                 {"Pocket Orbit", "Fling planets into place"},
                                                 {"Garden Sums", "Grow and add numbers"}};
  // Offer centres fall 168 apart, at 260, 428, 596 and 764 below the panel's top. The last offer
  // ends at 839 of 880, so a fifth would not fit at these sizes.
  constexpr float kOfferH = 150, kOfferGap = 18, kFirstY = kCardTop + 260;
  for (int i = 0; i < kWallOffers; ++i) {
    const float y = kFirstY + static_cast<float>(i) * (kOfferH + kOfferGap);
    auto offer = d.newRoundedRect(view, kMidX, y, kCardW - 60, kOfferH, 22);
    offer->name = "wall offer " + std::to_string(i + 1);
    offer->setFillColor(kCard);
    offer->addTouchListener([](TouchEvent&) { return true; });
    // Each offer's listener needs its own copy of onClick, so it is not moved here as it is in
    // drawCard; i is captured by value to stay this offer's index.
    offer->addTapListener([onClick, i](TapEvent&) {
      if (onClick) onClick(i);
      return true;
    });
    d.newRoundedRect(view, kMidX - kCardW / 2 + 110, y, 96, 96, 20)->setFillColor(kTiles[i % 5]);
    auto name = d.newText(view, {.text = kOffers[i].name, .font = FontFace::SystemBold, .fontSize = 32,
                                 .color = kInk, .align = TextAlign::Left});
    // Anchored at the left edge so that names of different lengths start at the same x, 22 units
    // right of the coloured tile, which ends at 158.
    name->setAnchor(0, 0.5f);
    name->x = kMidX - kCardW / 2 + 180, name->y = y - 22;
    auto line = d.newText(view, {.text = kOffers[i].line, .fontSize = 22, .color = kBody, .align = TextAlign::Left});
    line->setAnchor(0, 0.5f);
    line->x = name->x, line->y = y + 22;
    d.newRoundedRect(view, kMidX + kCardW / 2 - 100, y, 110, 56, 28)->setFillColor(kAction);
    d.newText(view, "Get", kMidX + kCardW / 2 - 100, y, FontFace::SystemBold, 26)->setFillColor(kWhite);
  }
}

// Cancels the reveal timer, which captures this and would otherwise touch a destroyed object if
// the ad went before the delay was over.
HouseAdView::~HouseAdView() { app_.cancelOwner(owner_); }

bool HouseAdView::closeShown() const { return close_->visible; }

}  // namespace eng
