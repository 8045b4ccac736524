#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/scene/scene.hpp"
#include "game/libraries/tutorial/intro_board.hpp"

namespace eng {
class App;
class Button;
class Group;
class Image;
class Text;
}  // namespace eng

namespace lintrel {

// The animated tutorial "classicintro": a 60-second demonstration that plays by itself on a fixed
// 4 x 4 board (how each circle moves, a trade, a double clear, the Unlock Switch), pays 20 Zyn caps
// the first time it reaches its end and returns to the career home after a 9-second countdown or
// at "Finish". Every step is scheduled at will-enter under the scene's owner, so leaving stops it;
// the screen is discarded at exit and every visit starts from its first state.
class ClassicIntroScene : public eng::Scene {
 public:
  // Moments of the script, in ms from will-enter.
  static constexpr std::int64_t S_welcomeIn = 200, S_welcomeOut = 4000, S_boardIn = 4500;
  static constexpr std::int64_t S_tradeTextIn = 31000, S_liftTime = 33500, S_tradeStart = 38000;
  static constexpr std::int64_t S_matchTextIn = 42000, S_clearTime = 48000, S_switchTextIn = 49000;
  static constexpr std::int64_t S_switchIn = 50000, S_dropTime = 58000, S_refillTime = 59000;
  static constexpr std::int64_t S_endStep = 64500, S_countdownTick = 1000;
  static constexpr int S_countdownStart = 8;
  static constexpr long long S_tutorialReward = 20;

  // The texts, as the player reads them.
  static constexpr const char* S_welcomeText = "Welcome to Lintrel!";
  static constexpr const char* S_howToText = "Here's how to play.";
  static constexpr const char* S_moveText = "Circles can move one space in the direction of their shaded edges.";
  static constexpr const char* S_tradeText = "Drag and drop a Circle to trade positions with a neighbor.";
  static constexpr const char* S_matchText = "Match three or more in any direction to clear the board.";
  static constexpr const char* S_switchText =
      "Use the Unlock Switch to unlock empty spaces and fill with new Circles.";
  static constexpr const char* S_closingText =
      "It's that easy! Click the \"Finish\" button to return to the Career menu.";
  static std::string countdownText(int seconds);

  enum class ArrowSet { NorthSouth, WestEast, Diagonal, AllEight };

  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // "Finish", and the countdown's last tick: stop, log "Tutorial Skipped", go to the career home.
  void finish();

  // What the demonstration board shows now, by [row][column]; "empty" for a cleared cell.
  std::array<std::array<std::string, tutorial::S_introColumns>, tutorial::S_introRows> boardKinds() const;
  bool stopped() const { return stopped_; }
  int countdownValue() const { return countdownValue_; }

  eng::Group* boardGroup() const { return board_.get(); }
  eng::Group* arrowSet(ArrowSet set) const { return arrowSets_[static_cast<int>(set)].get(); }
  eng::Button* finishButton() const { return finish_.get(); }
  eng::Text* countdownLine() const { return countdown_.get(); }
  // Every text of the screen by its words (the countdown line under its first words).
  eng::Text* text(const std::string& words) const;
  // The circle pictures drawn in front of the dimmed board now (highlights and lifted circles).
  std::size_t frontCircles() const;
  std::size_t emptyTiles() const;
  eng::DisplayObject* tradeHand() const { return tradeHand_.get(); }
  eng::DisplayObject* switchHand() const { return switchHand_.get(); }
  eng::DisplayObject* pressedSwitch() const { return switchOver_.get(); }
  eng::DisplayObject* unlockSwitch() const { return switchNormal_.get(); }

 private:
  struct Cell {
    std::shared_ptr<eng::Image> picture;  // null while the cell is empty
    std::string kind = "empty";
  };
  using Step = std::function<void()>;

  void buildBoard();
  void buildArrows();
  void buildFramesAndSwitch();
  void buildTexts();
  std::shared_ptr<eng::Image> addCircle(eng::Group& group, tutorial::CellPos at, const std::string& kind);
  std::shared_ptr<eng::Text> addLine(const std::string& words, float y, float size, eng::Color color,
                                     float width = 680);  // the wrap width of the step texts

  void scheduleScript();
  void at(std::int64_t ms, Step step);

  void fadeTo(const std::shared_ptr<eng::DisplayObject>& o, float alpha, std::int64_t ms, std::int64_t delay = 0);
  void dim(bool dimmed);
  void highlight(tutorial::CellPos at);
  void endHighlights();
  void lift(tutorial::CellPos at);
  void doubleBlink(const std::shared_ptr<eng::DisplayObject>& o);
  void doubleBlinkFrom(const std::shared_ptr<eng::DisplayObject>& o, std::int64_t firstDelay);
  void trade();
  void clearLines();
  void drop();
  void refill();
  void endStep();
  void payFirstCompletion();
  void autoSummary();

  Cell& cell(tutorial::CellPos p) { return cells_[p.r][p.c]; }

  std::shared_ptr<eng::Group> board_, tiles_, front_;
  std::array<std::array<Cell, tutorial::S_introColumns>, tutorial::S_introRows> cells_;
  std::array<std::shared_ptr<eng::Group>, 4> arrowSets_;
  std::shared_ptr<eng::Image> pairFrame_, diagFrame_, rowFrame_, ring_, tradeHand_, switchHand_;
  std::shared_ptr<eng::Group> switchNormal_, switchOver_;
  std::vector<std::shared_ptr<eng::Image>> highlights_, emptyTiles_;
  std::vector<std::shared_ptr<eng::Text>> texts_;
  std::shared_ptr<eng::Text> welcome_, howTo_, moveLine_, tradeLine_, matchLine_, switchLine_, closing_, countdown_;
  std::shared_ptr<eng::Button> finish_;

  bool stopped_ = false;
  int countdownValue_ = S_countdownStart;
  eng::TimerId countdownTimer_ = 0;
};

// Registers the screen under "classicintro".
void registerClassicIntroScene(eng::App& app);

}  // namespace lintrel
