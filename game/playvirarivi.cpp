// The career board: the board scene with a career mode made from the current profile for each game.
#include "game/playvirarivi.hpp"

#include "game/board/career/career_mode.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

void registerPlayViraviviScene(eng::App& app) {
  registerBoardScene(app, scenes::careerBoard, [](eng::App& a) { return careerPlayMode(a); });
  events::offerMatchSchedule(app);
}

}  // namespace lintrel
