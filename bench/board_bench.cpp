// Speed of the board's rules: the clear pass over a full board, and a whole deal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/app.hpp"
#include "game/board/board_game.hpp"

namespace {

using lintrel::BoardGame;

struct BenchApp {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "lintrel-board-bench";
  std::unique_ptr<eng::App> app;
  BenchApp() {
    eng::AppConfig c;
    c.documentsDir = (dir / "documents").string();
    c.settingsPath = (dir / "settings.json").string();
    c.audio = false;
    c.echoLog = false;
    app = std::make_unique<eng::App>(c);
  }
  ~BenchApp() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Every cell of the board belongs to a line: rows of five.
const std::vector<std::string> kAllLines = {"1 1 1 1 1", "2 2 2 2 2", "3 3 3 3 3", "1 1 1 1 1", "2 2 2 2 2"};
const std::vector<std::string> kNoLines = {"1 2 3 1 2", "2 3 1 2 3", "3 1 2 3 1", "1 2 3 1 2", "2 3 1 2 3"};

void BM_ClearPassFullBoardNoLine(benchmark::State& state) {
  BenchApp bench;
  BoardGame game(*bench.app, lintrel::classicPlayMode(), nullptr, 1);
  game.loadLayout(kNoLines);
  game.start();
  for (auto _ : state) benchmark::DoNotOptimize(game.clearAfterMoves(false));
}
BENCHMARK(BM_ClearPassFullBoardNoLine);

// Includes putting the 25 kinds back before each pass.
void BM_ClearPassEmptyingAFullBoard(benchmark::State& state) {
  BenchApp bench;
  auto game = std::make_unique<BoardGame>(*bench.app, lintrel::classicPlayMode(), nullptr, 1);
  game->loadLayout(kAllLines);
  game->start();
  std::vector<lintrel::Kind> kinds;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) kinds.push_back(game->grid().kindAt(x, y));
  std::int64_t passes = 0;
  for (auto _ : state) {
    for (int x = 0, i = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) game->grid().at(x, y)->pieceType = kinds[static_cast<std::size_t>(i++)];
    benchmark::DoNotOptimize(game->clearAfterMoves(false));
    // A game keeps every image it made; start a fresh one now and then so the bench stays a game's size.
    if (++passes % 2000 == 0) {
      state.PauseTiming();
      game = std::make_unique<BoardGame>(*bench.app, lintrel::classicPlayMode(), nullptr, 1);
      game->loadLayout(kAllLines);
      game->start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ClearPassEmptyingAFullBoard);

void BM_Deal(benchmark::State& state) {
  BenchApp bench;
  BoardGame game(*bench.app, lintrel::classicPlayMode(), nullptr, 1);
  for (auto _ : state) {
    game.populateGrid();
    benchmark::DoNotOptimize(game.grid().at(2, 2));
  }
}
BENCHMARK(BM_Deal);

}  // namespace

BENCHMARK_MAIN();
