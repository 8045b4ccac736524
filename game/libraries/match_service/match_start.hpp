#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lintrel {

// The start of a match, one value for both devices: the owner's service makes it once, the other
// device reads it once from the owner's "startgame" command, and the screen that sees the start
// hands it to the career board in the scene parameters. The board deals and draws its events from
// `seed`; nothing else seeds a generator for the match.
struct MatchStart {
  double seed = 0;
  nlohmann::json events = nlohmann::json::object();  // the owner's schedule as it was sent: {"<tick>": kind}
  int turn = 1;                                      // the turn the board plays, 1 for the first
  std::string gameType;

  // The scene parameters of the board that plays it.
  nlohmann::json toParams() const;
  // The start a board was opened with; none when its parameters hold no sound one.
  static std::optional<MatchStart> fromParams(const nlohmann::json& params);
  // The start a "startgame" payload carries; none without a finite number as its seed.
  static std::optional<MatchStart> fromPeer(const nlohmann::json& payload, int turn, const std::string& gameType);
};

}  // namespace lintrel
