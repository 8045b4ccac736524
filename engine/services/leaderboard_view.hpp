#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/system_screen.hpp"

namespace eng {

class App;

// The local game network's leaderboard screen: one board's top ten on a card over the game, the
// local player's row marked, arrows to the other boards and an "X" that closes it (as does the
// device's back key).
class LeaderboardView {
 public:
  struct Board {
    std::string id, title;
    std::vector<LeaderboardEntry> entries;
  };

  LeaderboardView(App& app, std::vector<Board> boards, std::size_t first, std::string localPlayerId,
                  std::function<void()> onClose);
  LeaderboardView(const LeaderboardView&) = delete;
  LeaderboardView& operator=(const LeaderboardView&) = delete;

  void showBoard(std::size_t index);
  std::size_t boardIndex() const { return index_; }
  const Board& board() const { return boards_[index_]; }
  Group& view() { return screen_.view(); }

 private:
  void drawRows();

  App& app_;
  std::vector<Board> boards_;
  std::size_t index_ = 0;
  std::string localPlayerId_;
  SystemScreen screen_;
  GroupPtr page_;
};

// A readable title for a board known only by its id: its last part, capitalised
// ("com.example.leaders.turbo6" gives "Turbo6").
std::string leaderboardTitleFromId(const std::string& id);

}  // namespace eng
