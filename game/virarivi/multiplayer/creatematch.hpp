#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"

namespace eng {
class App;
class Button;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The match-setup panel inside the game-type scene: Casual or Ranked (or the turns and stake of a
// Ranked Buy In), the entry confirmations, the search with its running label, the queued view with
// the invite code, and the way back into the queue when an opponent goes. Its fields outlive the
// panel's group, so a search goes on while the player is on other screens.
class CreateMatch {
 public:
  explicit CreateMatch(eng::App& app);

  std::string gameType, matchType;
  bool publicGame = true;
  int turnsSelected = 3, rpSelected = 500;
  bool best5Checked = false, rankedBuyInChecked = false;
  std::string inviteCode;
  eng::TimerId connectTimer = 0;

  std::shared_ptr<eng::Group> showCreateMatch(const std::string& type);
  void removeDetail();
  void clearMultiplayer();

  // Player actions.
  void chooseCasual();
  void chooseRanked();
  void chooseTurns(int turns);
  void chooseStake(int rp);
  void createNewMatch(bool privateSearch);
  void cancelSearch();
  void textInvite();
  void emailInvite();

  // Match service and prompt answers.
  void showQueuedView(const std::string& roomId);
  void onQueueAccepted();
  void opponentLeftBeforeStart();
  void otherGuyLeft();
  void onSearchAbort(int failure, int result);

  eng::Group* group() const { return chooseGroup_.get(); }
  eng::Group* queuedView() const { return queuedView_.get(); }
  eng::Button* createButton() const { return createButton_.get(); }
  eng::Button* privateButton() const { return privateButton_.get(); }
  eng::Button* cancelButton() const { return cancelButton_.get(); }
  eng::Text* codeText() const { return codeText_.get(); }
  bool searching() const { return searching_; }
  // Drops the Find Match button and the label timer (the scene's reset).
  void forgetSearchButton();

 private:
  struct Box {
    std::shared_ptr<eng::Button> button;
    float x = 0, y = 0;
    std::string id;
    std::function<void()> action;
    bool marked = false;
  };
  void buildCasualPanel();
  void buildBuyInPanel();
  void addSearchButtons(bool withPrivate, bool centred);
  std::shared_ptr<eng::Button> searchButton(const std::string& id, const std::string& label,
                                            const std::string& key, float left, float top, bool privateKind);
  Box& addBox(const std::string& id, const std::string& label, float x, float y, std::function<void()> action);
  void mark(Box& box, bool marked);
  void setBoxesEnabled(bool enabled);
  void startSearch(bool privateSearch);
  void search();
  void tickLabel();
  void showChoices();
  bool offersCode() const;

  eng::App& app_;
  eng::Owner owner_;
  std::shared_ptr<eng::Group> chooseGroup_, choiceArea_, queuedView_;
  std::shared_ptr<eng::Button> createButton_, privateButton_, cancelButton_;
  std::shared_ptr<eng::Text> codeText_;
  std::vector<std::unique_ptr<Box>> boxes_;
  Box *casual_ = nullptr, *ranked_ = nullptr;
  Box* turns_[3] = {};
  Box* stakes_[3] = {};
  float homeX_[2] = {}, homeY_[2] = {};
  bool searching_ = false;
  bool privateSearch_ = false;
  int labelStep_ = 1;
};

}  // namespace lintrel
