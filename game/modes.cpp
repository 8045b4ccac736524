// Page 1 of the Challenge Modes: modes 1 to 9, and the rate-the-app callout.
#include "game/modes.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/board/challenge_mode_tiles.hpp"
#include "game/libraries/challenge_modes/mode_page.hpp"

namespace lintrel {

void registerModesScene(eng::App& app) {
  ModePageSettings page;
  page.modes = modesOnPage(1);
  page.counter = tileRange(page.modes) + " of " + std::to_string(challengeModes().size());
  page.nextPage = "modes2";
  page.hostsRateCallout = true;
  page.purgedWhenABoardOpens = true;
  app.scenes().registerScene("modes", [page](eng::App& a) { return makeModePage(a, page); });
}

}  // namespace lintrel
