#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
class Button;
class Group;
}  // namespace eng

namespace lintrel {

// The board's side of sending board events in a match: for each of the four kinds the sends left,
// 0 on every new board, and its button. A kind's button stands on the board once the kind has been
// granted a send, so no button shows while every count is 0; how counts are granted is the game's
// to decide. A spent kind, and every kind once the player's match game is over, is dimmed and off.
class EventSends {
 public:
  using Send = std::function<void(const std::string& kind)>;
  static constexpr float kSpentAlpha = 0.2f;

  EventSends(eng::App& app, eng::Group& view, Send send);
  ~EventSends();

  // Sends left of a kind; 0 for any text that is no event kind.
  int count(const std::string& kind) const;
  // More sends of a kind; an unknown kind or a count below 1 grants nothing, and the count stops at
  // its ceiling rather than wrap.
  void grant(const std::string& kind, int sends);
  // `sendBoardEvent`: one event of the kind to the opponent, when the kind has a send left and the
  // game still plays; true when it went.
  bool send(const std::string& kind);
  // The player's match game is over: every button is dimmed and off, and nothing more is sent.
  void gameEnded();

  // The kind's button, once the kind was granted a send.
  eng::Button* button(const std::string& kind) const;

 private:
  void showButton(std::size_t kind);
  void spend(std::size_t kind);

  eng::App& app_;
  eng::Group& view_;
  Send send_;
  std::array<int, 4> counts_{};
  std::array<std::shared_ptr<eng::Button>, 4> buttons_;
  bool ended_ = false;
};

}  // namespace lintrel
