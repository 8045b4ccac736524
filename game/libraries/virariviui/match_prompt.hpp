#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/timers.hpp"
#include "game/libraries/match_service/match_record.hpp"

namespace eng {
class App;
class Group;
class Text;
}  // namespace eng

namespace lintrel {

// The match-found prompt: when the match service has filled a room it shows, above whatever screen
// is up, the kind of match and the opponent, with 20 seconds to join or leave. Joining pays the
// Best of 5 fee or the Ranked Buy In stake. The flow that started the search sets the three hooks.
class MatchPrompt {
 public:
  explicit MatchPrompt(eng::App& app);

  std::function<void()> onMatchQueueAccept, onMatchQueueLeave, onMatchQueueOtherGuyLeave;

  // The match service's match-found callback, with the match found.
  void matchQueueJoinGame(const MatchRecord& record);
  void joinMatch();
  void leaveQueue();
  void autoLeave();
  void onUserLeftRoom();

  bool showing() const { return group_ != nullptr; }
  eng::Group* group() const { return group_.get(); }
  eng::Text* countdownText() const { return autoLeaveText_.get(); }
  int autoLeaveCount = 19;

 private:
  void close();
  // The opponent of the match found (an empty one when there is none).
  MatchOpponent opponent() const;

  eng::App& app_;
  eng::Owner owner_;
  std::shared_ptr<eng::Group> group_;
  std::shared_ptr<eng::Text> autoLeaveText_;
  eng::TimerId autoLeaveTimer_ = 0;
};

// " Casual" or " Ranked", then " Death Match", " Best of Three", " Best of Five", " Battle Royale"
// or nothing: the label of a match on the prompt and the Match Found screens.
std::string matchLabel(const std::string& matchType, const std::string& gameType);
// Pays back, once, the fee or stake Join Game took for a match that never started.
void refundMatchFee(eng::App& app);

}  // namespace lintrel
