// What a peer (or a server) can send into a match under way: room messages of every type, as the
// match client hands them to the match service, and through it to the career board of the match.
// One input is a run of lines "TYPE<TAB>JSON", played into a fresh match board each time. Whatever
// comes, the board shows the opponent's score only as a short figure, keeps of the opponent's record
// only whole figures within their bounds, and hears only the room's opponent.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/bounded_json.hpp"
#include "../support/serverless_match.hpp"
#include "fuzz_input.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "game/main/scene_registry.hpp"

namespace {

using nlohmann::json;

constexpr const char* kOpponent = "opp-player";
constexpr std::size_t kMostLines = 64;

struct MatchBoardDevice {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lintrel-fuzz-peers-" + std::to_string(::getpid()));
  std::unique_ptr<eng::App> app;

  MatchBoardDevice() {
    std::filesystem::create_directories(dir);
    eng::AppConfig c;
    c.documentsDir = (dir / "documents").string();
    c.settingsPath = (dir / "settings.json").string();
    c.assetRoot = LINTREL_BUILD_DIR;
    c.seed = 12345;
    c.clockStart = 1767225600;
    c.backend = eng::BackendKind::None;
    c.echoLog = false;
    c.audio = false;
    app = std::make_unique<eng::App>(c);
    lintrel::applyEdition(*app, lintrel::basic::edition());
    app->module<lintrel::Theme>().fill("material");
    lintrel::registerScenes(*app);
    auto& lib = app->module<lintrel::Virarivi>();
    lib.newProfile("Fuzz", "", {}, true);
  }
  ~MatchBoardDevice() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  lintrel::Multiplayer2& service() { return app->module<lintrel::Multiplayer2>(); }

  // A ranked Death Match just started, the player not the room's owner, and its board on screen.
  lintrel::MatchGame* freshBoard() {
    auto& s = service();
    s.findMatch(lintrel::S_multiDeathMatch, "ranked", false, nullptr, nullptr, [](int, int) {});
    const testing_support::ServerlessOpponent opponent{.id = kOpponent, .name = "Opp", .eloRating = 1000};
    testing_support::fillRoom(s, opponent);
    testing_support::opponentStarts(s, 7, opponent);
    app->scenes().purgeScene(lintrel::scenes::careerBoard);
    lintrel::MatchStart start;
    start.seed = 7;
    start.gameType = lintrel::S_multiDeathMatch;
    app->scenes().gotoScene(lintrel::scenes::careerBoard, {.params = start.toParams()});
    for (int i = 0; i < 3; ++i) app->step();
    return board();
  }
  lintrel::MatchGame* board() {
    auto* scene = dynamic_cast<lintrel::PlayScene*>(app->scenes().current());
    if (!scene || app->scenes().currentKey() != lintrel::scenes::careerBoard) return nullptr;
    for (auto& extra : scene->extras())
      if (auto* m = dynamic_cast<lintrel::MatchGame*>(extra.get())) return m;
    return nullptr;
  }
  std::string topLine() {
    auto* scene = dynamic_cast<lintrel::PlayScene*>(app->scenes().current());
    return scene && scene->hud().topLabel() ? scene->hud().topLabel()->text() : "";
  }
};

void checkRecord(const json& record) {
  if (!record.is_object()) fuzz::fail("a kept opponent record is not an object");
  for (auto& [key, value] : record.items()) {
    if (!value.is_number_integer() && !value.is_number_unsigned()) fuzz::fail("a kept figure is not whole");
    if (value.get<long long>() < 0) fuzz::fail("a kept figure is below zero");
  }
  if (record.value("endTimestamp", 0LL) < record.value("startTimestamp", 0LL)) fuzz::fail("a kept game ends before it starts");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MatchBoardDevice device;
  lintrel::MatchGame* board = device.freshBoard();
  if (!board) fuzz::fail("the match board did not open");
  std::istringstream lines(fuzz::text(data, size));
  std::string line;
  for (std::size_t n = 0; n < kMostLines && std::getline(lines, line); ++n) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // The line's JSON stands for a payload the match client decoded; one it could not decode never comes.
    auto payload = eng::parseBoundedJson(line.substr(tab + 1), eng::kMaxMatchMessageBytes);
    if (payload) device.service().receiveRoomMessage(line.substr(0, tab), *payload);
    device.app->step();
    board = device.board();
    if (!board) break;  // the board went (a next turn, the match over): what it kept was checked
    if (board->opponentRecord()) checkRecord(*board->opponentRecord());
    static const std::regex shown("vs:(0     |[0-9][0-9,]{0,14})");
    if (!std::regex_match(device.topLine(), shown)) fuzz::fail("the opponent's score line shows something else");
  }
  return 0;
}
