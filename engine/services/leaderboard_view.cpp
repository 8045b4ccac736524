/*
 * Draws a paged table of scores on a card over the game. The constructor lays down what stays put
 * (the card, heading and close control) and an empty group; showBoard then clears that group and
 * refills it with one board's title, rows and footer, so changing board redraws the whole page.
 * The footer's arrows call showBoard again with a fixed target. boards_ is kept non-empty and
 * index_ within it, which board() relies on. Closing is left to the onClose callback.
 */
#include "engine/services/leaderboard_view.hpp"

#include <cctype>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/system_screen.hpp"
#include "engine/widget/button.hpp"

namespace eng {

namespace {
constexpr float kMidX = Display::kContentWidth / 2;
constexpr float kCardW = 700, kCardH = 1060, kCardTop = (Display::kContentHeight - kCardH) / 2;
// Ten rows put the last centre at 232 + 9 * 74 = 898 below the card's top, clear of the footer at
// 998. Raising kRows or kRowStep uses up that space.
constexpr float kFirstRowY = kCardTop + 232, kRowStep = 74;
constexpr std::size_t kRows = 10, kAliasChars = 20;

const Color kCard{28, 32, 40, 255}, kEdge{23, 181, 148, 255}, kWhite{255, 255, 255, 255}, kMuted{150, 158, 172, 255},
    kDark{20, 24, 30, 255};
const Color kMedals[3] = {{240, 190, 60, 255}, {196, 204, 216, 255}, {205, 127, 70, 255}};

// At most n characters, cut between UTF-8 sequences.
std::string shortened(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut lands only
    // on a character's first byte. With n = 2, the four bytes of "añb" are cut before the "b",
    // giving "añ..."; the dots come on top of n.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars++ == n) return s.substr(0, i) + "...";
  }
  return s;
}

std::shared_ptr<Text> label(App& app, Group* parent, const std::string& text, float x, float y, FontFace font,
                            float size, Color color, float anchorX = 0.5f) {
  auto t = app.display().newText(parent, text, x, y, font, size);
  t->setFillColor(color);
  t->setAnchor(anchorX, 0.5f);
  return t;
}
}  // namespace

std::string leaderboardTitleFromId(const std::string& id) {
  // With no separator the whole id is used, otherwise the text after the last one. An id that ends
  // in a separator, such as "scores.", has an empty last part and falls back to the whole id.
  std::string last = id.substr(id.find_last_of("._:/") == std::string::npos ? 0 : id.find_last_of("._:/") + 1);
  if (last.empty()) last = id;
  if (!last.empty()) last[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(last[0])));
  return last;
}

LeaderboardView::LeaderboardView(App& app, std::vector<Board> boards, std::size_t first, std::string localPlayerId,
                                 std::function<void()> onClose)
    : app_(app),
      boards_(std::move(boards)),
      localPlayerId_(std::move(localPlayerId)),
      screen_(app, "leaderboard view", {8, 10, 14, 215}, onClose) {  // the back key closes it, as its "X"
  // board() indexes boards_ without a check, so an empty list gets a placeholder board, which
  // shows as "No scores yet".
  if (boards_.empty()) boards_.push_back({"", "Leaderboards", {}});
  Display& d = app.display();
  Group* view = screen_.get();
  auto card = d.newRoundedRect(view, kMidX, Display::kContentHeight / 2, kCardW, kCardH, 28);
  card->setFillColor(kCard);
  card->setStrokeColor(kEdge);
  card->setStrokeWidth(3);
  label(app, view, "LEADERBOARD", kMidX, kCardTop + 58, FontFace::SystemBold, 22, kEdge);
  newCloseControl(app, view, kMidX + kCardW / 2 - 56, kCardTop + 56, std::move(onClose));
  page_ = d.newGroup(view);
  showBoard(first);
}

void LeaderboardView::showBoard(std::size_t index) {
  index_ = index < boards_.size() ? index : 0;
  page_->clear();
  Group* g = page_.get();
  Display& d = app_.display();
  label(app_, g, shortened(board().title, 24), kMidX, kCardTop + 104, FontFace::SystemBold, 46, kWhite);
  label(app_, g, "Top Ten  \xC2\xB7  All Time", kMidX, kCardTop + 150, FontFace::System, 24, kMuted);
  auto rule = d.newLine(g, kMidX - kCardW / 2 + 40, kCardTop + 185, kMidX + kCardW / 2 - 40, kCardTop + 185);
  rule->color = {255, 255, 255, 40};
  rule->strokeWidth = 2;
  drawRows();

  float footY = kCardTop + kCardH - 62;
  if (boards_.size() < 2) {
    label(app_, g, "Scores kept on this device", kMidX, footY, FontFace::System, 22, kMuted);
    return;
  }
  label(app_, g, std::to_string(index_ + 1) + " of " + std::to_string(boards_.size()), kMidX, footY,
        FontFace::System, 26, kMuted);
  auto arrow = [&](const char* text, float x, std::size_t target) {
    ButtonOptions o;
    o.id = std::string("leaderboard ") + (target > index_ ? "next" : "previous");
    o.width = 96, o.height = 64, o.cornerRadius = 18;
    o.fillDefault = {255, 255, 255, 24}, o.fillOver = kEdge;
    o.label = text, o.font = FontFace::SystemBold, o.fontSize = 30;
    o.labelColorOver = kWhite;
    o.onRelease = [this, target](ButtonEvent&) {
      showBoard(target);  // the pressed button holds itself until its touch is done
      return true;
    };
    Button::create(app_, g, o)->setPosition(x, footY);
  };
  // Both arrows wrap round. Adding size - 1 instead of subtracting 1 keeps the unsigned index from
  // going below zero: with three boards, index 0 gives (0 + 2) % 3 = 2.
  arrow("<", kMidX - kCardW / 2 + 90, (index_ + boards_.size() - 1) % boards_.size());
  arrow(">", kMidX + kCardW / 2 - 90, (index_ + 1) % boards_.size());
}

void LeaderboardView::drawRows() {
  Group* g = page_.get();
  Display& d = app_.display();
  const auto& entries = board().entries;
  if (entries.empty()) {
    label(app_, g, "No scores yet", kMidX, kFirstRowY + 260, FontFace::SystemBold, 34, kMuted);
    label(app_, g, "Scores posted to this board show here.", kMidX, kFirstRowY + 310, FontFace::System, 24, kMuted);
    return;
  }
  float left = kMidX - kCardW / 2 + 30, right = kMidX + kCardW / 2 - 30;
  for (std::size_t i = 0; i < entries.size() && i < kRows; ++i) {
    const LeaderboardEntry& e = entries[i];
    float y = kFirstRowY + kRowStep * static_cast<float>(i);
    // The empty check keeps entries without a player id from being marked when there is no local
    // player.
    bool mine = !localPlayerId_.empty() && e.playerID == localPlayerId_;
    auto band = d.newRoundedRect(g, kMidX, y, right - left, kRowStep - 12, 14);
    band->name = mine ? "local player row" : "row";
    band->setFillColor(mine ? Color{23, 181, 148, 70} : Color{255, 255, 255, static_cast<std::uint8_t>(i % 2 ? 0 : 10)});
    if (mine) {
      band->setStrokeColor(kEdge);
      band->setStrokeWidth(2);
    }
    float rankX = left + 48;
    // The medal follows the entry's rank, not its row, and the range check keeps rank - 1 within
    // the three colours.
    bool medal = e.rank >= 1 && e.rank <= 3;
    if (medal) d.newCircle(g, rankX, y, 22)->setFillColor(kMedals[e.rank - 1]);
    label(app_, g, std::to_string(e.rank), rankX, y, FontFace::SystemBold, 24, medal ? kDark : kMuted);
    label(app_, g, shortened(e.alias.empty() ? e.playerID : e.alias, kAliasChars), left + 96, y,
          mine ? FontFace::SystemBold : FontFace::System, 30, kWhite, 0.0f);
    label(app_, g, e.formattedValue, right - 24, y, FontFace::SystemBold, 30, kWhite, 1.0f);
  }
}

}  // namespace eng
