// Page 2 of the Challenge Modes: modes 10 to 14. Its boards return to page 1, not here.
#include "game/modes2.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/board/challenge_mode_tiles.hpp"
#include "game/libraries/challenge_modes/mode_page.hpp"

namespace lintrel {

void registerModes2Scene(eng::App& app) {
  ModePageSettings page;
  page.modes = modesOnPage(2);
  page.counter = tileRange(page.modes);
  page.previousPage = "modes";
  app.scenes().registerScene("modes2", [page](eng::App& a) { return makeModePage(a, page); });
}

}  // namespace lintrel
