#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display_object.hpp"
#include "game/board/board_observer.hpp"

namespace eng {
class App;
class Button;
}  // namespace eng

namespace lintrel {

struct PlayMode;

// What the HUD's buttons do.
struct PlayHudActions {
  std::function<void()> beforeDrawer;  // the drawer button, before the drawer slides
  std::function<void()> pause;
  std::function<void()> unlock;
  std::function<void()> boardButton;  // the mode's own button where the Unlock Switch stands
};

// Everything around the board: the background, the piece layer, the drawer button, the title, the
// clock bar and its warning icon, the Pause button, the Unlock Switch, the score and "Top:" lines and
// the status line. Later items stand in front of earlier ones.
class PlayHud {
 public:
  PlayHud(eng::App& app, eng::Group& view, eng::Owner owner);

  // Makes the items, in their order, as the game starts: buttons off, the piece layer hidden.
  void build(const PlayMode& mode, PlayHudActions actions);
  // "Top: " with the best points of the mode's list, thousands grouped.
  void showTop(std::int64_t points);

  eng::Group& pieceLayer() { return *pieceLayer_; }
  eng::Text& scoreText() { return *scoreText_; }
  eng::Text* topLabel() { return topLabel_.get(); }
  eng::Text* statusLine() { return status_.get(); }
  eng::Button& drawerButton() { return *drawerButton_; }
  eng::Button& pauseButton() { return *pauseButton_; }
  eng::Button* unlockSwitch() { return unlockSwitch_.get(); }
  eng::Button* boardButton() { return boardButton_.get(); }
  void setBoardButtonEnabled(bool enabled);

  // The score refresh: the new total with thousands commas, fading in over 500 ms.
  void showScore(std::int64_t score);
  // "Pts:" with the score and "Top:" in front of everything, to stand on the summary's panel.
  void scoreLinesToFront();
  // The status line: one text at a time; it fades after 3000 ms.
  void showStatus(const std::string& text);

  // The full yellow bar of the countdown, standing where the clock's bar will be.
  void showTempBar();
  void removeTempBar();
  void clockStarted(const ClockState& clock);
  void clockTicked(const ClockState& clock);
  void clockStopped();

  void setUnlockSwitch(UnlockSwitchState state);
  void setPauseEnabled(bool enabled);
  void setDrawerEnabled(bool enabled);

 private:
  std::shared_ptr<eng::Rect> barRect(eng::Color colour);

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  eng::GroupPtr pieceLayer_;
  std::shared_ptr<eng::Button> drawerButton_, pauseButton_, unlockSwitch_, boardButton_;
  float restingAlpha_ = 0.4f;
  bool switchFadesBack_ = true;
  std::shared_ptr<eng::Image> warningIcon_;
  std::shared_ptr<eng::Text> ptsLabel_, scoreText_, topLabel_, status_;
  bool scoreWithCommas_ = true;
  std::shared_ptr<eng::Rect> tempBar_, barBackground_, frontBar_;
  float scoreBaseline_ = 0;
  eng::TransitionId switchFade_ = 0, iconFade_ = 0;
};

}  // namespace lintrel
