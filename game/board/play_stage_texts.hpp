#pragma once
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// What covers the board from time-up to the summary: the overlay, the stage text ("Time's Up",
// then "Bonus Stage") and the Bonus Stage's drop counter.
class PlayStageTexts {
 public:
  PlayStageTexts(eng::App& app, eng::Group& view, eng::Owner owner);

  // The overlay over the board, with "Time's Up" fading out, or (withText false) its text still
  // transparent until the Bonus Stage is announced.
  void timeUp(bool withText = true);
  void bonusStageAnnounced(int drops);
  void setCounter(const std::string& text);
  void counterToFront();
  void hideCounter();
  // Keeps the overlay and its texts in front of pieces that arrive under them.
  void toFront();
  // The end of the Bonus Stage: the overlay and the stage text fade out.
  void fadeOut();
  // The pause menu puts the texts out of its way while it is up.
  void setTextsShown(bool shown);
  // An end panel takes the board's place: the overlay and its texts go at once, not fading under
  // the panel, and nothing brings them back.
  void remove();

  bool shown() const { return overlay_ != nullptr; }
  eng::Text* stageText() const { return stageText_.get(); }
  eng::Text* counter() const { return counter_.get(); }

 private:
  template <class Each>
  void forEachShown(Each each) const;

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  std::shared_ptr<eng::Image> overlay_;
  std::shared_ptr<eng::Text> stageText_, counter_;
  bool counterShown_ = false;
  eng::TransitionId stageFade_ = 0;
};

}  // namespace lintrel
