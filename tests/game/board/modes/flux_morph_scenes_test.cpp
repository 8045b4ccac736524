// Flux and Morph on their own board screens: the mode's texts, whole games through the touch screen
// to the summary with the score in the mode's own list and on its own leaderboard, Restart into the
// same mode, and no event left behind by a game that ended or was left.
#include "engine/native/alerts.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/services/services.hpp"
#include "game/board/cell_events.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "game/board/modes/flux_morph.hpp"
#include "move_picker.hpp"

namespace playtest {
namespace {

using lintrel::CellEvents;

struct CellEventScene {
  const char* key;
  const char* title;
  const char* listKey;
  const char* leaderboard;
  const char* analyticsEvent;
};

void PrintTo(const CellEventScene& mode, std::ostream* os) { *os << mode.key; }

const CellEventScene kScenes[] = {
    {"playflux", "Challenge Mode: Flux", "scoresflux", "brzl.leaders.flux", "Quick Play Flux"},
    {"playmorph", "Challenge Mode: Morph", "scoresmorph", "brzl.leaders.morph", "Quick Play Morph"},
};

const char* const kAllLists[] = {"scores", "scorescolorless", "scoresflux", "scoresmorph"};

class CellEventSceneTest : public ::testing::TestWithParam<CellEventScene> {
 protected:
  PlayDevice device;

  void SetUp() override { playtest::registerBoards(device.app(), playtest::kFluxMorphBoards); }

  PlayScene* board() { return device.board(); }
  std::int64_t openBoard() { return device.openBoard(GetParam().key); }
  CellEvents& events() { return *board()->game().extraOf<CellEvents>(); }

  // A move a second and the Unlock Switch whenever it is on, to the summary.
  int playToSummary() {
    eng::Random player(11);
    int moves = 0;
    while (device.app().clock().nowMs() < 400000 && board() && !board()->summary().shown()) {
      device.app().step();
      PlayScene& b = *board();
      if (b.game().stageState() != lintrel::StageState::notstarted) continue;
      const std::int64_t frame = device.app().clock().frame();
      if (frame % 30 == 0)
        if (auto m = modestest::pickMove(b.game(), player)) device.swipe(m->x, m->y, m->dx, m->dy), ++moves;
      if (frame % 150 == 75 && b.game().unlockEnabled()) device.tapText("Unlock");
    }
    return moves;
  }

  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_P(CellEventSceneTest, AWholeGameLandsInTheModesOwnListAndOnItsLeaderboard) {
  const CellEventScene& mode = GetParam();
  nlohmann::json doc;
  for (const char* key : kAllLists) doc[key] = nlohmann::json::array({entry(1000)});
  device.putOnDisk("scores.json", doc);

  std::int64_t t0 = openBoard();
  ASSERT_NE(board(), nullptr);
  // No power-up or board event acts on this board: it carries no event controller.
  EXPECT_EQ(lintrel::events::EventController::of(*board()), nullptr);
  for (const char* text : {mode.title, "Get Ready!", "Same rules as career mode.", "Top: 1,000"})
    EXPECT_TRUE(device.shows(text)) << text;
  // No event waits through the countdown; sixteen wait from its end.
  device.runUntilBefore(t0 + 7200);
  EXPECT_EQ(events().pending(), 0u);
  device.runUntil(t0 + 7200);
  EXPECT_EQ(events().pending(), 16u);

  EXPECT_GT(playToSummary(), 50);
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  const std::int64_t score = board()->game().score();
  EXPECT_GT(score, 0);
  EXPECT_TRUE(events().closed());
  EXPECT_EQ(device.app().timers().pendingFor(board()->game().owner()), 0u);

  nlohmann::json scores = device.onDisk("scores.json");
  for (const char* key : kAllLists) {
    if (std::string(key) == mode.listKey)
      EXPECT_EQ(scores[key], nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(1000)}));
    else
      EXPECT_EQ(scores[key], doc[key]) << key;
  }
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{mode.analyticsEvent});
  EXPECT_FALSE(device.lib().soloPlay.qdwSoloPlayInProgress);

  ASSERT_TRUE(device.driver().tapText("Share Score"));
  ASSERT_TRUE(device.driver().tapText("Leaderboards"));
  device.wait(500);
  auto top = device.app().services().localGameNetwork().topScores(mode.leaderboard);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].value, score);
  ASSERT_EQ(device.app().alerts().count(), 1u);  // the score was published
  device.app().alerts().press(1);
  EXPECT_EQ(device.app().alerts().count(), 0u);
  EXPECT_EQ(device.app().module<lintrel::ScoreSharing>().confirmRemoveDialogGroup(), nullptr);

  EXPECT_TRUE(device.driver().tapText("Continue"));
  device.wait(300);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(board(), nullptr);
}

// Restart from the pause menu plays the same mode again, with a new deal, its countdown and a pool
// of its own; nothing of the game left behind acts.
TEST_P(CellEventSceneTest, RestartPlaysTheSameModeWithEventsOfItsOwn) {
  const CellEventScene& mode = GetParam();
  for (int game = 0; game < 3; ++game) {
    SCOPED_TRACE(game);
    std::int64_t t0 = game == 0 ? openBoard() : device.app().clock().nowMs();
    device.runUntil(t0 + 7200 + 3000);
    PlayScene* before = board();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(events().pending(), 16u);
    const eng::Owner oldGame = before->game().owner();
    before->pauseGame();
    device.wait(300);
    ASSERT_TRUE(device.driver().tapText("Restart"));
    device.app().step();
    EXPECT_EQ(device.app().timers().pendingFor(oldGame), 0u);
    device.wait(300);
    EXPECT_EQ(device.current(), mode.key);
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board(), before);
    for (const char* text : {mode.title, "Get Ready!"}) EXPECT_TRUE(device.shows(text)) << text;
    EXPECT_EQ(events().pending(), 0u);
  }
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>(4, mode.analyticsEvent));
}

// However the screen is left, no event of its game stays pending.
TEST_P(CellEventSceneTest, LeavingTheScreenLeavesNoEventPending) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"the back key", [this] { device.pressBack(); }},
      {"Main Menu",
       [this] {
         board()->pauseGame();
         device.wait(300);
         device.tapText("Main Menu");
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::int64_t t0 = openBoard();
    device.runUntil(t0 + 7200 + 9000);
    ASSERT_NE(board(), nullptr);
    const eng::Owner game = board()->game().owner();
    way.leave();
    device.wait(1500);  // past a drop's steps that would fall due after the player left
    EXPECT_NE(device.current(), GetParam().key);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(device.app().timers().pendingFor(game), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(FluxAndMorph, CellEventSceneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.key); });

// Both boards are dealt from all four colours: "4"s stand where they were drawn, not only where the
// deal's second pass put them; no circle carries a power-up.
TEST(FluxMorphDeal, FourColoursAreDealtAndNoCircleCarriesAPowerUp) {
  PlayDevice device;
  for (const lintrel::PlayMode& mode : {lintrel::fluxPlayMode(), lintrel::morphPlayMode()}) {
    SCOPED_TRACE(mode.sceneKey);
    int whites = 0;
    for (int seed = 1; seed <= 20; ++seed) {
      lintrel::BoardGame game(device.app(), mode, nullptr, seed);
      game.populateGrid();
      for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) {
          const lintrel::GridPiece& p = *game.grid().at(x, y);
          EXPECT_TRUE(p.pieceType == "1" || p.pieceType == "2" || p.pieceType == "3" || p.pieceType == "4");
          EXPECT_EQ(p.powerupType, "");
          EXPECT_EQ(p.imagePath, lintrel::pieceImageFor(p.pieceType));  // in colour
          whites += p.pieceType == "4";
        }
    }
    EXPECT_GT(whites, 60);  // about a quarter of 500 cells; the second pass alone gives a few
  }
}

// The mode's screen just after its countdown, on a board where no event can complete a line.
PlayScene* playOnAQuietBoard(PlayDevice& device, const std::string& key) {
  playtest::registerBoards(device.app(), playtest::kFluxMorphBoards);
  device.app().scenes().gotoScene(key);
  device.app().step();
  auto* board = dynamic_cast<PlayScene*>(device.app().scenes().current());
  if (!board || !board->game().loadLayout(kQuietBoard)) return nullptr;
  device.wait(7300);
  return board;
}

// What a Flux event shows: the circle it takes only fades, over 700 ms, without growing, and the
// tiles under empty cells stay where they were while a drop runs, until the refill's new circles.
TEST(FluxScene, AVanishingCircleOnlyFadesAndTheTilesStayThroughADrop) {
  PlayDevice device;
  PlayScene* board = playOnAQuietBoard(device, "playflux");
  ASSERT_NE(board, nullptr);
  lintrel::BoardGame& game = board->game();
  auto& events = *game.extraOf<CellEvents>();
  const lintrel::PieceRef taken = game.grid().ref(2, 4);
  const lintrel::ImageId oldImage = taken->image;
  events.add(game, taken, 200);
  device.wait(200 + 350);
  ASSERT_EQ(game.grid().kindAt(2, 4), "empty");
  const eng::DisplayObject* ghost = nullptr;
  for (const auto& child : board->hud().pieceLayer().children())
    if (child->name == "vanishing " + std::to_string(oldImage)) ghost = child.get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_NEAR(ghost->alpha, 0.5, 0.1);
  EXPECT_FLOAT_EQ(ghost->xScale, 1);
  EXPECT_FLOAT_EQ(ghost->yScale, 1);

  auto& tiles = device.app().module<lintrel::PlayHelper>();
  ASSERT_EQ(tiles.bgCells().size(), 1u);
  const float tileY = tiles.bgCells()[0]->y;
  device.tapText("Unlock");
  device.wait(400);  // the circles above glide down; the empty cell is at the top of its column now
  ASSERT_EQ(game.grid().kindAt(2, 0), "empty");
  ASSERT_EQ(tiles.bgCells().size(), 1u);
  EXPECT_FLOAT_EQ(tiles.bgCells()[0]->y, tileY);
  device.wait(400);  // the refill came at 650 ms
  EXPECT_TRUE(tiles.bgCells().empty());
}

// What a Morph event shows: the circle's old picture goes at once and the new one fades in over 700 ms.
TEST(MorphScene, TheNewPictureFadesInWhereTheOldOneWentAtOnce) {
  PlayDevice device;
  PlayScene* board = playOnAQuietBoard(device, "playmorph");
  ASSERT_NE(board, nullptr);
  lintrel::BoardGame& game = board->game();
  const lintrel::PieceRef morphed = game.grid().ref(2, 4);
  const lintrel::ImageId oldImage = morphed->image;
  const lintrel::Kind oldKind = morphed->pieceType;
  game.extraOf<CellEvents>()->add(game, morphed, 200);
  device.wait(200 + 350);
  ASSERT_NE(morphed->pieceType, oldKind);
  const eng::DisplayObject *oldPicture = nullptr, *newPicture = nullptr;
  for (const auto& child : board->hud().pieceLayer().children()) {
    if (child->name == "piece " + std::to_string(oldImage)) oldPicture = child.get();
    if (child->name == "piece " + std::to_string(morphed->image)) newPicture = child.get();
  }
  EXPECT_EQ(oldPicture, nullptr);
  ASSERT_NE(newPicture, nullptr);
  EXPECT_NEAR(newPicture->alpha, 0.5, 0.1);
}

}  // namespace
}  // namespace playtest
