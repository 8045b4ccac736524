// The road of two players through the real executables and the real match server: two `lintrel`
// processes, each with its own settings file naming the server and its own documents folder, meet
// in the casual pool by their scripts alone and play a Death Match to its result and a Best of 3 to
// its final summary. One of them makes moves, the other does not. The scripts wait for the network
// by wall time, bounded, so a loaded machine only makes the road slower.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/libraries/match_service/match_server_process.hpp"
#include "scenarios/match_road_scripts.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using nlohmann::json;
using namespace matchroad;
using testing_support::runProgram;
using testing_support::writeFile;

// Into a match of the casual pool: the search, and Join Game on the prompt once the other device is
// found. On the second visit to the game-type scene The Helper asks the player to share the game;
// its close button (the cross at the box's top right) takes it away.
std::string joinMatch(const std::string& gameType, bool helperAsks = false) {
  return "tap-text " + gameType +
         "\n"
         "wait 1200\n" +
         (helperAsks ? "expect-text Having Fun?\ntap 737 216\nwait 500\n" : "") +
         "tap-text Find Match\n"
         "wait 700\n"
         "wait-for Join Game 60\n"
         "wait 600\n"
         "tap-text Join Game\n";
}

std::string script(bool moves) {
  return kToGameType + joinMatch("Death Match") + playGame(moves, "Summary", "death_match") +
         "tap-text Summary\n"
         "wait 500\n"
         "expect-scene virarivi.gamesummary\n"
         "goto virarivi.multiplayer.multiplaytype\n"
         "wait 600\n" +
         joinMatch("Best of 3", true) + playGame(moves, "Starting next turn in 10 seconds", "first_turn") +
         playGame(moves, "Summary", "final") + "expect-text Total Points:\n";
}

struct Player {
  std::string name;
  bool moves;
  int seed;
  long long clock;  // a device clock of its own, so that each install's player id is its own
};

TEST(MatchRoadTest, TwoExecutablesPlayADeathMatchAndABestOfThreeThroughTheServer) {
  testing_support::TempDir dir;
  matchtest::MatchServerProcess server;
  ASSERT_GT(server.port, 0) << "the match server did not start";
  const std::vector<Player> players{{"mover", true, 7, 1767225600}, {"sitter", false, 8, 1767225611}};
  std::vector<std::future<testing_support::ProgramResult>> runs;
  for (const Player& p : players) {
    const std::string home = dir.file(p.name);
    std::filesystem::create_directories(home + "/config/lintrel");
    writeFile(home + "/config/lintrel/settings.json",
              json{{"matchServer", "127.0.0.1:" + std::to_string(server.port)}}.dump());
    writeFile(home + "/script.txt", script(p.moves));
    const std::string command = "XDG_CONFIG_HOME=" + home + "/config " + LINTREL_BUILD_DIR +
                                "/lintrel --headless --documents " + home + "/docs --seed " + std::to_string(p.seed) +
                                " --clock " + std::to_string(p.clock) + " --script " + home + "/script.txt --out " +
                                home + "/out";
    runs.push_back(std::async(std::launch::async, [command] { return runProgram(command); }));
  }
  std::vector<testing_support::ProgramResult> results;
  for (auto& r : runs) results.push_back(r.get());
  for (std::size_t i = 0; i < players.size(); ++i)
    EXPECT_EQ(results[i].status, 0) << players[i].name << ":\n" << results[i].output;
  ASSERT_FALSE(HasFailure());

  // The Death Match: a win and a loss, or a draw on both, and each device's own score is the other's
  // opponent score.
  const auto mover = textsOf(dir.file("mover/out/death_match.json"));
  const auto sitter = textsOf(dir.file("sitter/out/death_match.json"));
  const std::string titles = titleOf(mover) + " / " + titleOf(sitter);
  EXPECT_TRUE(titles == "Victory / Defeat" || titles == "Defeat / Victory" || titles == "Draw / Draw") << titles;
  EXPECT_NE(rowValue(mover, "Your Score:"), "");
  EXPECT_EQ(rowValue(mover, "Your Score:"), rowValue(sitter, "Opponent:"));
  EXPECT_EQ(rowValue(mover, "Opponent:"), rowValue(sitter, "Your Score:"));

  // The Best of 3 went to its final summary on both devices after two turns won by the same side
  // (every turn deals the same board, and each device plays it the same way each turn).
  const auto moverFinal = textsOf(dir.file("mover/out/final.json"));
  const auto sitterFinal = textsOf(dir.file("sitter/out/final.json"));
  const std::string tally = rowValue(moverFinal, "Wins / Losses:") + " | " + rowValue(sitterFinal, "Wins / Losses:");
  EXPECT_TRUE(tally == "2 / 0 | 0 / 2" || tally == "0 / 2 | 2 / 0") << tally;
  EXPECT_EQ(rowValue(moverFinal, "Total Points:").empty(), false);
}

}  // namespace
