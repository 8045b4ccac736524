#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "game/libraries/scores/score_record.hpp"

namespace eng {
class App;
class Button;
class Text;
}  // namespace eng

namespace lintrel {

// One tab of the high-score screen: its label, the list it shows and the action it runs (also the
// tab button's id).
struct ScoresTab {
  const char* label;
  const char* scoreKey;
  const char* action;
};

inline constexpr std::array<ScoresTab, 15> scoresTabs{{
    {"Career", "scoresvirarivi", "showCareerScores"},
    {"Expert", "scoresexpert", "showExpertScores"},
    {"Super-G", "scoressuperg", "showSuperGScores"},
    {"Crazy-G", "scorescrazyg", "showCrazyGScores"},
    {"Classic", "scores", "showClassicScores"},
    {"Speed", "scoresspeedrun", "showSpeedrunScores"},
    {"Endless", "scoresendless", "showEndlessScores"},
    {"Colorless", "scorescolorless", "showColorlessScores"},
    {"Flux", "scoresflux", "showFluxScores"},
    {"Morph", "scoresmorph", "showMorphScores"},
    {"Patterns", "scorespatterns", "showPatternsScores"},
    {"Blocks", "scoresblocks", "showBlocksScores"},
    {"Rowlumns", "scoresrowlumns", "showRowlumnsScores"},
    {"Turbo-6", "scoresturbo6", "showTurbo6Scores"},
    {"Turbo-14", "scoresturbo14", "showTurbo14Scores"},
}};

// The lists the reset writes, each empty. Blocks is not among them (it comes back as a default list
// at the next start), and "scorespgrav" is a list of an older mode that nothing reads.
inline constexpr std::array<const char*, 16> resetScoreKeys{
    "scoresvirarivi", "scores",          "scoresexpert",  "scorespgrav",   "scoressuperg", "scorescrazyg",
    "scoresspeedrun", "scoresendless",   "scorescolorless", "scoresunlocked", "scoresflux",  "scoresmorph",
    "scorespatterns", "scoresrowlumns",  "scoresturbo6",  "scoresturbo14"};

// The high-score screen "scores": the local top lists by tab, best first, and "World Leaders" for the
// game network's own leaderboards. It reads scores.json once as it is built and is rebuilt on every
// visit.
class ScoresScene : public eng::Scene {
 public:
  using eng::Scene::Scene;

  void create(const eng::SceneParams& params) override;
  void willEnter(const eng::SceneParams& params) override;
  void willExit() override;

  // A tab's action: marks it, draws the others in their normal look and shows its list.
  void showTab(std::size_t tab);
  // Replaces the rows on show by those of the list (sorted best first in the loaded copy).
  void displayHighScores(ScoreList& list);
  // Draws a tab anew where it stood: selected (not pressable) or normal.
  void enableScoresButton(std::size_t tab);
  void disableScoresButton(std::size_t tab);
  // Empties the lists: writes the reset document to scores.json and shows the emptied list.
  void resetScores();
  void showLeaderboards();

  // The rows on show, top to bottom.
  std::vector<std::string> rowTexts() const;
  eng::Button* tabButton(std::size_t tab) const { return tabs_.at(tab).get(); }
  eng::Group* rowsGroup() const { return rows_.get(); }

 private:
  void drawTab(std::size_t tab, bool selected);
  ScoreList& list(const char* scoreKey);

  ScoresDocument document_;
  std::array<std::shared_ptr<eng::Button>, scoresTabs.size()> tabs_;
  eng::GroupPtr rows_;
  std::size_t onShow_ = 0;  // the tab whose list the rows show
};

// Registers the screen under "scores".
void registerScoresScene(eng::App& app);

}  // namespace lintrel
