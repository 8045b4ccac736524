// The match start as the protocol reads it from the owner's command and as the board reads it from
// its scene parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/libraries/match_service/match_start.hpp"

namespace {

using lintrel::MatchStart;
using nlohmann::json;

TEST(MatchStart, AStartCommandWithoutAFiniteNumberAsItsSeedIsNoStart) {
  struct Case {
    const char* what;
    json payload;
  };
  const Case refused[] = {
      {"no seed", {{"command", "startgame"}}},
      {"a seed in text", {{"command", "startgame"}, {"seed", "20150311"}}},
      {"a null seed", {{"command", "startgame"}, {"seed", nullptr}}},
      {"a seed that is not a number", {{"command", "startgame"}, {"seed", std::nan("")}}},
      {"an endless seed", {{"command", "startgame"}, {"seed", std::numeric_limits<double>::infinity()}}},
      {"a payload that is no object", json::array({"startgame", 7})},
  };
  for (const Case& c : refused) EXPECT_FALSE(MatchStart::fromPeer(c.payload, 1, "multideathmatch")) << c.what;

  // A seed of 0 is a seed like any other; the schedule comes along, anything else of the payload not.
  auto start = MatchStart::fromPeer({{"command", "startgame"}, {"seed", 0}, {"events", {{"40", "meteors"}}}}, 2, "multibestthree");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->seed, 0);
  EXPECT_EQ(start->events, json({{"40", "meteors"}}));
  EXPECT_EQ(start->turn, 2);
  EXPECT_EQ(start->gameType, "multibestthree");
}

TEST(MatchStart, TheBoardReadsBackTheStartItWasHandedAndNothingElse) {
  MatchStart start;
  start.seed = 1426082700.0 / 18.0 * 22.0;  // a seed as the owner draws it, not whole
  start.events = {{"31", "asteroid"}, {"77", "blackhole"}};
  start.turn = 3;
  start.gameType = "multibestfive";
  auto back = MatchStart::fromParams(start.toParams());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, start.seed);
  EXPECT_EQ(back->events, start.events);
  EXPECT_EQ(back->turn, 3);
  EXPECT_EQ(back->gameType, "multibestfive");

  for (const json& params : {json::object(), json{{"seed", 7}}, json{{"matchStart", {{"turn", 1}}}}, json(nullptr)})
    EXPECT_FALSE(MatchStart::fromParams(params)) << params.dump();
}

}  // namespace
