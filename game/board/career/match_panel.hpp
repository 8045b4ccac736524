#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

// One row of a match panel: a white label, its teal value on the right, and the reward-point icon
// after values counted in reward points.
struct MatchPanelRow {
  std::string label, value;
  bool rewardPointIcon = false;
};

struct MatchPanelContent {
  std::string title;
  std::vector<MatchPanelRow> rows;
  // The level bar under the last row, in per cent of the level: yellow up to `before`, green growing to `after`.
  std::optional<std::pair<int, int>> levelBar;
  std::string countdown;  // the red line; none when empty
  std::function<void()> onSummary;  // the "Summary" button; none when unset
};

// The result panel of a match game over the board: "Finishing Turn..." while the opponent's record
// is awaited, then a game's or a turn's result. Showing new content replaces the old.
class MatchPanel {
 public:
  MatchPanel(eng::App& app, eng::Group& view, eng::Owner owner) : app_(app), view_(view), owner_(owner) {}
  ~MatchPanel() { hide(); }

  void show(const MatchPanelContent& content);
  void setCountdown(const std::string& text);
  void hide();
  bool shown() const { return group_ != nullptr; }
  const std::string& title() const { return title_; }
  eng::Group* group() const { return group_.get(); }

 private:
  void row(const MatchPanelRow& r, float y);

  eng::App& app_;
  eng::Group& view_;
  eng::Owner owner_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Text> countdown_;
  std::string title_;
};

}  // namespace lintrel
